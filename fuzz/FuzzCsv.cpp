// libFuzzer target: a CSV import over arbitrary bytes, into each repository
// of a small landscape. A failure may only be a CSV that libcsv refuses; a
// planned import must apply, and applying its inverse must give the
// landscape back.
#include "model/compare/LandscapeDiff.h"
#include "model/csv/Csv.h"
#include "model/csv/RepositoryCsv.h"
#include "model/uTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const tyLandscape& Sample()
{
    static const tyLandscape kLandscape = LoadLandscapeFromBuffer(
        "<Landscape><Services><Service uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" client=\"1\"/>"
        "</Services><Messageservers><Messageserver uuid=\"22222222-2222-4222-8222-222222222222\" name=\"M\"/>"
        "</Messageservers><Routers><Router uuid=\"33333333-3333-4333-8333-333333333333\" name=\"R\"/></Routers>"
        "<Includes><Include url=\"file:///a\" index=\"0\"/></Includes><Configuration key=\"K\" value=\"V\"/>"
        "</Landscape>");
    return kLandscape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::string_view lText(reinterpret_cast<const char*>(pData), pSize);
    for (const tyRepositoryKind lRepository : {tyRepositoryKind::Services, tyRepositoryKind::MessageServers,
                                               tyRepositoryKind::Routers, tyRepositoryKind::Includes,
                                               tyRepositoryKind::Configuration}) {
        tyLandscape lLandscape = Sample();
        tyCsvImport lImport;
        try {
            lImport = PlanCsvImport(lLandscape, lRepository, lText);
        } catch (const ECsvError&) {
            continue;
        }
        ApplyRecordChanges(lLandscape, lImport.Changes);
        ApplyRecordChanges(lLandscape, InverseOf(lImport.Changes));
        const bool lBack = CompareLandscapes(lLandscape, Sample()).empty();
        if (!lBack)
            std::abort();
    }
    return 0;
}
