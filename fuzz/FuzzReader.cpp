// libFuzzer target: the reader over arbitrary bytes. Besides the sanitizers'
// checks it asserts that every text it produces is valid UTF-8 and that a
// failure is only ever the integer conversion error.
#include "model/uTools.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Strict UTF-8 check: lead bytes 0x80 to 0xC1 and above 0xF4, bad continuation bytes, truncated
// sequences, overlong forms, surrogates and code points above U+10FFFF all fail. E2 82 AC builds
// 0x02, then 0x82, then 0x20AC, which is above the three-byte minimum 0x800, so it passes.
bool IsValidUtf8(std::string_view pText)
{
    std::size_t i = 0;
    while (i < pText.size()) {
        const auto lLead = static_cast<unsigned char>(pText[i]);
        std::size_t lLength = 1;
        char32_t lCode = lLead;
        if (lLead >= 0xF0 && lLead <= 0xF4) {
            lLength = 4;
            lCode = lLead & 0x07;
        } else if (lLead >= 0xE0) {
            lLength = 3;
            lCode = lLead & 0x0F;
        } else if (lLead >= 0xC2) {
            lLength = 2;
            lCode = lLead & 0x1F;
        } else if (lLead >= 0x80) {
            return false;
        }
        // Reached only by 0xF5 to 0xFF, which the 0xE0 branch above took as three-byte leads.
        if (lLength > 1 && lLead > 0xF4)
            return false;
        if (i + lLength > pText.size())
            return false;
        for (std::size_t k = 1; k < lLength; ++k) {
            const auto lByte = static_cast<unsigned char>(pText[i + k]);
            if ((lByte & 0xC0) != 0x80)
                return false;
            lCode = (lCode << 6) | (lByte & 0x3F);
        }
        // Overlong test: E0 80 80 decodes to 0, below the three-byte minimum 0x800, so it fails.
        const char32_t lMinimum = lLength == 2 ? 0x80 : lLength == 3 ? 0x800 : lLength == 4 ? 0x10000 : 0;
        if (lCode < lMinimum || lCode > 0x10FFFF || (lCode >= 0xD800 && lCode <= 0xDFFF))
            return false;
        i += lLength;
    }
    return true;
}

// Traps rather than asserting, so the check holds without assertions enabled and the fuzzer
// records a crash.
void Require(bool pCondition)
{
    if (!pCondition)
        __builtin_trap();
}

void CheckTexts(const tyLandscape& pLandscape)
{
    Require(IsValidUtf8(pLandscape.Generator) && IsValidUtf8(pLandscape.Updated));
    for (const tyService& lService : pLandscape.Services) {
        Require(IsValidUtf8(lService.Memo) && IsValidUtf8(lService.Name) &&
                IsValidUtf8(lService.Description));
        Require(IsValidUtf8(lService.URL) && IsValidUtf8(lService.UUID));
        // hasMemo must be set exactly when the trimmed memo is not empty.
        Require(lService.hasMemo == !Trim(lService.Memo).empty());
    }
    for (const tyMessageServer& lServer : pLandscape.MessageServers)
        Require(IsValidUtf8(lServer.Name) && IsValidUtf8(lServer.Host));
    for (const tyRouter& lRouter : pLandscape.Routers)
        Require(IsValidUtf8(lRouter.Router) && IsValidUtf8(lRouter.Description));
    for (const tyParameter& lParameter : pLandscape.Configuration)
        Require(IsValidUtf8(lParameter.Key) && IsValidUtf8(lParameter.Value));
    for (const tyLDAP& lLdap : pLandscape.LDAPS)
        Require(IsValidUtf8(lLdap.Name) && IsValidUtf8(lLdap.Server));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    // Only these two exceptions count as refusals; any other exception escapes and is reported as
    // a finding.
    try {
        CheckTexts(LoadLandscapeFromBuffer({reinterpret_cast<const char*>(pData), pSize}));
    } catch (const EConvertError&) {
    } catch (const ELandscapeRefused&) {
    }
    return 0;
}
