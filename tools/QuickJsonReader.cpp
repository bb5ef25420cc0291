/*
 * Parses one JSON document from the chunks a JsonInput hands out, and passes each object, array,
 * key and scalar to a LandscapeBuilder as soon as it is met. QuickReader keeps a cursor FAt..FEnd
 * into the current chunk and refills it through Fill when Peek or SkipBlanks run dry, so any token
 * may cross a chunk boundary. Document walks the value tree with an explicit stack of open
 * brackets. Key, Scalar, String and Number each consume one token and return false at the first
 * byte they do not accept, and events already sent stay with the builder. A string with no escapes
 * that ends inside its chunk is returned as a view of that chunk; every other string is assembled
 * in FText.
 */
#include "tools/QuickJsonReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsBlank(int c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// The length of the UTF-8 sequence a byte starts, 0 for a byte that starts none.
int SequenceLength(unsigned char pLead)
{
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up would
    // pass U+10FFFF. Both therefore return 0, as continuation bytes 0x80..0xBF and ASCII bytes do.
    if (pLead >= 0xC2 && pLead <= 0xDF)
        return 2;
    if (pLead >= 0xE0 && pLead <= 0xEF)
        return 3;
    if (pLead >= 0xF0 && pLead <= 0xF4)
        return 4;
    return 0;
}

// Whether a sequence of SequenceLength(s[0]) bytes is valid UTF-8: no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidSequence(const unsigned char* s, int pLength)
{
    const auto lIn = [](unsigned char c, unsigned char pLow, unsigned char pHigh) { return c >= pLow && c <= pHigh; };
    unsigned char lLow = 0x80;
    unsigned char lHigh = 0xBF;
    // Only the second byte's range depends on the lead. After 0xE0 it must be at least 0xA0 (no
    // overlong form), after 0xED at most 0x9F (no surrogates), after 0xF0 at least 0x90, and after
    // 0xF4 at most 0x8F (nothing above U+10FFFF). For example, E0 9F BF is rejected.
    if (s[0] == 0xE0)
        lLow = 0xA0;
    else if (s[0] == 0xED)
        lHigh = 0x9F;
    else if (s[0] == 0xF0)
        lLow = 0x90;
    else if (s[0] == 0xF4)
        lHigh = 0x8F;
    if (!lIn(s[1], lLow, lHigh))
        return false;
    // The caller ensures that pLength bytes are readable; the remaining bytes only need to be
    // continuation bytes.
    for (int i = 2; i < pLength; ++i)
        if (!lIn(s[i], 0x80, 0xBF))
            return false;
    return true;
}

// Whether any of the eight bytes at p is a quote, a backslash, a control
// character or not ASCII: the bytes a string's plain run stops at.
bool HasSpecialByte(const char* p)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    std::uint64_t lWord;
    // memcpy reads eight bytes at any alignment. The result below is only tested against zero, so
    // byte order does not matter.
    std::memcpy(&lWord, p, sizeof lWord);
    // lHasZero sets a lane's high bit when that byte is zero, and XOR with a repeated quote or
    // backslash turns matching bytes into zero. lBelowSpace uses the same borrow trick for bytes
    // under 0x20, and lWord & kHigh marks bytes from 0x80 up. A borrow only leaves a lane that
    // truly matches, so extra marked lanes never change the answer.
    const auto lHasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    const std::uint64_t lBelowSpace = (lWord - 0x20 * kOnes) & ~lWord & kHigh;
    return ((lWord & kHigh) | lBelowSpace | lHasZero(lWord ^ ('"' * kOnes)) | lHasZero(lWord ^ ('\\' * kOnes))) != 0;
}

void AppendUtf8(std::string& pText, unsigned pCode)
{
    if (pCode < 0x80) {
        pText += static_cast<char>(pCode);
    } else if (pCode < 0x800) {
        pText += static_cast<char>(0xC0 | (pCode >> 6));
        pText += static_cast<char>(0x80 | (pCode & 0x3F));
    } else {
        pText += static_cast<char>(0xE0 | (pCode >> 12));
        pText += static_cast<char>(0x80 | ((pCode >> 6) & 0x3F));
        pText += static_cast<char>(0x80 | (pCode & 0x3F));
    }
}

// ReadJsonQuickly builds a fresh reader for each call, so the cursor, FText and FOpen start empty.
class QuickReader {
  public:
    QuickReader(JsonInput& pInput, LandscapeBuilder& pBuilder) : FInput(pInput), FBuilder(pBuilder) {}

    bool Read()
    {
        // A byte order mark is left to the full parser.
        if (Peek() == 0xEF)
            return false;
        if (!Document())
            return false;
        // Read succeeds only if one value is followed by nothing but blanks; any trailing byte,
        // such as a second value, makes Peek return something other than -1.
        SkipBlanks();
        return Peek() < 0;
    }

  private:
    // The next byte, or -1 at the end of the input.
    int Peek()
    {
        // An empty chunk from Fill leaves FAt == FEnd, which reads as the end of the input.
        // JsonInput::Next must therefore not return an empty chunk before the end.
        if (FAt == FEnd)
            Fill();
        return FAt == FEnd ? -1 : static_cast<unsigned char>(*FAt);
    }

    void Fill()
    {
        const std::string_view lChunk = FInput.Next();
        FAt = lChunk.data();
        FEnd = FAt + lChunk.size();
    }

    void SkipBlanks()
    {
        // Blanks may span several chunks, so this keeps refilling until it reaches a non-blank
        // byte or the end.
        for (;;) {
            while (FAt != FEnd && IsBlank(*FAt))
                ++FAt;
            if (FAt != FEnd)
                return;
            Fill();
            if (FAt == FEnd)
                return;
        }
    }

    // One value at any depth, without recursion: FOpen holds the open
    // objects ('{') and arrays ('[').
    bool Document()
    {
        // Trace for [1,{}]. '[' pushes '[' and loops, and 1 is a scalar. The inner loop sees ','
        // in an array and breaks. '{' then '}' emits an empty object. ']' matches the top, so
        // EndArray is emitted and the stack popped. The stack is now empty, so it returns true.
        for (;;) {
            // A value is expected.
            SkipBlanks();
            const int c = Peek();
            if (c == '{') {
                ++FAt;
                FBuilder.StartObject();
                SkipBlanks();
                if (Peek() == '}') {
                    ++FAt;
                    FBuilder.EndObject();
                } else {
                    // A non-empty object's first member needs its key before its value, so Key
                    // runs here and the next round reads the value.
                    FOpen.push_back('{');
                    if (!Key())
                        return false;
                    continue;
                }
            } else if (c == '[') {
                ++FAt;
                FBuilder.StartArray();
                SkipBlanks();
                if (Peek() == ']') {
                    ++FAt;
                    FBuilder.EndArray();
                } else {
                    // The first element is read by the next round of the outer loop.
                    FOpen.push_back('[');
                    continue;
                }
            } else if (!Scalar(c)) {
                return false;
            }
            // After a value: close what ends here, then find the next value.
            for (;;) {
                // With nothing open, the single top-level value is complete; Read checks what
                // follows it.
                if (FOpen.empty())
                    return true;
                SkipBlanks();
                const int lNext = Peek();
                if (lNext == ',') {
                    ++FAt;
                    // Inside an object a comma must be followed by the next key, while inside an
                    // array the value comes straight away. A trailing comma such as [1,] fails at
                    // Scalar on ']'.
                    if (FOpen.back() == '{' && !Key())
                        return false;
                    break;
                }
                // Only the closer of the innermost open container is accepted, so [1} and {"a":1]
                // fail.
                if (lNext != (FOpen.back() == '{' ? '}' : ']'))
                    return false;
                ++FAt;
                if (FOpen.back() == '{')
                    FBuilder.EndObject();
                else
                    FBuilder.EndArray();
                FOpen.pop_back();
            }
        }
    }

    // '"name" :' of an object member.
    bool Key()
    {
        SkipBlanks();
        if (Peek() != '"')
            return false;
        ++FAt;
        std::string_view lKey;
        // The Key event is sent before the colon is checked, so a missing colon fails after that
        // event.
        if (!String(lKey))
            return false;
        FBuilder.Key(lKey);
        SkipBlanks();
        if (Peek() != ':')
            return false;
        ++FAt;
        return true;
    }

    bool Scalar(int c)
    {
        JsonScalar lValue;
        if (c == '"') {
            ++FAt;
            lValue.kind = JsonScalar::String;
            if (!String(lValue.text))
                return false;
        } else if (c == 't' || c == 'f' || c == 'n') {
            // Every letter, the first included, is matched, so a cut word like tru fails. A word
            // followed by letters, such as truex, is accepted here but fails in Document or Read
            // at the byte after it.
            const std::string_view lWord = c == 't' ? "true" : c == 'f' ? "false" : "null";
            for (const char lLetter : lWord) {
                if (Peek() != static_cast<unsigned char>(lLetter))
                    return false;
                ++FAt;
            }
            lValue.kind = c == 'n' ? JsonScalar::Null : JsonScalar::Boolean;
            lValue.boolean = c == 't';
        } else if (c == '-' || IsDigit(c)) {
            if (!Number(lValue))
                return false;
        } else {
            return false;
        }
        FBuilder.Scalar(lValue);
        return true;
    }

    // After the opening quote. pText points into the input or into FText
    // until the next read.
    bool String(std::string_view& pText)
    {
        // The fast path scans only the current chunk, so when the closing quote is found here,
        // pText is a view starting at lStart and nothing is copied.
        const char* lStart = FAt;
        while (FAt != FEnd) {
            // The loop skips eight bytes at a time while none of them can end a plain run. On a
            // hit, the single-byte checks below find the byte; a plain ASCII byte simply resumes
            // the word loop.
            while (FEnd - FAt >= 8 && !HasSpecialByte(FAt))
                FAt += 8;
            if (FAt == FEnd)
                break;
            const auto c = static_cast<unsigned char>(*FAt);
            if (c == '"') {
                pText = std::string_view(lStart, static_cast<std::size_t>(FAt - lStart));
                ++FAt;
                return true;
            }
            // Escapes and raw control bytes are handed to SlowString, which decodes the escape or
            // rejects the control byte.
            if (c == '\\' || c < 0x20)
                break;
            if (c < 0x80) {
                ++FAt;
                continue;
            }
            const int lLength = SequenceLength(c);
            if (lLength == 0)
                return false;
            // A sequence cut by the chunk end is finished by SlowString, which reads byte by byte
            // across chunks.
            if (FEnd - FAt < lLength)
                break;
            if (!IsValidSequence(reinterpret_cast<const unsigned char*>(FAt), lLength))
                return false;
            FAt += lLength;
        }
        // The prefix scanned so far is copied before the cursor can move to another chunk. FAt
        // still points at the byte that stopped the scan, so SlowString starts on it.
        FText.assign(lStart, FAt);
        return SlowString(pText);
    }

    // The rest of a string that holds escapes or runs past the chunk read.
    bool SlowString(std::string_view& pText)
    {
        for (;;) {
            const int c = Peek();
            // Peek returns -1 at the end of the input, so an unterminated string fails just like a
            // raw control byte.
            if (c < 0x20) // the end of the input included
                return false;
            ++FAt;
            if (c == '"') {
                // pText refers to FText, so it stays valid only until the next string is read.
                pText = FText;
                return true;
            }
            if (c == '\\') {
                if (!Escape())
                    return false;
            } else if (c < 0x80) {
                FText += static_cast<char>(c);
            } else if (!Sequence(static_cast<unsigned char>(c))) {
                return false;
            }
        }
    }

    bool Sequence(unsigned char pLead)
    {
        // Continuation bytes are fetched through Peek, so a sequence may straddle chunks; it is
        // validated whole before FText takes it.
        unsigned char lBytes[4] = {pLead};
        const int lLength = SequenceLength(pLead);
        if (lLength == 0)
            return false;
        for (int i = 1; i < lLength; ++i) {
            const int c = Peek();
            if (c < 0)
                return false;
            lBytes[i] = static_cast<unsigned char>(c);
            ++FAt;
        }
        if (!IsValidSequence(lBytes, lLength))
            return false;
        FText.append(reinterpret_cast<const char*>(lBytes), static_cast<std::size_t>(lLength));
        return true;
    }

    // After the backslash. Surrogate pairs are left to the full parser.
    bool Escape()
    {
        const int c = Peek();
        if (c < 0)
            return false;
        ++FAt;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            FText += static_cast<char>(c);
            return true;
        case 'b':
            FText += '\b';
            return true;
        case 'f':
            FText += '\f';
            return true;
        case 'n':
            FText += '\n';
            return true;
        case 'r':
            FText += '\r';
            return true;
        case 't':
            FText += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        unsigned lCode = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Peek();
            unsigned lDigit = 0;
            if (h >= '0' && h <= '9')
                lDigit = static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                lDigit = static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                lDigit = static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
            ++FAt;
            lCode = lCode * 16 + lDigit;
        }
        if (lCode >= 0xD800 && lCode <= 0xDFFF)
            return false;
        AppendUtf8(FText, lCode);
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; integers as the full
    // parser gives them (negative ones signed, others unsigned), decimals
    // by strtod as it does.
    bool Number(JsonScalar& pValue)
    {
        // The number is copied into a 64-byte buffer that keeps one byte for the terminator, so a
        // number longer than 63 characters fails.
        char lText[64];
        std::size_t lSize = 0;
        const auto lTake = [&] {
            if (lSize + 1 >= sizeof lText)
                return false;
            lText[lSize++] = *FAt++;
            return true;
        };
        const auto lDigits = [&] {
            if (!IsDigit(Peek()))
                return false;
            while (IsDigit(Peek()))
                if (!lTake())
                    return false;
            return true;
        };
        const bool lNegative = Peek() == '-';
        if (lNegative && !lTake())
            return false;
        // A leading 0 takes no more integer digits. 012 therefore stops after the 0, and Document
        // fails on the stray 1.
        if (Peek() == '0') {
            if (!lTake())
                return false;
        } else if (!lDigits()) {
            return false;
        }
        bool lDecimal = false;
        if (Peek() == '.') {
            lDecimal = true;
            if (!lTake() || !lDigits())
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            lDecimal = true;
            if (!lTake())
                return false;
            if ((Peek() == '+' || Peek() == '-') && !lTake())
                return false;
            if (!lDigits())
                return false;
        }
        // strtod must consume exactly the characters taken. An overflow to infinity such as 1e400
        // is refused.
        if (lDecimal) {
            lText[lSize] = '\0';
            char* lEnd = nullptr;
            pValue.number = std::strtod(lText, &lEnd);
            if (lEnd != lText + lSize || !std::isfinite(pValue.number))
                return false;
            pValue.kind = JsonScalar::Float;
            return true;
        }
        const std::size_t lFirst = lNegative ? 1 : 0;
        // Eighteen digits always fit, since 999999999999999999 < 2^63, so neither the sum nor the
        // negation can overflow. -0 becomes Integer 0, while 0 is Unsigned.
        if (lSize - lFirst > 18)
            return false;
        std::uint64_t lNumber = 0;
        for (std::size_t i = lFirst; i < lSize; ++i)
            lNumber = lNumber * 10 + static_cast<std::uint64_t>(lText[i] - '0');
        if (lNegative) {
            pValue.kind = JsonScalar::Integer;
            pValue.integer = -static_cast<std::int64_t>(lNumber);
        } else {
            pValue.kind = JsonScalar::Unsigned;
            pValue.unsignedValue = lNumber;
        }
        return true;
    }

    JsonInput& FInput;
    LandscapeBuilder& FBuilder;
    // FAt..FEnd is the unread part of the current chunk; both are null before the first Fill.
    const char* FAt = nullptr;
    const char* FEnd = nullptr;
    // Buffer for strings that need copying or unescaping, reused from one string to the next.
    std::string FText;
    // Stack of '{' and '[' for the containers still open, innermost last; its size is the current
    // depth.
    std::vector<char> FOpen;
};

} // namespace

// On false, the builder may already hold events for the part that was read.
bool ReadJsonQuickly(JsonInput& pInput, LandscapeBuilder& pBuilder)
{
    return QuickReader(pInput, pBuilder).Read();
}
