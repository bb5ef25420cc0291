// Random (version 4) UUIDs from the kernel's random source.
#include "model/uTools.h"

#include <array>
#include <cerrno>
#include <sys/random.h>

namespace {

// Loops until all 16 bytes are filled, since one getrandom call may return fewer bytes than asked
// for; a call interrupted by a signal (EINTR) is retried, and any other error gives false.
bool FillRandom(std::array<unsigned char, 16>& pBytes)
{
    std::size_t lDone = 0;
    while (lDone < pBytes.size()) {
        const ssize_t lGot = getrandom(pBytes.data() + lDone, pBytes.size() - lDone, 0);
        if (lGot < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        lDone += static_cast<std::size_t>(lGot);
    }
    return true;
}

} // namespace

std::string GenerateUUID()
{
    std::array<unsigned char, 16> lBytes{};
    // On failure the result is the empty string, so an empty result means no UUID could be made.
    if (!FillRandom(lBytes))
        return {};
    lBytes[6] = static_cast<unsigned char>((lBytes[6] & 0x0F) | 0x40); // version 4
    lBytes[8] = static_cast<unsigned char>((lBytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string lText;
    lText.reserve(36);
    for (std::size_t i = 0; i < lBytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping of 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            lText += '-';
        lText += kHex[lBytes[i] >> 4];
        lText += kHex[lBytes[i] & 0x0F];
    }
    return lText;
}
