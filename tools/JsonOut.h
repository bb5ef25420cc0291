// Streaming JSON text in landscape-dump's layout: buffered, handed to the
// stream in large pieces, one member or element per line, indented two
// spaces per depth.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

// Buffers the text and hands it to the stream in large pieces. Objects put
// one member per line, indented by depth.
class JsonOut {
  public:
    explicit JsonOut(std::FILE* pOut) : FOut(pOut) { FBuffer.reserve(kFlushAt + 4096); }

    bool Finish()
    {
        FBuffer += '\n';
        Flush();
        return FOk && std::fflush(FOut) == 0;
    }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // The next value is a member of the current object.
    void Key(std::string_view pKey)
    {
        NextItem();
        String(pKey);
        FBuffer += ": ";
        FAfterKey = true;
    }

    // The next value is a presence flag, the member "_" + pFlagName (a plain
    // identifier, written as it is).
    void FlagKey(std::string_view pFlagName)
    {
        NextItem();
        FBuffer += "\"_";
        FBuffer += pFlagName;
        FBuffer += "\": ";
        FAfterKey = true;
    }

    void Value(std::string_view pText)
    {
        NextItem();
        String(pText);
    }
    void Value(const std::string& pText) { Value(std::string_view(pText)); }
    void Value(bool pFlag)
    {
        NextItem();
        FBuffer += pFlag ? "true" : "false";
    }
    void Value(long long pNumber) { Number(pNumber); }
    void Value(double pNumber) { Number(pNumber); }

  private:
    static constexpr std::size_t kFlushAt = 1 << 20;

    template <class T> void Number(T pNumber)
    {
        NextItem();
        char lText[32];
        const auto lResult = std::to_chars(lText, lText + sizeof lText, pNumber);
        FBuffer.append(lText, lResult.ptr);
    }

    void Open(char pBracket)
    {
        NextItem();
        FBuffer += pBracket;
        ++FDepth;
        FFirst = true;
    }

    void Close(char pBracket)
    {
        --FDepth;
        if (!FFirst)
            NewLine();
        FBuffer += pBracket;
        FFirst = false;
    }

    // Separator and indentation before an array element or object member.
    void NextItem()
    {
        if (FAfterKey) {
            FAfterKey = false;
            return;
        }
        if (FDepth > 0) {
            if (!FFirst)
                FBuffer += ',';
            NewLine();
        }
        FFirst = false;
        if (FBuffer.size() >= kFlushAt)
            Flush();
    }

    void NewLine()
    {
        FBuffer += '\n';
        FBuffer.append(static_cast<std::size_t>(FDepth) * 2, ' ');
    }

    void String(std::string_view pText)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        FBuffer += '"';
        for (char c : pText) {
            const auto lByte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                FBuffer += '\\';
                FBuffer += c;
            } else if (c == '\n') {
                FBuffer += "\\n";
            } else if (c == '\t') {
                FBuffer += "\\t";
            } else if (lByte < 0x20) {
                FBuffer += "\\u00";
                FBuffer += kHex[lByte >> 4];
                FBuffer += kHex[lByte & 0x0F];
            } else {
                FBuffer += c;
            }
        }
        FBuffer += '"';
    }

    void Flush()
    {
        if (!FBuffer.empty() && std::fwrite(FBuffer.data(), 1, FBuffer.size(), FOut) != FBuffer.size())
            FOk = false;
        FBuffer.clear();
    }

    std::FILE* FOut;
    std::string FBuffer;
    int FDepth = 0;
    bool FFirst = true;
    bool FAfterKey = false;
    bool FOk = true;
};
