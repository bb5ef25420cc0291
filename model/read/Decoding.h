// The decoders writing into a record that already exists, so the reader can
// fill records in place inside their arrays.
#pragma once

#include "model/uTypes.h"

#include <string_view>

void DecodeServiceInto(std::string_view pXMLitem, std::string_view pMEMO, tyService& pService);
void DecodeMessageServerInto(std::string_view pXMLitem, tyMessageServer& pMessageServer);
void DecodeRouterInto(std::string_view pXMLitem, tyRouter& pRouter);
void DecodeIncludeInto(std::string_view pXMLitem, tyInclude& pInclude);
void DecodeLDAPInto(std::string_view pXMLitem, tyLDAP& pLDAP);
void DecodeParameterInto(std::string_view pXMLitem, tyParameter& pParameter);
void DecodeWorkspaceInto(std::string_view pXMLitem, tyWorkspace& pWorkspace);
void DecodeNodeInto(std::string_view pXMLitem, tyNode& pNode);
void DecodeItemInto(std::string_view pXMLitem, tyItem& pItem);
