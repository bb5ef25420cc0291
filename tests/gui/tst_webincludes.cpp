// Web includes against a small HTTP server on 127.0.0.1 that this test
// starts: a landscape, a 404, a server that never answers (short time-out),
// redirects within and out of the scheme, a body over the size limit, TLS
// against a plain server; then includes read through the fetcher, and the
// window's Cancel.
#include "tst_editors_modal.h"

#include "app/IncludeLocations.h"
#include "app/uMain.h"
#include "fetch/WebFetcher.h"
#include "model/uTools.h"
#include "widgets/Application.h"
#include "widgets/StringGrid.h"

#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using modal::whenOpen;

namespace {

// One message server. In fetch, a successful read must return exactly these bytes.
const QByteArray cLandscape =
    "<Landscape><Messageservers><Messageserver uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" "
    "host=\"prd\" port=\"3600\"/></Messageservers></Landscape>";

// Builds the whole reply. For example, Response("404 Not Found", "gone") gives "HTTP/1.1 404 Not
// Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngone". Each extra header in pHeaders must
// end in "\r\n" itself.
QByteArray Response(const QByteArray& pStatus, const QByteArray& pBody, const QByteArray& pHeaders = {})
{
    return "HTTP/1.1 " + pStatus + "\r\nContent-Length: " + QByteArray::number(pBody.size()) +
           "\r\nConnection: close\r\n" + pHeaders + "\r\n" + pBody;
}

// Answers GET requests by path; "/silent.xml" gets no answer at all.
class TTestServer : public QTcpServer {
  public:
    TTestServer()
    {
        // Drains every pending connection. Each socket's readyRead is tied to Serve, with the
        // socket as context, so the connection ends together with the socket.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* lSocket = nextPendingConnection())
                connect(lSocket, &QTcpSocket::readyRead, lSocket, [this, lSocket] { Serve(lSocket); });
        });
    }
    QString Url(const char* pPath) const
    {
        // The port is the one listen picked at run time, so URLs can only be built after
        // initTestCase.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(pPath));
    }

  private:
    void Serve(QTcpSocket* pSocket)
    {
        // A request can arrive in several reads, so the bytes pile up per socket until the blank
        // line that ends the headers is there.
        QByteArray& lRequest = FRequests[pSocket];
        lRequest += pSocket->readAll();
        if (!lRequest.contains("\r\n\r\n"))
            return;
        // The request line is "GET /path HTTP/1.1", so the second space-separated field is the
        // path. If there are fewer fields, value(1) returns an empty array, which gets the 404.
        const QByteArray lPath = lRequest.split(' ').value(1);
        if (lPath == "/silent.xml")
            return;
        if (lPath == "/global.xml")
            pSocket->write(Response("200 OK", cLandscape));
        else if (lPath == "/moved.xml")
            pSocket->write(Response("302 Found", {}, "Location: /global.xml\r\n"));
        else if (lPath == "/elsewhere.xml")
            pSocket->write(Response("302 Found", {}, "Location: ftp://127.0.0.1/global.xml\r\n"));
        else if (lPath == "/big.xml")
            pSocket->write(Response("200 OK", QByteArray(64 * 1024, 'x')));
        else
            pSocket->write(Response("404 Not Found", "gone"));
        // Closing after the write, together with "Connection: close", tells the client that the
        // body is complete.
        pSocket->disconnectFromHost();
    }
    QHash<QTcpSocket*, QByteArray> FRequests;
};

template <class T> T* child(QObject* pParent, const char* pName)
{
    auto* lChild = pParent->findChild<T*>(QString::fromLatin1(pName));
    if (!lChild)
        qFatal("no control %s", pName);
    return lChild;
}

} // namespace

class tst_webincludes : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void fetch_data();
    void fetch();
    void tlsErrorsAreReported();
    void includesReadThroughTheFetcher();
    void windowCancelsAFetch();

  private:
    QTemporaryDir FConfig;
    QTemporaryDir FDir;
    TTestServer FServer;
};

void tst_webincludes::initTestCase()
{
    QVERIFY(FConfig.isValid());
    // Points the settings folder at a temporary directory, so SaveIncludeSettings in
    // windowCancelsAFetch writes there and not into the user's configuration.
    qputenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit());
    QVERIFY(FDir.isValid());
    // Listens on the loopback address at any free port, for the whole run.
    QVERIFY(FServer.listen(QHostAddress::LocalHost));
}

void tst_webincludes::fetch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("landscape") << "/global.xml" << true << int(tyIncludeStatus::Read) << "";
    QTest::newRow("404") << "/missing.xml" << false << int(tyIncludeStatus::NotFound) << "HTTP 404 Not Found";
    // "0.5 s" follows from the 500 ms time-out that fetch gives the fetcher.
    QTest::newRow("never answers") << "/silent.xml" << false << int(tyIncludeStatus::Failed)
                                   << "time-out after 0.5 s";
    QTest::newRow("redirect, same scheme") << "/moved.xml" << true << int(tyIncludeStatus::Read) << "";
    QTest::newRow("redirect, other scheme")
        << "/elsewhere.xml" << false << int(tyIncludeStatus::Failed)
        << "redirect to another scheme refused: ftp://127.0.0.1/global.xml";
    // The limit is 16 * 1024 = 16384 bytes, and /big.xml sends 64 KiB, so the size check must
    // refuse it.
    QTest::newRow("too large") << "/big.xml" << false << int(tyIncludeStatus::Failed)
                               << "larger than 16384 bytes";
}

void tst_webincludes::fetch()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QString, message);
    // The first value is the time-out in milliseconds and the second the size limit in bytes, as
    // the expected messages show: 500 gives "0.5 s" and 16 * 1024 gives "16384 bytes".
    TWebFetcher lFetcher({500, 16 * 1024});
    QElapsedTimer lClock;
    lClock.start();
    const tyFetchResult lResult = lFetcher.Fetch(FServer.Url(path.toLatin1().constData()).toStdString());
    // Five seconds is far above the 500 ms time-out, so a fetch that ignored the time-out would
    // fail here.
    QVERIFY(lClock.elapsed() < 5000);
    QCOMPARE(lResult.Ok, ok);
    QCOMPARE(int(lResult.Status), status);
    QCOMPARE(QString::fromStdString(lResult.Message), message);
    if (ok)
        QCOMPARE(QByteArray::fromStdString(lResult.Bytes), cLandscape);
}

void tst_webincludes::tlsErrorsAreReported()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    TWebFetcher lFetcher({2000, 16 * 1024});
    // The same port over https: the server speaks plain HTTP, so the TLS handshake cannot succeed.
    const QString lUrl = FServer.Url("/global.xml").replace(QLatin1String("http:"), QLatin1String("https:"));
    const tyFetchResult lResult = lFetcher.Fetch(lUrl.toStdString());
    QVERIFY(!lResult.Ok);
    QCOMPARE(int(lResult.Status), int(tyIncludeStatus::Failed));
    QVERIFY(!lResult.Message.empty());
}

void tst_webincludes::includesReadThroughTheFetcher()
{
    const QString lLocal = FDir.filePath("local.xml");
    QFile lFile(lLocal);
    QVERIFY(lFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lFile.write(("<Landscape><Includes><Include url=\"" + FServer.Url("/global.xml") +
                 "\" index=\"0\"/><Include url=\"" + FServer.Url("/silent.xml") +
                 "\" index=\"1\"/><Include url=\"" + FServer.Url("/global.xml") +
                 "\" index=\"2\"/></Includes></Landscape>")
                    .toUtf8());
    lFile.close();
    // A 300 ms time-out, which gives "0.3 s" below, and a 1 MiB limit, so the landscape itself is
    // never too large.
    TWebFetcher lFetcher({300, 1 << 20});
    tyIncludeOptions lOptions;
    lOptions.Fetcher = &lFetcher;
    const tyIncludedFiles lFiles =
        ReadIncludes(LoadLandscape(lLocal.toStdString()), lLocal.toStdString(), lOptions);
    QCOMPARE(lFiles.size(), std::size_t(3));
    QCOMPARE(int(lFiles[0].Status), int(tyIncludeStatus::Read));
    QCOMPARE(lFiles[0].Landscape->MessageServers.size(), std::size_t(1));
    QCOMPARE(int(lFiles[1].Status), int(tyIncludeStatus::Failed));
    QCOMPARE(QString::fromStdString(lFiles[1].Message), QStringLiteral("time-out after 0.3 s"));
    // The third include names the same URL as the first, which is reported as a loop rather than
    // read a second time.
    QCOMPARE(int(lFiles[2].Status), int(tyIncludeStatus::Loop));

    // Without a fetcher web includes are not read.
    const tyIncludedFiles lSkipped =
        ReadIncludes(LoadLandscape(lLocal.toStdString()), lLocal.toStdString(), {});
    QCOMPARE(int(lSkipped[0].Status), int(tyIncludeStatus::Skipped));
    QCOMPARE(lSkipped[0].Message, std::string("web includes are not read"));
}

// With "Read web includes" on, the window waits for a server that never
// answers with a progress box whose Cancel ends the wait.
void tst_webincludes::windowCancelsAFetch()
{
    const QString lLocal = FDir.filePath("web.xml");
    QFile lFile(lLocal);
    QVERIFY(lFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lFile.write(("<Landscape><Includes><Include url=\"" + FServer.Url("/silent.xml") +
                 "\" index=\"0\"/></Includes></Landscape>")
                    .toUtf8());
    lFile.close();
    TIncludeSettings lSettings;
    lSettings.ReadWeb = true;
    // Saved before the window is made and opens the file, so the window reads web includes and
    // shows the progress box.
    SaveIncludeSettings(lSettings);

    TfrmMain lWindow;
    lWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lWindow));
    bool lCancelled = false;
    // Runs when the progress box opens. It checks that this is the expected box and then presses
    // its Cancel.
    whenOpen([&](QWidget* pProgress) {
        QCOMPARE(pProgress->objectName(), QStringLiteral("frmWebIncludes"));
        QTest::mouseClick(child<QPushButton>(pProgress, "bbtCancelFetch"), Qt::LeftButton);
        lCancelled = true;
    });
    QElapsedTimer lClock;
    lClock.start();
    // Returns only after the progress box is done, so lCancelled and the elapsed time can be
    // checked right after.
    lWindow.OpenLandscapeFile(lLocal);
    QVERIFY(lCancelled);
    QVERIFY(lClock.elapsed() < 10000); // well before the 15 s time-out
    // Column 2 of the first include row of sgIncludeStatus holds the status text.
    QCOMPARE(child<TStringGrid>(&lWindow, "sgIncludeStatus")->cell(2, 1),
             QStringLiteral("skipped: cancelled"));
    // Puts the default settings back, so ReadWeb does not stay on for anything that runs later.
    SaveIncludeSettings({});
}

int main(int argc, char* argv[])
{
    // The test runs inside the application's own TApplication, so QTEST_MAIN is not used.
    TApplication app(argc, argv);
    tst_webincludes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webincludes.moc"
