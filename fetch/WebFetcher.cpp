/*
 * Fetches one URL at a time through Qt Network and holds the caller in a local event loop until
 * the reply finishes. Fetch connects handlers that check redirects, collect TLS errors, enforce
 * the size limit on the announced length and on each chunk, and abort on a single-shot timer.
 * Every abort passes through Abort, which keeps only the first reason. Finished then turns the
 * reply and that reason into a tyFetchResult. Cancel sets a flag that aborts the running reply and
 * makes every later Fetch return Skipped at once.
 */
#include "fetch/WebFetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace {

// "256 MiB", or the bytes for a limit that is no whole number of MiB.
QString SizeText(qint64 pBytes)
{
    // Whole-MiB test: 256 << 20 gives "256 MiB", while 1000000 gives "1000000 bytes".
    if (pBytes % (qint64{1} << 20) == 0)
        return QStringLiteral("%1 MiB").arg(pBytes >> 20);
    return QStringLiteral("%1 bytes").arg(pBytes);
}

} // namespace

TWebFetcher::TWebFetcher(QObject* parent) : TWebFetcher(Limits{}, parent) {}

TWebFetcher::TWebFetcher(Limits limits, QObject* parent)
    : QObject(parent), FLimits(limits), FManager(new QNetworkAccessManager(this))
{
}

TWebFetcher::~TWebFetcher() = default;

void TWebFetcher::Cancel()
{
    FCancelled = true;
    // FReply is a QPointer, so it reads null once its reply is deleted, and between fetches Cancel
    // only sets the flag.
    if (FReply)
        Abort(FReply, QStringLiteral("cancelled"));
}

void TWebFetcher::Abort(QNetworkReply* reply, const QString& why)
{
    // The first reason wins; a later Abort, such as a cancel during a size abort, cannot overwrite
    // it.
    if (FAbortReason.isEmpty())
        FAbortReason = why;
    reply->abort();
}

tyFetchResult TWebFetcher::Fetch(const std::string& pURL)
{
    if (FCancelled)
        return {false, {}, tyIncludeStatus::Skipped, "cancelled"};
    const QUrl url(QString::fromStdString(pURL));
    if (Starting)
        Starting(url.toString());
    QNetworkRequest request(url);
    // With this policy Qt waits at each redirect until redirectAllowed is emitted; the handler
    // below emits it only within the same scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    // Cleared per fetch, since the fetcher is reused and a leftover reason would fail this fetch.
    FAbortReason.clear();
    QNetworkReply* reply = FManager->get(request);
    FReply = reply;
    std::string body;
    QStringList tlsErrors;

    connect(reply, &QNetworkReply::redirected, this, [&, reply](const QUrl& target) {
        // Compared case-insensitively, so "HTTP" and "http" match, while http to https is refused.
        if (target.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0)
            emit reply->redirectAllowed();
        else
            Abort(reply, QStringLiteral("redirect to another scheme refused: ") + target.toString());
    });
    // Errors are only collected; ignoreSslErrors is never called, so the connection fails and the
    // errors become the reason below.
    connect(reply, &QNetworkReply::sslErrors, this, [&](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            tlsErrors << error.errorString();
    });
    // A size announced beyond the limit is refused before any of it comes.
    connect(reply, &QNetworkReply::metaDataChanged, this, [&, reply] {
        // A missing or unparsable Content-Length reads as 0, so only an announced size is tested
        // here; take() guards the rest.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > FLimits.MaxBytes)
            Abort(reply, QStringLiteral("larger than ") + SizeText(FLimits.MaxBytes));
    });
    // The body is gathered in the form the reader takes, without a second copy.
    const auto take = [&, reply] {
        // Tested before reading, so the body never passes MaxBytes: at a 256 MiB limit, 255 MiB
        // held plus 2 MiB waiting aborts without reading.
        if (qint64(body.size()) + reply->bytesAvailable() > FLimits.MaxBytes) {
            Abort(reply, QStringLiteral("larger than ") + SizeText(FLimits.MaxBytes));
            return;
        }
        const QByteArray chunk = reply->readAll();
        body.append(chunk.constData(), std::size_t(chunk.size()));
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    // Bounds the whole transfer, redirects included, not the gap between chunks.
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [&, reply] {
        Abort(reply, QStringLiteral("time-out after %1 s").arg(FLimits.TimeoutMs / 1000.0));
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(FLimits.TimeoutMs);
    // The reply may already be finished, and exec would then wait for a signal that has already
    // come.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    if (!tlsErrors.isEmpty() && FAbortReason.isEmpty())
        FAbortReason = QStringLiteral("TLS error: ") + tlsErrors.join(QStringLiteral("; "));
    // Reads what arrived after the last readyRead; skipped after an abort, whose body is dropped
    // anyway.
    if (FAbortReason.isEmpty())
        take();
    tyFetchResult result = Finished(reply, std::move(body));
    reply->disconnect(this); // the handlers above refer to this call's locals
    reply->deleteLater();
    FReply = nullptr;
    return result;
}

tyFetchResult TWebFetcher::Finished(QNetworkReply* reply, std::string body)
{
    // An abort reason outranks the HTTP status; only the exact "cancelled" reason maps to Skipped,
    // and every other reason maps to Failed.
    if (!FAbortReason.isEmpty()) {
        const bool cancelled = FAbortReason == QStringLiteral("cancelled");
        return {false,
                {},
                cancelled ? tyIncludeStatus::Skipped : tyIncludeStatus::Failed,
                FAbortReason.toStdString()};
    }
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect Qt does not follow by itself (to a scheme it cannot read).
    const QUrl target = QUrl::fromEncoded(reply->rawHeader("Location"));
    // The Location is resolved against the reply URL, so a relative target keeps the scheme and
    // falls through to the HTTP error below.
    if (http >= 300 && http < 400 && target.isValid()) {
        const QUrl resolved = reply->url().resolved(target);
        if (resolved.scheme().compare(reply->url().scheme(), Qt::CaseInsensitive) != 0)
            return {
                false,
                {},
                tyIncludeStatus::Failed,
                (QStringLiteral("redirect to another scheme refused: ") + resolved.toString()).toStdString()};
    }
    // Any status from 300 up fails: 404 or 410 gives NotFound and others give Failed, with the
    // server's reason phrase appended when it sent one.
    if (http >= 300) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        QString message = QStringLiteral("HTTP %1").arg(http);
        if (!reason.isEmpty())
            message += QLatin1Char(' ') + reason;
        const bool missing = http == 404 || http == 410;
        return {
            false, {}, missing ? tyIncludeStatus::NotFound : tyIncludeStatus::Failed, message.toStdString()};
    }
    // Also reached with no HTTP status, which reads as 0 (for example on a connection error), so
    // errors without a status end here.
    if (reply->error() != QNetworkReply::NoError)
        return {false, {}, tyIncludeStatus::Failed, reply->errorString().toStdString()};
    return {true, std::move(body), tyIncludeStatus::Read, {}};
}
