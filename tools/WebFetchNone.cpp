// landscape-dump built without Qt Network: web includes get a clear status.
#include "tools/WebFetch.h"

namespace {

class NoWebFetcher final : public tyWebFetcher {
  public:
    tyFetchResult Fetch(const std::string&) override
    {
        return {false, {}, tyIncludeStatus::Skipped, "this landscape-dump was built without web support"};
    }
};

} // namespace

std::unique_ptr<tyWebFetcher> MakeCommandLineFetcher()
{
    return std::make_unique<NoWebFetcher>();
}
