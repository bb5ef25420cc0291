// Web includes read from the window: while a fetch runs, a modal progress
// box names the URL and offers Cancel, which ends this fetch and skips the
// web includes after it. The window keeps painting meanwhile.
#pragma once

#include "fetch/WebFetcher.h"

class QWidget;

class TWindowFetcher final : public tyWebFetcher {
  public:
    explicit TWindowFetcher(QWidget* pParent, TWebFetcher::Limits pLimits = {});
    tyFetchResult Fetch(const std::string& pURL) override;

  private:
    QWidget* FParent;
    TWebFetcher FFetcher;
};
