// libFuzzer target: a saplogon.ini over arbitrary bytes, imported into an
// empty landscape and exported again. Refusals are EIniError; anything else
// escaping, a crash or a sanitizer report is a finding.
#include "model/ini/IniExport.h"
#include "model/ini/IniImport.h"
#include "model/ini/IniText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::string_view lBytes(reinterpret_cast<const char*>(pData), pSize);
    try {
        const tyIniSources lSources = ReadIniSources("saplogon.ini", lBytes, "", "", "", "");
        tyLandscape lLandscape;
        const tyIniImport lImport = PlanIniImport(lLandscape, lSources);
        ApplyIniImport(lLandscape, lImport);
        ExportSapLogonIni(lLandscape, tyIniEncoding::Utf16LE);
    } catch (const EIniError&) {
    }
    return 0;
}
