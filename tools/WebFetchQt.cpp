// landscape-dump --fetch: the web reader of the window, run in an event loop
// of its own.
#include "tools/WebFetch.h"

#include "fetch/WebFetcher.h"

#include <QCoreApplication>

namespace {

// Qt Network needs an application object; landscape-dump makes one only when
// a web include is to be read.
class CommandLineFetcher final : public tyWebFetcher {
  public:
    tyFetchResult Fetch(const std::string& pURL) override
    {
        if (!QCoreApplication::instance()) {
            static int lArgc = 1;
            static char lName[] = "landscape-dump";
            static char* lArgv[] = {lName, nullptr};
            FApplication = std::make_unique<QCoreApplication>(lArgc, lArgv);
        }
        if (!FFetcher)
            FFetcher = std::make_unique<TWebFetcher>();
        return FFetcher->Fetch(pURL);
    }

  private:
    std::unique_ptr<QCoreApplication> FApplication;
    std::unique_ptr<TWebFetcher> FFetcher;
};

} // namespace

std::unique_ptr<tyWebFetcher> MakeCommandLineFetcher()
{
    return std::make_unique<CommandLineFetcher>();
}
