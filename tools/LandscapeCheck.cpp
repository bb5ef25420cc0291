/*
 * Prints the verifier's findings for scripts as one tab-separated line per finding, followed by a
 * count line. A file that was cut short is reported before the findings as an extra error, and
 * AppendField escapes each field so that no finding can spill into another line or column.
 */
#include "tools/LandscapeCheck.h"

#include "model/verify/Verify.h"

#include <string>
#include <string_view>

namespace {

// Bytes from 0x20 upward other than DEL pass through unchanged, so UTF-8 sequences stay intact.
// Tab, line feed and carriage return get their short escapes, and any other control byte is
// written as \xHH; for example, 0x1B becomes \x1B.
void AppendField(std::string& pLine, std::string_view pText)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : pText) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F)
            pLine += c;
        else if (c == '\t')
            pLine += "\\t";
        else if (c == '\n')
            pLine += "\\n";
        else if (c == '\r')
            pLine += "\\r";
        else
            pLine.append("\\x").append(1, kHex[u >> 4]).append(1, kHex[u & 0x0F]);
    }
}

} // namespace

bool PrintCheck(const tyLandscape& pLandscape, std::FILE* pOut, int& pErrors)
{
    return PrintCheck(VerifyLandscape(pLandscape), pLandscape.CutShortAfterLine, pOut, pErrors);
}

bool PrintCheck(const std::vector<tyFinding>& pFindings, int pCutShortAfterLine, std::FILE* pOut, int& pErrors)
{
    int lWarnings = 0;
    // pErrors is reset here, so when a write fails part way and false is returned, the caller
    // reads only this run's partial count.
    pErrors = 0;
    std::string lLine;
    // A file that ends too early is no finding about a record: it comes
    // first, as the error that may explain the others.
    if (pCutShortAfterLine > 0) {
        ++pErrors;
        const std::string lAt = std::to_string(pCutShortAfterLine);
        lLine = "error\tmalformed\tline " + lAt + "\tthe file is cut short or not well formed after line " + lAt +
                ": records after that point may be missing\n";
        if (std::fwrite(lLine.data(), 1, lLine.size(), pOut) != lLine.size())
            return false;
    }
    for (const tyFinding& f : pFindings) {
        // Every severity other than Error is counted as a warning.
        ++(f.Severity == tySeverity::Error ? pErrors : lWarnings);
        lLine.assign(SeverityText(f.Severity));
        lLine += '\t';
        AppendField(lLine, f.Kind);
        lLine += '\t';
        AppendField(lLine, f.Where);
        lLine += '\t';
        AppendField(lLine, f.Sentence);
        lLine += '\n';
        if (std::fwrite(lLine.data(), 1, lLine.size(), pOut) != lLine.size())
            return false;
    }
    // fprintf returns a negative value on failure, and fflush also reports errors from earlier
    // buffered writes.
    return std::fprintf(pOut, "errors %d, warnings %d\n", pErrors, lWarnings) > 0 && std::fflush(pOut) == 0;
}
