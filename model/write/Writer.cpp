// Turns the differences between a file's records and the landscape in memory
// into edits of the file's bytes: a changed record has its start tag (and
// memo) rewritten in place, a removed one loses its element, new ones follow
// the last element of their kind. Everything else is copied as it was.
#include "model/write/Writer.h"
#include "model/AsciiCase.h"

#include "model/read/AttributeScan.h"
#include "model/read/AttributeTables.h"
#include "model/read/Decoding.h"
#include "model/compare/RecordCompare.h"
#include "model/write/MarkupCount.h"
#include "model/write/SourceMap.h"
#include "model/write/TextLayout.h"
#include "model/TrimView.h"
#include "model/write/XmlText.h"
#include "model/uTools.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kNewFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Landscape>\r\n</Landscape>\r\n";
constexpr std::string_view kMemoStart = "<Memo xml:space=\"preserve\">";
constexpr std::string_view kMemoEnd = "</Memo>";

bool IsBlank(char pChar) { return static_cast<unsigned char>(pChar) <= 0x20; }

// True when the start tag pTag ("<Name ...>" or "<Name .../>") holds only
// attributes written name="value", separated by blanks.
bool HasPlainAttributes(std::string_view pTag)
{
    std::size_t i = 1;
    while (i < pTag.size() && !IsBlank(pTag[i]) && pTag[i] != '/' && pTag[i] != '>')
        ++i;
    const auto lSkipBlanks = [&] {
        while (i < pTag.size() && IsBlank(pTag[i]))
            ++i;
    };
    for (;;) {
        const std::size_t lBefore = i;
        lSkipBlanks();
        if (i >= pTag.size() || pTag[i] == '>' || (pTag[i] == '/' && pTag.substr(i) == "/>"))
            return true;
        if (i == lBefore)
            return false; // an attribute glued to the one before it
        const std::size_t lName = i;
        while (i < pTag.size() && !IsBlank(pTag[i]) && pTag[i] != '=' && pTag[i] != '>' && pTag[i] != '"' &&
               pTag[i] != '\'' && pTag[i] != '/')
            ++i;
        if (i == lName)
            return false;
        lSkipBlanks();
        if (i >= pTag.size() || pTag[i] != '=')
            return false;
        ++i;
        lSkipBlanks();
        if (i >= pTag.size() || pTag[i] != '"')
            return false;
        const std::size_t lClose = pTag.find('"', i + 1);
        if (lClose == std::string_view::npos)
            return false;
        i = lClose + 1;
    }
}

// Replace [start, end) with text; start == end inserts.
struct Edit {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string text;
};

void DecodeInto(std::string_view pAttributes, tyMessageServer& pRecord)
{
    DecodeMessageServerInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyRouter& pRecord)
{
    DecodeRouterInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyLDAP& pRecord)
{
    DecodeLDAPInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyInclude& pRecord)
{
    DecodeIncludeInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyParameter& pRecord)
{
    DecodeParameterInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyWorkspace& pRecord)
{
    DecodeWorkspaceInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyNode& pRecord)
{
    DecodeNodeInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyItem& pRecord)
{
    DecodeItemInto(pAttributes, pRecord);
}
void DecodeInto(std::string_view pAttributes, tyLandscape& pRecord)
{
    Decode_Landscape(pAttributes, pRecord);
}

// The parts of a start tag: element name, attribute text, and for every
// attribute its name and value as views into the file.
struct TagParts {
    std::string_view name;
    std::string_view attributes;
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };
    std::vector<Attribute> list;
    // Every value stands between two double quotes. A tag where one does not
    // (a value without its closing quote) cannot be edited attribute by
    // attribute and is written anew.
    bool quoted = true;
};

TagParts SplitTag(std::string_view pSource, const tyTagPlace& pTag)
{
    TagParts lParts;
    const std::string_view lInner = pSource.substr(pTag.start + 1, pTag.end - pTag.start - 2);
    std::size_t lNameEnd = 0;
    while (lNameEnd < lInner.size() && static_cast<unsigned char>(lInner[lNameEnd]) > 0x20)
        ++lNameEnd;
    lParts.name = lInner.substr(0, lNameEnd);
    lParts.attributes = TrimView(lInner.substr(lNameEnd));
    ScanAttributes(lParts.attributes, [&](std::string_view pName, std::string_view pValue) {
        const char* lFirst = pValue.data();
        const char* lEnd = pSource.data() + pSource.size();
        if (lFirst == nullptr || lFirst == pSource.data() || lFirst[-1] != '"' || lFirst + pValue.size() >= lEnd ||
            lFirst[pValue.size()] != '"')
            lParts.quoted = false;
        lParts.list.push_back({pName, pValue});
    });
    return lParts;
}

template <class Rec> bool SameField(const Rec& pA, const Rec& pB, const FieldOf<Rec>& pField)
{
    if (pA.*pField.flag != pB.*pField.flag)
        return false;
    if (!(pA.*pField.flag))
        return true;
    return std::visit([&](auto pMember) { return pA.*pMember == pB.*pMember; }, pField.target);
}

std::string Joined(std::string_view pA, std::string_view pB)
{
    std::string lText;
    lText.reserve(pA.size() + pB.size());
    lText.append(pA).append(pB);
    return lText;
}

class LandscapeWriter {
  public:
    LandscapeWriter(std::string_view pSource, const tyLandscape& pLandscape, const tyLandscapeFingerprint* pRead)
        : FSource(pSource), FLandscape(pLandscape), FRead(pRead), FLayout(pSource), FMap(MapSource(pSource)),
          FDropsCarriageReturns(ReaderDropsCarriageReturns(pSource)), FNonAscii(NonAsciiFormOf(pSource))
    {
    }

    std::string Run()
    {
        PlanRepository(tyListKind::Services, FLandscape.Services);
        PlanRepository(tyListKind::MessageServers, FLandscape.MessageServers);
        PlanRepository(tyListKind::Routers, FLandscape.Routers);
        PlanRepository(tyListKind::LDAPS, FLandscape.LDAPS);
        PlanRepository(tyListKind::Includes, FLandscape.Includes);
        PlanRepository(tyListKind::Configuration, FLandscape.Configuration);
        PlanWorkspaces();
        PlanHeader();
        PlanRootChildren();
        std::string lWritten = Apply();
        RequireRecordsSeen(lWritten);
        return lWritten;
    }

  private:
    // --- Which element each record keeps ---------------------------------

    // Records keep their elements in place while their origins rise; from the
    // first record that breaks the order (a new one, or one moved before
    // another), every record goes after the last element of its kind, in
    // array order, so the file lists them as the array does.
    template <class Rec> void PlanRepository(tyListKind pRepository, const std::vector<Rec>& pRecords)
    {
        const std::vector<tyElementPlace>& lPlaces = FMap.elements[static_cast<std::size_t>(pRepository)];
        std::vector<bool> lKept(lPlaces.size(), false);
        std::vector<bool> lClaimed(lPlaces.size(), false);
        std::vector<std::string> lAppended;
        std::int32_t lLastKept = -1;
        bool lInOrder = true;
        for (std::size_t i = 0; i < pRecords.size(); ++i) {
            const Rec& lRecord = pRecords[i];
            FRecordName = {RecordName::Record, pRepository, i, &RecordNameOf(lRecord)};
            const std::int32_t o = lRecord.Origin;
            const bool lOwnsElement =
                o >= 0 && static_cast<std::size_t>(o) < lPlaces.size() && !lClaimed[static_cast<std::size_t>(o)];
            if (lOwnsElement)
                lClaimed[static_cast<std::size_t>(o)] = true;
            if (lOwnsElement && lInOrder && o > lLastKept) {
                lKept[static_cast<std::size_t>(o)] = true;
                lLastKept = o;
                if (!KnownUnchanged(pRepository, lRecord))
                    KeepInPlace(lRecord, lPlaces[static_cast<std::size_t>(o)]);
                continue;
            }
            lInOrder = false;
            lAppended.push_back(lOwnsElement ? RenderMoved(lRecord, lPlaces[static_cast<std::size_t>(o)])
                                             : RenderNew(lRecord, NewElementName(pRepository)));
        }
        for (std::size_t i = 0; i < lPlaces.size(); ++i)
            if (!lKept[i])
                RemoveElement(lPlaces[i]);
        if (!lAppended.empty())
            AddElements(pRepository, lAppended);
    }

    template <class Rec> bool KnownUnchanged(tyListKind pRepository, const Rec& pRecord) const
    {
        if (!FRead)
            return false;
        const std::vector<std::uint64_t>& lPrints = FRead->records[static_cast<std::size_t>(pRepository)];
        const auto o = static_cast<std::size_t>(pRecord.Origin);
        return o < lPrints.size() && lPrints[o] == RecordPrint(pRecord);
    }

    std::string_view NewElementName(tyListKind pRepository) const
    {
        const auto& lPlaces = FMap.elements[static_cast<std::size_t>(pRepository)];
        return lPlaces.empty() ? DefaultElementName(pRepository) : lPlaces.back().name;
    }

    // --- Records as they were read -----------------------------------------

    // A file with a lone carriage return is read without any carriage
    // return; text that holds one is decoded as the reader saw it, from a
    // copy without them.
    std::string_view AsRead(std::string_view pText) const
    {
        if (!FDropsCarriageReturns || pText.find('\r') == std::string_view::npos)
            return pText;
        std::string& lCopy = FCopies.emplace_back();
        for (char c : pText)
            if (c != '\r')
                lCopy += c;
        return lCopy;
    }

    // The parts of a start tag as the reader saw them. A tag read from such
    // a copy has no offsets in the file, so it is written anew when changed.
    TagParts PartsOf(const tyTagPlace& pTag) const
    {
        const std::string_view lTag = FSource.substr(pTag.start, pTag.end - pTag.start);
        const std::string_view lRead = AsRead(lTag);
        if (lRead.data() == lTag.data())
            return SplitTag(FSource, pTag);
        TagParts lParts = SplitTag(lRead, tyTagPlace{0, lRead.size()});
        lParts.quoted = false;
        return lParts;
    }

    template <class Rec> Rec Decoded(const tyElementPlace& pPlace) const
    {
        Rec lRecord;
        DecodeInto(PartsOf(pPlace.record.tag).attributes, lRecord);
        return lRecord;
    }

    tyService DecodedService(const tyElementPlace& pPlace) const
    {
        tyService lService;
        const std::string_view lMemo =
            pPlace.record.hasMemo ? FSource.substr(pPlace.record.memoTextStart,
                                                   pPlace.record.memoTextEnd - pPlace.record.memoTextStart)
                                  : std::string_view();
        DecodeServiceInto(PartsOf(pPlace.record.tag).attributes, AsRead(lMemo), lService);
        return lService;
    }

    // --- Changed records ---------------------------------------------------

    template <class Rec> void KeepInPlace(const Rec& pRecord, const tyElementPlace& pPlace)
    {
        for (Edit& lEdit : RecordEdits(pRecord, pPlace))
            FEdits.push_back(std::move(lEdit));
    }

    template <class Rec> std::vector<Edit> RecordEdits(const Rec& pRecord, const tyElementPlace& pPlace) const
    {
        if constexpr (std::is_same_v<Rec, tyService>) {
            const tyService lOld = DecodedService(pPlace);
            std::vector<Edit> lEdits;
            if (SameRecord(lOld, pRecord))
                return lEdits;
            RequireXmlCharacters(&lOld, pRecord);
            lEdits = TagEdits(pPlace.record.tag, lOld, pRecord);
            AddMemoEdits(lEdits, pPlace, lOld, pRecord);
            return lEdits;
        } else {
            const Rec lOld = Decoded<Rec>(pPlace);
            if (SameRecord(lOld, pRecord))
                return {};
            RequireXmlCharacters(&lOld, pRecord);
            return TagEdits(pPlace.record.tag, lOld, pRecord);
        }
    }

    // The start tag rewritten in place: known attributes keep their place and
    // get their new value, attributes whose flag is now cleared go, newly
    // flagged ones are appended; unknown attributes stay as they are.
    template <class Rec>
    std::vector<Edit> TagEdits(const tyTagPlace& pTag, const Rec& pOld, const Rec& pNew) const
    {
        const TagParts lParts = PartsOf(pTag);
        RequireWholeTag(pTag.start);
        RequirePlainAttributes(pTag);
        if (!lParts.quoted)
            return {Edit{pTag.start, pTag.end, RenderTag(pNew, lParts.name, IsSelfClosing(pTag))}};
        const auto lOffset = [&](std::string_view pView) {
            return static_cast<std::size_t>(pView.data() - FSource.data());
        };
        std::size_t lAppendAt = lOffset(lParts.name) + lParts.name.size();
        for (const TagParts::Attribute& lAttribute : lParts.list)
            lAppendAt = std::max(lAppendAt, AttributeEnd(lOffset(lAttribute.value) + lAttribute.value.size()));
        std::vector<Edit> lEdits;
        std::string lAppended;
        for (const FieldOf<Rec>& lField : AttributesOf<Rec>()) {
            if (SameField(pOld, pNew, lField))
                continue;
            std::vector<const TagParts::Attribute*> lWritten;
            for (const TagParts::Attribute& lAttribute : lParts.list)
                if (EqualsIgnoringAsciiCase(lAttribute.name, lField.name))
                    lWritten.push_back(&lAttribute);
            if (!(pNew.*lField.flag)) {
                for (const TagParts::Attribute* lAttribute : lWritten)
                    lEdits.push_back(Edit{BlanksBefore(lOffset(lAttribute->name)),
                                          AttributeEnd(lOffset(lAttribute->value) + lAttribute->value.size()), {}});
            } else if (!lWritten.empty()) {
                // The reader keeps the last of repeated attributes.
                const std::string_view lValue = lWritten.back()->value;
                lEdits.push_back(Edit{lOffset(lValue), lOffset(lValue) + lValue.size(), RenderValue(pNew, lField)});
            } else {
                lAppended += ' ';
                lAppended += lField.name;
                lAppended += "=\"";
                lAppended += RenderValue(pNew, lField);
                lAppended += '"';
            }
        }
        if (!lAppended.empty())
            lEdits.push_back(Edit{lAppendAt, lAppendAt, std::move(lAppended)});
        return lEdits;
    }

    // A tag ends at its first ">", even inside a quoted value (some tools
    // write "mac->server" raw). Where that cut a tag inside a value, the
    // rest of the value follows as text, and no edit at that element can
    // keep the file sound: the save is refused, naming the line.
    void RequireWholeTag(std::size_t pTagStart) const
    {
        const std::size_t lEnd = FSource.find('>', pTagStart);
        const std::string_view lTag = FSource.substr(pTagStart, lEnd == std::string_view::npos ? lEnd : lEnd - pTagStart);
        if (std::count(lTag.begin(), lTag.end(), '"') % 2 == 0)
            return;
        throw EUnsafeElement("The element on line " + std::to_string(LineOf(pTagStart)) +
                         " holds a \">\" inside an attribute value, so it cannot be changed, removed or followed "
                         "by a new element safely. Write that value as \"&gt;\" in the file first.");
    }

    // A start tag is rewritten in place only when every attribute in it is
    // written name="value", the one form the reader decodes: in any other
    // (single quotes, no quotes) the reader sees other values than the file
    // holds, and a rewrite would lose what it did not see.
    void RequirePlainAttributes(const tyTagPlace& pTag) const
    {
        if (HasPlainAttributes(FSource.substr(pTag.start, pTag.end - pTag.start)))
            return;
        throw EUnsafeElement("The element on line " + std::to_string(LineOf(pTag.start)) +
                             " writes its attributes in a form other than name=\"value\" (for example in single "
                             "quotes), so it cannot be changed safely. Write its values in double quotes in the "
                             "file first.");
    }

    std::size_t LineOf(std::size_t pPos) const
    {
        return 1 + static_cast<std::size_t>(
                       std::count(FSource.begin(), FSource.begin() + static_cast<std::ptrdiff_t>(pPos), '\n'));
    }

    // Just after a value's closing quote, or the value's end without one.
    std::size_t AttributeEnd(std::size_t pValueEnd) const
    {
        return pValueEnd < FSource.size() && FSource[pValueEnd] == '"' ? pValueEnd + 1 : pValueEnd;
    }

    std::size_t BlanksBefore(std::size_t pPos) const
    {
        while (pPos > 0 && IsBlank(FSource[pPos - 1]))
            --pPos;
        return pPos;
    }

    // A changed memo gets its new text; a cleared one loses its element; a
    // new one goes right after the start tag, which stops being self-closing.
    void AddMemoEdits(std::vector<Edit>& pEdits, const tyElementPlace& pPlace, const tyService& pOld,
                      const tyService& pNew) const
    {
        if (pOld.hasMemo == pNew.hasMemo && (!pNew.hasMemo || pOld.Memo == pNew.Memo))
            return;
        const tyRecordPlace& lRecord = pPlace.record;
        if (lRecord.hasMemo && IsSelfClosing(lRecord.memoTag)) {
            // "<Memo/>": the reader took the text up to the next "</" as
            // the memo; the memo element is written anew in its place.
            pEdits.push_back(Edit{lRecord.memoTag.start, lRecord.memoTextEnd,
                                  pNew.hasMemo ? MemoElement(pNew.Memo) : std::string()});
        } else if (lRecord.hasMemo && pNew.hasMemo) {
            // A memo the file never closed gets its closing tag, or the
            // reader would not find where it ends.
            std::string lText = MemoText(pNew.Memo);
            if (pPlace.memoEnd == lRecord.memoTextEnd)
                lText.append(kMemoEnd);
            pEdits.push_back(Edit{lRecord.memoTextStart, lRecord.memoTextEnd, std::move(lText)});
        } else if (lRecord.hasMemo) {
            pEdits.push_back(Edit{lRecord.memoTag.start, pPlace.memoEnd, {}});
        } else if (!pNew.hasMemo) {
            return;
        } else if (pPlace.selfClosing) {
            std::string lBody(">");
            lBody.append(MemoElement(pNew.Memo)).append("</").append(ElementName(pPlace.name)).append(">");
            for (Edit& lEdit : pEdits) {
                if (lEdit.start == lRecord.tag.start && lEdit.end == lRecord.tag.end) {
                    // The tag is written anew: it stops being self-closing.
                    lEdit.text.resize(lEdit.text.size() - 2);
                    lEdit.text += lBody;
                    return;
                }
            }
            pEdits.push_back(Edit{lRecord.tag.end - 2, lRecord.tag.end, lBody});
        } else {
            RequireNoHiddenMemo(pPlace);
            pEdits.push_back(Edit{lRecord.tag.end, lRecord.tag.end, MemoElement(pNew.Memo)});
        }
    }

    // The reader takes a memo only as the service's first child. A Memo
    // element further in was not read; adding one at the front would leave
    // the service with two, of which other programs may read either.
    void RequireNoHiddenMemo(const tyElementPlace& pPlace) const
    {
        const std::size_t lFrom = pPlace.record.tag.end;
        const std::string_view lContent = FSource.substr(lFrom, pPlace.end > lFrom ? pPlace.end - lFrom : 0);
        for (std::size_t i = lContent.find('<'); i != std::string_view::npos; i = lContent.find('<', i + 1)) {
            const std::string_view lName = lContent.substr(i + 1, 4);
            const bool lEnds = i + 5 >= lContent.size() || IsBlank(lContent[i + 5]) || lContent[i + 5] == '>' ||
                               lContent[i + 5] == '/';
            if (EqualsIgnoringAsciiCase(lName, "Memo") && lEnds)
                throw EUnsafeElement("The service on line " + std::to_string(LineOf(pPlace.record.tag.start)) +
                                     " holds a Memo element after other elements, which the editor does not read, "
                                     "so a memo cannot be added safely. Move that Memo element to the front of the "
                                     "service in the file first.");
        }
    }

    static std::string ElementName(std::string_view pName)
    {
        if (pName.ends_with('/'))
            pName.remove_suffix(1);
        return std::string(pName);
    }

    std::string MemoText(const std::string& pMemo) const
    {
        std::string lText;
        AppendMemoText(lText, pMemo, FLayout.LineEndOrDefault(), FNonAscii);
        return lText;
    }

    std::string MemoElement(const std::string& pMemo) const
    {
        return std::string(kMemoStart) + MemoText(pMemo) + std::string(kMemoEnd);
    }

    // --- Moved and new records ---------------------------------------------

    template <class Rec> std::string RenderMoved(const Rec& pRecord, const tyElementPlace& pPlace) const
    {
        std::vector<Edit> lEdits = RecordEdits(pRecord, pPlace);
        return Applied(pPlace.record.tag.start, pPlace.end, lEdits);
    }

    template <class Rec> std::string RenderNew(const Rec& pRecord, std::string_view pName) const
    {
        RequireXmlCharacters<Rec>(nullptr, pRecord);
        if constexpr (std::is_same_v<Rec, tyService>) {
            if (pRecord.hasMemo)
                return RenderTag(pRecord, pName, false) + MemoElement(pRecord.Memo) + "</" + std::string(pName) + ">";
        }
        return RenderTag(pRecord, pName, true);
    }

    // A start tag with every flagged attribute of pRecord, in list order.
    // pName is the element name as written (a self-closing tag's name may
    // carry its "/").
    template <class Rec>
    std::string RenderTag(const Rec& pRecord, std::string_view pName, bool pSelfClosing) const
    {
        if (pName.ends_with('/'))
            pName.remove_suffix(1);
        std::string lText = "<";
        lText += pName;
        for (const FieldOf<Rec>& lField : AttributesOf<Rec>()) {
            if (!(pRecord.*lField.flag))
                continue;
            lText += ' ';
            lText += lField.name;
            lText += "=\"";
            lText += RenderValue(pRecord, lField);
            lText += '"';
        }
        // "<Node/>" would be read as an element named "Node/".
        if (pSelfClosing && lText.size() == pName.size() + 1)
            lText += ' ';
        return lText + (pSelfClosing ? "/>" : ">");
    }

    template <class Rec> std::string RenderValue(const Rec& pRecord, const FieldOf<Rec>& pField) const
    {
        std::string lText;
        std::visit([&](auto pMember) { AppendFieldText(lText, pRecord.*pMember, FNonAscii); }, pField.target);
        return lText;
    }

    std::string RenderNewItem(const tyItem& pItem) const
    {
        RequireXmlCharacters<tyItem>(nullptr, pItem);
        return RenderTag(pItem, "Item", true);
    }

    // --- Characters a file cannot hold -------------------------------------
    //
    // The reader takes any character back from a reference, but XML 1.0
    // allows no reference to most controls, and other programs refuse a file
    // that holds one. A changed or new value holding one is refused before
    // anything is written; an unchanged value keeps its text as the file has
    // it, so a file that already holds one can still be edited elsewhere.

    // The record whose text is written, named as the read-back check names
    // it (RecordPlace, WorkspacePlace), or the header.
    struct RecordName {
        enum Kind { Header, Record, Workspace } kind = Header;
        tyListKind repository{};
        std::size_t index = 0;
        const std::string* name = nullptr;
    };

    // Raises ESaveError for the first text field of pNew that differs from
    // pOld (every one without pOld) and holds a character XML forbids.
    template <class Rec> void RequireXmlCharacters(const Rec* pOld, const Rec& pNew) const
    {
        VisitFieldsOf<Rec>([&](std::string_view pField, std::string_view, auto pMember, bool Rec::*pFlag) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(pNew.*pMember)>, std::string>) {
                if (pFlag == nullptr || !(pNew.*pFlag))
                    return;
                if (pOld != nullptr && pOld->*pFlag && pOld->*pMember == pNew.*pMember)
                    return;
                if (const std::optional<char32_t> lCode = FirstCharacterXmlForbids(pNew.*pMember))
                    throw ESaveError(PlaceOf(pNew) + "field " + std::string(pField) + " holds " +
                                     CodePointName(*lCode) +
                                     ", a character XML files cannot hold, so the file was not saved.");
            }
        });
    }

    template <class Rec> std::string PlaceOf(const Rec& pRecord) const
    {
        if (FRecordName.kind == RecordName::Header)
            return "the landscape's header, ";
        std::string lPlace = (FRecordName.kind == RecordName::Workspace
                                  ? WorkspacePlace(FRecordName.index, *FRecordName.name)
                                  : RecordPlace(FRecordName.repository, FRecordName.index, *FRecordName.name)) +
                             ", ";
        if constexpr (std::is_same_v<Rec, tyNode>)
            lPlace += "folder \"" + VisibleText(pRecord.Name) + "\", ";
        if constexpr (std::is_same_v<Rec, tyItem>)
            lPlace += "an entry, ";
        return lPlace;
    }

    static std::string CodePointName(char32_t pCode)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string lName = "U+";
        for (int lShift = pCode > 0xFFFF ? 20 : 12; lShift >= 0; lShift -= 4)
            lName += kHex[(pCode >> lShift) & 0x0F];
        return lName;
    }

    bool IsSelfClosing(const tyTagPlace& pTag) const { return pTag.end - pTag.start >= 3 && FSource[pTag.end - 2] == '/'; }

    // --- Removing and adding elements --------------------------------------

    void RemoveElement(const tyElementPlace& pPlace)
    {
        FEdits.push_back(LineOrElement(pPlace.record.tag.start, pPlace.end));
    }

    // An element alone on its line goes with its line.
    Edit LineOrElement(std::size_t pStart, std::size_t pEnd) const
    {
        RequireWholeTag(pStart);
        if (!FLayout.LineEnd().empty() && FLayout.OnOwnLine(pStart, pEnd))
            return Edit{FLayout.LineStart(pStart), FLayout.AfterLineEnd(pEnd), {}};
        return Edit{pStart, pEnd, {}};
    }

    void AddElements(tyListKind pRepository, const std::vector<std::string>& pElements)
    {
        const auto& lPlaces = FMap.elements[static_cast<std::size_t>(pRepository)];
        if (!lPlaces.empty())
            return AddAfterSibling(lPlaces.back(), pElements);
        const tyContainerPlace& lContainer = FMap.containers[static_cast<std::size_t>(pRepository)];
        if (lContainer.found && (lContainer.selfClosing || lContainer.closed))
            return AddIntoContainer(lContainer, pElements);
        FNewContainers.push_back({std::string(DefaultContainerName(pRepository)), pElements});
    }

    void AddAfterSibling(const tyElementPlace& pLast, const std::vector<std::string>& pElements)
    {
        RequireWholeTag(pLast.record.tag.start);
        const std::string_view lLineEnd = FLayout.LineEnd();
        std::string lText;
        if (lLineEnd.empty() || !FLayout.OnOwnLine(pLast.record.tag.start, pLast.end)) {
            for (const std::string& lElement : pElements)
                lText += lElement;
            FEdits.push_back(Edit{pLast.end, pLast.end, std::move(lText)});
            return;
        }
        const std::string_view lIndent = FLayout.IndentBefore(pLast.record.tag.start);
        std::size_t lAt = FLayout.AfterLineEnd(pLast.end);
        const bool lLastLine = lAt == FSource.size() && (lAt == 0 || FSource[lAt - 1] != '\n');
        if (lLastLine)
            lAt = pLast.end;
        for (const std::string& lElement : pElements)
            lText.append(lLastLine ? lLineEnd : std::string_view()).append(lIndent).append(lElement).append(
                lLastLine ? std::string_view() : lLineEnd);
        FEdits.push_back(Edit{lAt, lAt, std::move(lText)});
    }

    // A container on a line of its own gets one line per element; one
    // inside a line (a file written on one line) gets them inline.
    void AddIntoContainer(const tyContainerPlace& pContainer, const std::vector<std::string>& pElements)
    {
        const std::string_view lLineEnd =
            FLayout.StartsLine(pContainer.tag.start) ? FLayout.LineEnd() : std::string_view();
        const std::string lIndent(FLayout.IndentBefore(pContainer.tag.start));
        const std::string lChildIndent = lIndent + std::string(FLayout.IndentUnit());
        const auto lLines = [&](bool pLeadingBreak) {
            std::string lText;
            for (const std::string& lElement : pElements)
                lText.append(pLeadingBreak ? lLineEnd : "").append(lChildIndent).append(lElement).append(
                    pLeadingBreak ? "" : lLineEnd);
            return lText;
        };
        std::string lInline;
        for (const std::string& lElement : pElements)
            lInline += lElement;
        if (pContainer.selfClosing) {
            const std::size_t lSlash = pContainer.tag.end - 2;
            std::string lText = ">";
            lText += lLineEnd.empty() ? lInline : lLines(true) + std::string(lLineEnd) + lIndent;
            lText += "</" + std::string(pContainer.name) + ">";
            FEdits.push_back(Edit{lSlash, pContainer.tag.end, std::move(lText)});
            return;
        }
        const tyTagPlace& lClosing = pContainer.closing;
        if (lLineEnd.empty()) {
            FEdits.push_back(Edit{lClosing.start, lClosing.start, lInline});
        } else if (FLayout.StartsLine(lClosing.start) && FLayout.LineStart(lClosing.start) > pContainer.tag.start) {
            const std::size_t lAt = FLayout.LineStart(lClosing.start);
            FEdits.push_back(Edit{lAt, lAt, lLines(false)});
        } else {
            FEdits.push_back(Edit{lClosing.start, lClosing.start, lLines(true) + std::string(lLineEnd) + lIndent});
        }
    }

    // New containers go at the end of the root element, indented like the
    // root's other children.
    void PlanRootChildren()
    {
        if (FNewContainers.empty())
            return;
        const tyContainerPlace& lRoot = FMap.root;
        if (!lRoot.found || (!lRoot.selfClosing && !lRoot.closed))
            throw ESaveError("The file has no complete Landscape element to add " +
                             FNewContainers.front().name + " to.");
        // A "/>" inside one of the root's values is no end of the root: opening
        // the root there would write into the value.
        if (lRoot.selfClosing)
            RequireWholeTag(lRoot.tag.start);
        const bool lOnLines = lRoot.selfClosing ? FLayout.StartsLine(lRoot.tag.start)
                                                : FLayout.StartsLine(lRoot.closing.start);
        const std::string_view lLineEnd = lOnLines ? FLayout.LineEnd() : std::string_view();
        const std::string lRootIndent(FLayout.IndentBefore(lRoot.tag.start));
        const std::string lIndent = ChildIndent(lRootIndent);
        const std::string lChildIndent = lIndent + std::string(FLayout.IndentUnit());
        std::string lText;
        for (const NewContainer& lContainer : FNewContainers) {
            const std::string& lName = lContainer.name;
            lText.append(lLineEnd.empty() ? "" : lIndent).append("<").append(lName).append(">").append(lLineEnd);
            for (const std::string& lElement : lContainer.elements)
                lText.append(lLineEnd.empty() ? "" : lChildIndent).append(lElement).append(lLineEnd);
            lText.append(lLineEnd.empty() ? "" : lIndent).append("</").append(lName).append(">").append(lLineEnd);
        }
        if (lRoot.selfClosing) {
            std::string lOpened(">");
            lOpened.append(lLineEnd).append(lText).append(lRootIndent).append("</").append(lRoot.name).append(">");
            FEdits.push_back(Edit{lRoot.tag.end - 2, lRoot.tag.end, std::move(lOpened)});
        } else if (!lLineEnd.empty() && FLayout.StartsLine(lRoot.closing.start)) {
            const std::size_t lAt = FLayout.LineStart(lRoot.closing.start);
            FEdits.push_back(Edit{lAt, lAt, std::move(lText)});
        } else {
            FEdits.push_back(Edit{lRoot.closing.start, lRoot.closing.start, Joined(lLineEnd, lText)});
        }
    }

    // The indentation of the root's existing children, when one starts a
    // line; else one unit more than the root.
    std::string ChildIndent(const std::string& pRootIndent) const
    {
        for (const tyContainerPlace& lContainer : FMap.containers)
            if (lContainer.found && FLayout.StartsLine(lContainer.tag.start))
                return std::string(FLayout.IndentBefore(lContainer.tag.start));
        return pRootIndent + std::string(FLayout.IndentUnit());
    }


    // --- Workspace trees ---------------------------------------------------
    //
    // A workspace, folder or entry keeps its element in place while it stays
    // in the element it was read from, in order; its tag is rewritten when
    // its fields changed. One that moved is written, with all it holds, after
    // the last child of its new parent; a new one likewise. Elements whose
    // record is gone disappear with everything inside them.

    // Which element (workspace or folder, by ordinal) holds each folder and
    // entry of the file, and which ordinals have been given to a record.
    struct TreeIndex {
        std::vector<std::vector<std::int32_t>> nodesOfWorkspace, itemsOfWorkspace, nodesOfNode, itemsOfNode;
        std::vector<bool> nodeClaimed, itemClaimed;
    };

    void PlanWorkspaces()
    {
        const tyTreeMap& lTrees = FMap.trees;
        FTreeIndex.nodesOfWorkspace.assign(lTrees.workspaces.size(), {});
        FTreeIndex.itemsOfWorkspace.assign(lTrees.workspaces.size(), {});
        FTreeIndex.nodesOfNode.assign(lTrees.nodes.size(), {});
        FTreeIndex.itemsOfNode.assign(lTrees.nodes.size(), {});
        FTreeIndex.nodeClaimed.assign(lTrees.nodes.size(), false);
        FTreeIndex.itemClaimed.assign(lTrees.items.size(), false);
        for (std::size_t i = 0; i < lTrees.nodes.size(); ++i)
            ChildList(lTrees.nodes[i], true).push_back(static_cast<std::int32_t>(i));
        for (std::size_t i = 0; i < lTrees.items.size(); ++i)
            ChildList(lTrees.items[i], false).push_back(static_cast<std::int32_t>(i));

        std::vector<bool> lKept(lTrees.workspaces.size(), false);
        std::vector<bool> lClaimed(lTrees.workspaces.size(), false);
        std::vector<std::string> lAppended;
        std::int32_t lLastKept = -1;
        bool lInOrder = true;
        for (std::size_t i = 0; i < FLandscape.Workspaces.size(); ++i) {
            const tyWorkspace& lWorkspace = FLandscape.Workspaces[i];
            FRecordName = {RecordName::Workspace, {}, i, &lWorkspace.Name};
            const std::int32_t o = lWorkspace.Origin;
            const bool lOwns =
                o >= 0 && static_cast<std::size_t>(o) < lTrees.workspaces.size() && !lClaimed[static_cast<std::size_t>(o)];
            if (lOwns)
                lClaimed[static_cast<std::size_t>(o)] = true;
            if (lOwns && lInOrder && o > lLastKept) {
                lKept[static_cast<std::size_t>(o)] = true;
                lLastKept = o;
                for (Edit& lEdit : SubtreeEdits(lWorkspace, lTrees.workspaces[static_cast<std::size_t>(o)], o))
                    FEdits.push_back(std::move(lEdit));
                continue;
            }
            lInOrder = false;
            lAppended.push_back(lOwns ? RenderMovedTree(lWorkspace, lTrees.workspaces[static_cast<std::size_t>(o)], o)
                                      : RenderNewTree(lWorkspace, "Workspace", NewWorkspaceIndent()));
        }
        for (std::size_t i = 0; i < lTrees.workspaces.size(); ++i)
            if (!lKept[i])
                FEdits.push_back(LineOrElement(lTrees.workspaces[i].element.record.tag.start, lTrees.workspaces[i].element.end));
        if (lAppended.empty())
            return;
        if (!lTrees.workspaces.empty())
            return AddAfterSibling(lTrees.workspaces.back().element, lAppended);
        if (lTrees.container.found && (lTrees.container.selfClosing || lTrees.container.closed))
            return AddIntoContainer(lTrees.container, lAppended);
        FNewContainers.insert(FNewContainers.begin(), NewContainer{"Workspaces", lAppended});
    }

    std::vector<std::int32_t>& ChildList(const tyTreePlace& pChild, bool pIsNode)
    {
        const auto p = static_cast<std::size_t>(pChild.parent);
        if (pChild.parentIsNode)
            return pIsNode ? FTreeIndex.nodesOfNode[p] : FTreeIndex.itemsOfNode[p];
        return pIsNode ? FTreeIndex.nodesOfWorkspace[p] : FTreeIndex.itemsOfWorkspace[p];
    }

    // The edits inside one workspace or folder element that stays, for
    // pNode as it is now.
    template <class NodeLike>
    std::vector<Edit> SubtreeEdits(const NodeLike& pNode, const tyTreePlace& pPlace, std::int32_t pOrdinal)
    {
        constexpr bool kIsNode = std::is_same_v<NodeLike, tyNode>;
        std::vector<Edit> lEdits;
        const NodeLike lOld = Decoded<NodeLike>(pPlace.element);
        if (!SameRecord(lOld, pNode)) {
            RequireXmlCharacters(&lOld, pNode);
            lEdits = TagEdits(pPlace.element.record.tag, lOld, pNode);
        }
        const auto p = static_cast<std::size_t>(pOrdinal);
        const std::vector<std::int32_t>& lSourceNodes = kIsNode ? FTreeIndex.nodesOfNode[p] : FTreeIndex.nodesOfWorkspace[p];
        const std::vector<std::int32_t>& lSourceItems = kIsNode ? FTreeIndex.itemsOfNode[p] : FTreeIndex.itemsOfWorkspace[p];
        const std::string lChildIndent = ChildIndentOf(pPlace);
        std::vector<std::string> lAppended;

        std::vector<bool> lNodeKept(lSourceNodes.size(), false);
        std::int32_t lLastKept = -1;
        bool lInOrder = true;
        for (const tyNode& lChild : pNode.Node) {
            const std::int32_t o = lChild.Origin;
            const bool lOwns = Claim(FTreeIndex.nodeClaimed, o);
            const auto lAt = std::find(lSourceNodes.begin(), lSourceNodes.end(), o);
            if (lOwns && lInOrder && lAt != lSourceNodes.end() && o > lLastKept) {
                lNodeKept[static_cast<std::size_t>(lAt - lSourceNodes.begin())] = true;
                lLastKept = o;
                for (Edit& lEdit : SubtreeEdits(lChild, FMap.trees.nodes[static_cast<std::size_t>(o)], o))
                    lEdits.push_back(std::move(lEdit));
                continue;
            }
            lInOrder = false;
            lAppended.push_back(lOwns ? RenderMovedTree(lChild, FMap.trees.nodes[static_cast<std::size_t>(o)], o)
                                      : RenderNewTree(lChild, "Node", lChildIndent));
        }
        std::vector<bool> lItemKept(lSourceItems.size(), false);
        lLastKept = -1;
        lInOrder = true;
        for (const tyItem& lItem : pNode.Item) {
            const std::int32_t o = lItem.Origin;
            const bool lOwns = Claim(FTreeIndex.itemClaimed, o);
            const auto lAt = std::find(lSourceItems.begin(), lSourceItems.end(), o);
            if (lOwns && lInOrder && lAt != lSourceItems.end() && o > lLastKept) {
                lItemKept[static_cast<std::size_t>(lAt - lSourceItems.begin())] = true;
                lLastKept = o;
                for (Edit& lEdit : ItemEdits(lItem, FMap.trees.items[static_cast<std::size_t>(o)]))
                    lEdits.push_back(std::move(lEdit));
                continue;
            }
            lInOrder = false;
            lAppended.push_back(lOwns ? RenderMovedItem(lItem, FMap.trees.items[static_cast<std::size_t>(o)])
                                      : RenderNewItem(lItem));
        }
        for (std::size_t i = 0; i < lSourceNodes.size(); ++i)
            if (!lNodeKept[i]) {
                const tyTreePlace& lGone = FMap.trees.nodes[static_cast<std::size_t>(lSourceNodes[i])];
                lEdits.push_back(LineOrElement(lGone.element.record.tag.start, lGone.element.end));
            }
        for (std::size_t i = 0; i < lSourceItems.size(); ++i)
            if (!lItemKept[i]) {
                const tyTreePlace& lGone = FMap.trees.items[static_cast<std::size_t>(lSourceItems[i])];
                lEdits.push_back(LineOrElement(lGone.element.record.tag.start, lGone.element.end));
            }
        if (!lAppended.empty())
            lEdits.push_back(ChildrenInsertion(pPlace, lAppended, lChildIndent));
        return lEdits;
    }

    static bool Claim(std::vector<bool>& pClaimed, std::int32_t pOrigin)
    {
        if (pOrigin < 0 || static_cast<std::size_t>(pOrigin) >= pClaimed.size() ||
            pClaimed[static_cast<std::size_t>(pOrigin)])
            return false;
        pClaimed[static_cast<std::size_t>(pOrigin)] = true;
        return true;
    }

    std::vector<Edit> ItemEdits(const tyItem& pItem, const tyTreePlace& pPlace) const
    {
        const tyItem lOld = Decoded<tyItem>(pPlace.element);
        if (SameRecord(lOld, pItem))
            return {};
        RequireXmlCharacters(&lOld, pItem);
        return TagEdits(pPlace.element.record.tag, lOld, pItem);
    }

    std::string RenderMovedItem(const tyItem& pItem, const tyTreePlace& pPlace) const
    {
        std::vector<Edit> lEdits = ItemEdits(pItem, pPlace);
        return Applied(pPlace.element.record.tag.start, pPlace.element.end, lEdits);
    }

    template <class NodeLike>
    std::string RenderMovedTree(const NodeLike& pNode, const tyTreePlace& pPlace, std::int32_t pOrdinal)
    {
        std::vector<Edit> lEdits = SubtreeEdits(pNode, pPlace, pOrdinal);
        return Applied(pPlace.element.record.tag.start, pPlace.element.end, lEdits);
    }

    // A new workspace or folder with all it holds; pIndent is the
    // indentation of its own line. Children that were read from the file
    // elsewhere bring their own text.
    template <class NodeLike>
    std::string RenderNewTree(const NodeLike& pNode, std::string_view pName, const std::string& pIndent)
    {
        RequireXmlCharacters<NodeLike>(nullptr, pNode);
        if (pNode.Node.empty() && pNode.Item.empty())
            return RenderTag(pNode, pName, true);
        const std::string_view lLineEnd = FLayout.LineEnd();
        const std::string lChildIndent = lLineEnd.empty() ? std::string() : Joined(pIndent, FLayout.IndentUnit());
        std::string lText = RenderTag(pNode, pName, false);
        const auto lLine = [&](const std::string& pChild) {
            lText.append(lLineEnd).append(lChildIndent).append(pChild);
        };
        for (const tyNode& lChild : pNode.Node) {
            const std::int32_t o = lChild.Origin;
            lLine(Claim(FTreeIndex.nodeClaimed, o) ? RenderMovedTree(lChild, FMap.trees.nodes[static_cast<std::size_t>(o)], o)
                                                   : RenderNewTree(lChild, "Node", lChildIndent));
        }
        for (const tyItem& lItem : pNode.Item) {
            const std::int32_t o = lItem.Origin;
            lLine(Claim(FTreeIndex.itemClaimed, o)
                      ? RenderMovedItem(lItem, FMap.trees.items[static_cast<std::size_t>(o)])
                      : RenderNewItem(lItem));
        }
        lText.append(lLineEnd).append(lLineEnd.empty() ? std::string() : pIndent);
        lText.append("</").append(pName).append(">");
        return lText;
    }

    std::string NewWorkspaceIndent() const
    {
        const tyTreeMap& lTrees = FMap.trees;
        if (!lTrees.workspaces.empty())
            return std::string(FLayout.IndentBefore(lTrees.workspaces.back().element.record.tag.start));
        if (lTrees.container.found)
            return Joined(FLayout.IndentBefore(lTrees.container.tag.start), FLayout.IndentUnit());
        return Joined(ChildIndent(std::string(FLayout.IndentBefore(FMap.root.tag.start))), FLayout.IndentUnit());
    }

    // The indentation of a new child line of pPlace: that of its children,
    // or one unit more than its own.
    std::string ChildIndentOf(const tyTreePlace& pPlace) const
    {
        if (pPlace.contentEnd > 0) {
            const std::size_t lStart = FLayout.LineStart(pPlace.contentEnd - 1);
            std::size_t lEnd = lStart;
            while (lEnd < FSource.size() && (FSource[lEnd] == ' ' || FSource[lEnd] == '\t'))
                ++lEnd;
            return std::string(FSource.substr(lStart, lEnd - lStart));
        }
        return Joined(FLayout.IndentBefore(pPlace.element.record.tag.start), FLayout.IndentUnit());
    }

    // New children go after the element's last child, else inside it.
    Edit ChildrenInsertion(const tyTreePlace& pPlace, const std::vector<std::string>& pChildren,
                           const std::string& pChildIndent) const
    {
        const std::size_t lTagStart = pPlace.element.record.tag.start;
        RequireWholeTag(lTagStart);
        if (pPlace.contentEnd > 0)
            RequireWholeTag(pPlace.contentStart);
        const bool lOnLines = !FLayout.LineEnd().empty() && FLayout.StartsLine(lTagStart);
        const std::string_view lLineEnd = lOnLines ? FLayout.LineEnd() : std::string_view();
        const std::string lIndent(FLayout.IndentBefore(lTagStart));
        std::string lLines;
        for (const std::string& lChild : pChildren)
            lLines.append(lLineEnd).append(lOnLines ? pChildIndent : std::string()).append(lChild);
        if (pPlace.contentEnd > 0 && !pPlace.openChild.empty()) {
            // The last child is a folder the file never closed: everything
            // after it would land inside it, so it gets its closing tag.
            std::string lText("</");
            lText.append(pPlace.openChild).append(">").append(lLines);
            return Edit{pPlace.contentEnd, pPlace.contentEnd, lText};
        }
        if (pPlace.contentEnd > 0) {
            // After the last child's line, so that the child may go with
            // its line while the new ones come in.
            if (lOnLines && FLayout.OnOwnLine(pPlace.contentStart, pPlace.contentEnd) &&
                FLayout.AfterLineEnd(pPlace.contentEnd) != pPlace.contentEnd) {
                std::string lText;
                for (const std::string& lChild : pChildren)
                    lText.append(pChildIndent).append(lChild).append(lLineEnd);
                const std::size_t lAt = FLayout.AfterLineEnd(pPlace.contentEnd);
                return Edit{lAt, lAt, lText};
            }
            return Edit{pPlace.contentEnd, pPlace.contentEnd, lLines};
        }
        if (pPlace.element.selfClosing) {
            std::string lText(">");
            lText.append(lLines).append(lLineEnd).append(lOnLines ? lIndent : std::string());
            lText.append("</").append(ElementName(pPlace.element.name)).append(">");
            return Edit{pPlace.element.record.tag.end - 2, pPlace.element.record.tag.end, lText};
        }
        if (pPlace.closed) {
            if (lOnLines && FLayout.StartsLine(pPlace.closing.start)) {
                std::string lText;
                for (const std::string& lChild : pChildren)
                    lText.append(pChildIndent).append(lChild).append(lLineEnd);
                const std::size_t lAt = FLayout.LineStart(pPlace.closing.start);
                return Edit{lAt, lAt, lText};
            }
            lLines.append(lLineEnd).append(lOnLines ? lIndent : std::string());
            return Edit{pPlace.closing.start, pPlace.closing.start, lLines};
        }
        return Edit{pPlace.element.record.tag.end, pPlace.element.record.tag.end, lLines};
    }

    // --- The root's attributes ---------------------------------------------

    // The reader decodes every LANDSCAPE element into the header, later ones
    // over earlier ones; a changed header is written into the last of them.
    void PlanHeader()
    {
        tyLandscape lOld;
        for (const tyTagPlace& lTag : FMap.headers)
            DecodeInto(PartsOf(lTag).attributes, lOld);
        if (SameRecord(lOld, FLandscape))
            return;
        // A root written "<Landscape/>" (or missing) holds no attributes the
        // reader would decode, so a header written there would not be read.
        if (FMap.headers.empty())
            throw ESaveError(FMap.root.found
                                 ? "The landscape's header (version, generator, updated, origin, localization) cannot be written: the "
                                   "file's root element is an empty <Landscape/> without attributes."
                                 : "The file has no Landscape element to take the landscape's header.");
        FRecordName = {};
        RequireXmlCharacters(&lOld, FLandscape);
        for (Edit& lEdit : TagEdits(FMap.headers.back(), lOld, FLandscape))
            FEdits.push_back(std::move(lEdit));
    }

    // Each list must gain and lose in the written text, as an XML parser
    // counts its elements, what it gains and loses in memory: a record the
    // reader saw inside a value cut short, or a new one written there, would
    // otherwise be lost to every other program.
    void RequireRecordsSeen(std::string_view pWritten) const
    {
        if (FEdits.empty())
            return;
        const tyRecordCounts lBefore = CountRecordElements(FSource);
        const tyRecordCounts lAfter = CountRecordElements(pWritten);
        const std::size_t lInMemory[kRepositoryCount] = {FLandscape.Services.size(), FLandscape.MessageServers.size(),
                                                         FLandscape.Routers.size(),  FLandscape.LDAPS.size(),
                                                         FLandscape.Includes.size(), FLandscape.Configuration.size()};
        for (std::size_t k = 0; k < kRepositoryCount; ++k) {
            const long long lGained = static_cast<long long>(lAfter[k]) - static_cast<long long>(lBefore[k]);
            const long long lMade =
                static_cast<long long>(lInMemory[k]) - static_cast<long long>(FMap.elements[k].size());
            if (lGained != lMade)
                throw EUnsafeElement(std::string(RepositoryTitle(static_cast<tyListKind>(k))) +
                                 ": the file holds markup inside attribute values that the editor cannot place "
                                 "records around safely; saving would put records where other programs do not see "
                                 "them. Nothing was written.");
        }
    }

    // --- Applying the edits ------------------------------------------------

    std::string Apply()
    {
        return Applied(0, FSource.size(), FEdits);
    }

    // The bytes [pStart, pEnd) of the file with pEdits (all inside) made.
    std::string Applied(std::size_t pStart, std::size_t pEnd, std::vector<Edit>& pEdits) const
    {
        std::stable_sort(pEdits.begin(), pEdits.end(), [](const Edit& a, const Edit& b) {
            return a.start != b.start ? a.start < b.start : (a.end == a.start && b.end != b.start);
        });
        std::size_t lGrowth = 0;
        for (const Edit& lEdit : pEdits)
            lGrowth += lEdit.text.size();
        std::string lOut;
        lOut.reserve(pEnd - pStart + lGrowth);
        std::size_t lAt = pStart;
        for (const Edit& lEdit : pEdits) {
            if (lEdit.start < lAt || lEdit.end > pEnd)
                throw ESaveError("The changes overlap in the file; nothing was saved.");
            lOut.append(FSource.substr(lAt, lEdit.start - lAt));
            lOut.append(lEdit.text);
            lAt = lEdit.end;
        }
        lOut.append(FSource.substr(lAt, pEnd - lAt));
        return lOut;
    }

    struct NewContainer {
        std::string name;
        std::vector<std::string> elements;
    };

    std::string_view FSource;
    const tyLandscape& FLandscape;
    const tyLandscapeFingerprint* FRead;
    TextLayout FLayout;
    tySourceMap FMap;
    std::vector<Edit> FEdits;
    std::vector<NewContainer> FNewContainers;
    bool FDropsCarriageReturns;
    tyNonAscii FNonAscii;   // how changed and new text carries characters beyond ASCII
    RecordName FRecordName; // the record being planned, for the messages of refused characters
    mutable std::deque<std::string> FCopies; // texts AsRead made, alive as long as the writer
    TreeIndex FTreeIndex;
};

} // namespace

std::string WriteLandscapeText(std::string_view pSource, const tyLandscape& pLandscape,
                               const tyLandscapeFingerprint* pRead)
{
    if (pSource.empty())
        return LandscapeWriter(kNewFile, pLandscape, nullptr).Run();
    return LandscapeWriter(pSource, pLandscape, pRead).Run();
}
