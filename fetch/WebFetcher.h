// fetch/: reading web includes through Qt Network, for the window and for
// landscape-dump --fetch; over the model only.
//
// One web include at a time, waited for in a local event loop, so a window
// keeps painting and answering while it runs: a time-out for the whole
// transfer, a size limit, redirects only within the same scheme, and TLS
// errors reported and never ignored.
#pragma once

#include "model/include/Includes.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class TWebFetcher final : public QObject, public tyWebFetcher {
    Q_OBJECT
  public:
    struct Limits {
        int TimeoutMs = 15000;
        qint64 MaxBytes = qint64{256} << 20;
    };
    explicit TWebFetcher(QObject* parent = nullptr);
    TWebFetcher(Limits limits, QObject* parent = nullptr);
    ~TWebFetcher() override;

    tyFetchResult Fetch(const std::string& pURL) override;

    // Ends the fetch that runs and refuses every later one.
    void Cancel();
    bool Cancelled() const { return FCancelled; }

    // Told before each fetch starts, with its URL.
    std::function<void(const QString&)> Starting;

  private:
    tyFetchResult Finished(QNetworkReply* reply, std::string body);
    void Abort(QNetworkReply* reply, const QString& why);

    Limits FLimits;
    QNetworkAccessManager* FManager;
    QPointer<QNetworkReply> FReply;
    QString FAbortReason;
    bool FCancelled = false;
};
