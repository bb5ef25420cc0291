/*
 * Turns a list of differences into tab-separated lines or a JSON array and writes the whole result
 * in one call. Each difference gives a base of kind, repository, key and name. A record that is
 * not Changed first gets that base on a line of its own, and each of its fields then adds a
 * further line of base, field, old and new. Both printers build all the output in memory before
 * Write touches pOut.
 */
#include "tools/DiffOutput.h"

#include <nlohmann/json.hpp>

namespace {

// Each field is escaped, so no tab or line feed inside a value can split the line.
void AppendLine(std::string& pOut, std::initializer_list<std::string_view> pFields)
{
    bool lFirst = true;
    for (const std::string_view lField : pFields) {
        if (!lFirst)
            pOut += '\t';
        lFirst = false;
        pOut += EscapedField(lField);
    }
    pOut += '\n';
}

bool Write(const std::string& pText, std::FILE* pOut)
{
    // The flush makes errors held in the stream's buffer show up here, not at a later close.
    return std::fwrite(pText.data(), 1, pText.size(), pOut) == pText.size() && std::fflush(pOut) == 0;
}

nlohmann::ordered_json OptionalText(const std::optional<std::string>& pText)
{
    // Absent becomes JSON null, so it stays distinct from an empty string, unlike the text form,
    // where both give an empty field.
    return pText ? nlohmann::ordered_json(*pText) : nlohmann::ordered_json(nullptr);
}

} // namespace

std::string EscapedField(std::string_view pText)
{
    std::string lText;
    lText.reserve(pText.size());
    for (const char c : pText) {
        // Backslash is escaped too, so a value holding a backslash and a t reads back differently
        // from a real tab. For example, "a<TAB>b" becomes a\tb.
        switch (c) {
        case '\t':
            lText += "\\t";
            break;
        case '\n':
            lText += "\\n";
            break;
        case '\r':
            lText += "\\r";
            break;
        case '\\':
            lText += "\\\\";
            break;
        default:
            lText += c;
        }
    }
    return lText;
}

bool PrintDifferences(const std::vector<tyDifference>& pDifferences, std::FILE* pOut)
{
    std::string lText;
    for (const tyDifference& d : pDifferences) {
        const std::string_view lKind = DifferenceKindName(d.Kind);
        const std::string lRepository = RepositoryText(d);
        // A Changed record with no fields prints nothing at all.
        if (d.Kind != tyDifferenceKind::Changed)
            AppendLine(lText, {lKind, lRepository, d.Key, d.Name});
        for (const tyFieldDifference& f : d.Fields)
            AppendLine(lText, {lKind, lRepository, d.Key, d.Name, f.Field, f.Old.value_or(""), f.New.value_or("")});
    }
    return Write(lText, pOut);
}

bool PrintDifferencesJson(const std::vector<tyDifference>& pDifferences, std::FILE* pOut)
{
    nlohmann::ordered_json lArray = nlohmann::ordered_json::array();
    for (const tyDifference& d : pDifferences) {
        nlohmann::ordered_json lRecord = {{"kind", DifferenceKindName(d.Kind)},
                                  {"repository", RepositoryText(d)},
                                  {"key", d.Key},
                                  {"name", d.Name}};
        if (d.Kind != tyDifferenceKind::Changed)
            lArray.push_back(lRecord);
        for (const tyFieldDifference& f : d.Fields) {
            // A copy of the base per field, so each object stands alone with kind, repository, key
            // and name.
            nlohmann::ordered_json lLine = lRecord;
            lLine["field"] = f.Field;
            lLine["old"] = OptionalText(f.Old);
            lLine["new"] = OptionalText(f.New);
            lArray.push_back(std::move(lLine));
        }
    }
    // Invalid UTF-8 in a value is replaced rather than failing the output.
    return Write(lArray.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", pOut);
}
