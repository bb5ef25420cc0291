// The attribute decoders: one attribute scan, one name table per element.
#include "model/read/AttributeScan.h"
#include "model/read/Decoding.h"
#include "model/read/AttributeTables.h"
#include "model/FieldTable.h"

namespace {

// Hands each attribute the scan finds, still as raw file text, to the table's Store for pRecord.
// Names the table does not know are skipped, and fields not named in the text are not touched.
template <class Rec>
void DecodeAttributes(const FieldTable<Rec>& pTable, std::string_view pXMLitem, Rec& pRecord)
{
    ScanAttributes(pXMLitem, [&](std::string_view pName, std::string_view pValue) {
        if (const FieldOf<Rec>* lField = pTable.Find(pName))
            pTable.Store(pRecord, *lField, pValue);
    });
}

// Builds a lookup table over Rec's attribute list, which AttributesOf sorts by place.
template <class Rec> FieldTable<Rec> TableOf()
{
    return FieldTable<Rec>(AttributesOf<Rec>());
}
// The tables are built once at namespace scope, so each decode only looks names up and does not
// rebuild them.
const FieldTable<tyParameter> kParameterFields = TableOf<tyParameter>();
const FieldTable<tyLandscape> kLandscapeFields = TableOf<tyLandscape>();
const FieldTable<tyMessageServer> kMessageServerFields = TableOf<tyMessageServer>();
const FieldTable<tyRouter> kRouterFields = TableOf<tyRouter>();
const FieldTable<tyLDAP> kLDAPFields = TableOf<tyLDAP>();
const FieldTable<tyInclude> kIncludeFields = TableOf<tyInclude>();
const FieldTable<tyService> kServiceFields = TableOf<tyService>();
const FieldTable<tyWorkspace> kWorkspaceFields = TableOf<tyWorkspace>();
const FieldTable<tyNode> kNodeFields = TableOf<tyNode>();
const FieldTable<tyItem> kItemFields = TableOf<tyItem>();

} // namespace

// The attributes are decoded first, then the memo. An empty pMEMO returns early and leaves Memo
// and hasMemo as the record already had them.
void DecodeServiceInto(std::string_view pXMLitem, std::string_view pMEMO, tyService& pService)
{
    DecodeAttributes(kServiceFields, pXMLitem, pService);
    if (pMEMO.empty())
        return;
    // The blank check comes after decoding, so a memo of "&#32;" is no memo.
    AssignMemoText(pService.Memo, pMEMO);
    pService.hasMemo = !Trim(pService.Memo).empty();
    // A memo that is blank after decoding counts as no memo and is emptied, so here hasMemo is
    // false only with an empty Memo.
    if (!pService.hasMemo)
        pService.Memo.clear();
}

// This and the other Into decoders differ only in the table they use. Each fills the attributes
// found in pXMLitem into a record that already exists.
void DecodeMessageServerInto(std::string_view pXMLitem, tyMessageServer& pMessageServer)
{
    DecodeAttributes(kMessageServerFields, pXMLitem, pMessageServer);
}

void DecodeRouterInto(std::string_view pXMLitem, tyRouter& pRouter)
{
    DecodeAttributes(kRouterFields, pXMLitem, pRouter);
}

void DecodeIncludeInto(std::string_view pXMLitem, tyInclude& pInclude)
{
    DecodeAttributes(kIncludeFields, pXMLitem, pInclude);
}

void DecodeLDAPInto(std::string_view pXMLitem, tyLDAP& pLDAP)
{
    DecodeAttributes(kLDAPFields, pXMLitem, pLDAP);
}

void DecodeParameterInto(std::string_view pXMLitem, tyParameter& pParameter)
{
    DecodeAttributes(kParameterFields, pXMLitem, pParameter);
}

void DecodeWorkspaceInto(std::string_view pXMLitem, tyWorkspace& pWorkspace)
{
    DecodeAttributes(kWorkspaceFields, pXMLitem, pWorkspace);
}

void DecodeNodeInto(std::string_view pXMLitem, tyNode& pNode)
{
    DecodeAttributes(kNodeFields, pXMLitem, pNode);
}

void DecodeItemInto(std::string_view pXMLitem, tyItem& pItem)
{
    DecodeAttributes(kItemFields, pXMLitem, pItem);
}

// Each Decode_ function starts from a default-constructed record, so a field absent from the tag
// keeps its default.
tyParameter Decode_Configuration(std::string_view pXMLitem)
{
    tyParameter lParameter;
    DecodeParameterInto(pXMLitem, lParameter);
    return lParameter;
}

tyMessageServer Decode_MessageServer(std::string_view pXMLitem)
{
    tyMessageServer lMessageServer;
    DecodeMessageServerInto(pXMLitem, lMessageServer);
    return lMessageServer;
}

tyRouter Decode_Router(std::string_view pXMLitem)
{
    tyRouter lRouter;
    DecodeRouterInto(pXMLitem, lRouter);
    return lRouter;
}

tyInclude Decode_Include(std::string_view pXMLitem)
{
    tyInclude lInclude;
    DecodeIncludeInto(pXMLitem, lInclude);
    return lInclude;
}

// pMEMO is the raw text of the memo. It is decoded only when it is not empty.
tyService Decode_Service(std::string_view pXMLitem, std::string_view pMEMO)
{
    tyService lService;
    DecodeServiceInto(pXMLitem, pMEMO, lService);
    return lService;
}

// Unlike the other Decode_ functions, it writes into the caller's landscape, so values set there
// before are kept unless the tag names them.
void Decode_Landscape(std::string_view pXMLitem, tyLandscape& pLandscape)
{
    DecodeAttributes(kLandscapeFields, pXMLitem, pLandscape);
}
