// Column layouts: the file beside the executable (here the test binary), its
// default content, its tolerant reading, and its errors.
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "services/ServiceColumns.h"
#include "services/uServices.h"
#include "tst_editors_modal.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

namespace {

// The layout file beside the running binary, which here is the test executable, so every test
// reads and writes that one path.
QString ColFile()
{
    return ColOrderFileFor(QCoreApplication::applicationFilePath());
}

// Removes both a file and a folder at that path, because fileErrorKeepsWindowClosed puts a folder
// there; init and cleanup call this so each test starts with neither.
void RemoveColFile()
{
    QFile::remove(ColFile());
    QDir(ColFile()).removeRecursively();
}

// An unopenable file reads as empty, so a missing file and an empty file compare alike.
QByteArray ReadBytes(const QString& pFile)
{
    QFile file(pFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& pFile, const QByteArray& pBytes)
{
    QFile file(pFile);
    // Truncate lets shorter content replace a longer file; because QVERIFY and QCOMPARE inside a
    // helper only leave the helper, a failure here is recorded but the caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(pBytes), pBytes.size());
}

QByteArray DefaultFile()
{
    // The expected bytes of a freshly created layout file, kept with the test data.
    return ReadBytes(QStringLiteral(TEST_DATA_DIR "/default.col"));
}

// The entries as the lines the file would hold, for readable comparisons.
QList<QByteArray> AsLines(const tyColOrders& pList)
{
    // Each entry becomes view TAB column TAB position, for example {"SAPGUI","uuid",0} gives
    // "SAPGUI\tuuid\t0"; an entry with empty names and position -1 gives "\t\t-1".
    QList<QByteArray> lines;
    for (const tyColOrder& entry : pList)
        lines << QByteArray::fromStdString(entry.ViewName + '\t' + entry.Column + '\t' +
                                           std::to_string(entry.Position));
    return lines;
}

QList<QByteArray> SplitCrLf(const QByteArray& pBytes)
{
    // Splits at LF, drops only the empty piece after a final LF, and then chops one CR per line;
    // "a\r\nb\r\n" gives ["a","b"], and blank lines inside the text stay.
    QList<QByteArray> lines = pBytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// Opens the services window as the main window does and returns the layouts
// it held while open.
tyColOrders LayoutsOfOpenedWindow()
{
    // An empty landscape is enough, since only the layouts the window loads are wanted.
    tyLandscape landscape;
    tyColOrders seen;
    modal::whenOpen([&](QWidget* pWindow) {
        auto* form = qobject_cast<TfrmServices*>(pWindow);
        QVERIFY(form);
        // colOrder is copied while the window is still open, and Cancel then closes it.
        seen = form->colOrder();
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("bbtCancel")), Qt::LeftButton);
    });
    // ManageServices returns only after the handler has clicked Cancel, so seen is filled by then.
    ManageServices(landscape);
    return seen;
}

} // namespace

class tst_ColOrder : public QObject {
    Q_OBJECT
  private slots:
    // Test mode makes QStandardPaths point at test locations rather than the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { RemoveColFile(); }
    void cleanup() { RemoveColFile(); }

    void fileNameFromExecutable_data();
    void fileNameFromExecutable();
    void parseLine_data();
    void parseLine();
    void linesEndAtLfOrCrLf_data();
    void linesEndAtLfOrCrLf();
    void defaultsCoverEveryGridColumnOnce();
    void missingFileIsCreatedWithDefaults();
    void existingFileIsReadAndLeftUnchanged();
    void fileErrorKeepsWindowClosed();
    void unwritableFolderUsesAppDataFolder();
    void neitherFolderWritableNamesBoth();
    void hugeFileIsRefused();
};

// Only the last extension of the file name is replaced by .col, or .col is appended when there is
// none; a dot in a folder name does not count as an extension.
void tst_ColOrder::fileNameFromExecutable_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("colFile");
    QTest::newRow("no extension") << "/opt/le/landscape-editor"
                                  << "/opt/le/landscape-editor.col";
    QTest::newRow("extension") << "/opt/le/editor.exe"
                               << "/opt/le/editor.col";
    QTest::newRow("last extension only") << "/opt/le/editor.v1.exe"
                                         << "/opt/le/editor.v1.col";
    QTest::newRow("dot in folder") << "/opt/le.d/editor"
                                   << "/opt/le.d/editor.col";
}

void tst_ColOrder::fileNameFromExecutable()
{
    QFETCH(QString, executable);
    QFETCH(QString, colFile);
    QCOMPARE(ColOrderFileFor(executable), colFile);
}

// Rows show the parse rules: fields are split at TABs; a line without a TAB is read as a position
// only; the position is trimmed and accepts $ and 0x hex, so "$1F" gives 31; a missing, unreadable
// or trailing-text position, or 2147483648 (one past the int32 maximum), gives -1; names keep
// their blanks.
void tst_ColOrder::parseLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("regular") << QByteArray("SAPGUI\tuuid\t0") << QByteArray("SAPGUI") << QByteArray("uuid")
                             << 0;
    QTest::newRow("negative") << QByteArray("NWBC\tmode\t-1") << QByteArray("NWBC") << QByteArray("mode")
                              << -1;
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << -1;
    QTest::newRow("no TAB: all is position") << QByteArray(" 42 ") << QByteArray() << QByteArray() << 42;
    QTest::newRow("no TAB, text") << QByteArray("garbage") << QByteArray() << QByteArray() << -1;
    QTest::newRow("one TAB") << QByteArray("MAP\t7") << QByteArray("MAP") << QByteArray() << 7;
    QTest::newRow("text after position")
        << QByteArray("MAP\tuser\t3\tx") << QByteArray("MAP") << QByteArray("user") << -1;
    QTest::newRow("TAB at the end trimmed")
        << QByteArray("MAP\tuser\t3\t") << QByteArray("MAP") << QByteArray("user") << 3;
    QTest::newRow("blanks kept in names")
        << QByteArray(" MAP \t user \t  5  ") << QByteArray(" MAP ") << QByteArray(" user ") << 5;
    QTest::newRow("hex forms") << QByteArray("a\tb\t$1F") << QByteArray("a") << QByteArray("b") << 31;
    QTest::newRow("0x form") << QByteArray("a\tb\t0x10") << QByteArray("a") << QByteArray("b") << 16;
    QTest::newRow("out of range") << QByteArray("a\tb\t2147483648") << QByteArray("a") << QByteArray("b")
                                  << -1;
    QTest::newRow("empty position") << QByteArray("a\tb\t") << QByteArray("a") << QByteArray("b") << -1;
    QTest::newRow("stray CR") << QByteArray("a\tb\t4\r") << QByteArray("a") << QByteArray("b") << 4;
}

void tst_ColOrder::parseLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, view);
    QFETCH(QByteArray, key);
    QFETCH(int, position);
    // The view is built from data and size, so the empty row passes a zero-length view.
    const tyColOrder entry = ParseColOrderLine(std::string_view(line.constData(), std::size_t(line.size())));
    QCOMPARE(QByteArray::fromStdString(entry.ViewName), view);
    QCOMPARE(QByteArray::fromStdString(entry.Column), key);
    QCOMPARE(entry.Position, position);
}

// Every line becomes an entry, malformed or blank ones included, so "a\tb\t1\r\n\r\n" gives two
// entries; only a final line end starts no new line.
void tst_ColOrder::linesEndAtLfOrCrLf_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("CR LF and LF") << QByteArray("a\tb\t1\r\nc\td\t2\n")
                                  << QList<QByteArray>{"a\tb\t1", "c\td\t2"};
    QTest::newRow("last line without end")
        << QByteArray("a\tb\t1\r\nc\td\t2") << QList<QByteArray>{"a\tb\t1", "c\td\t2"};
    QTest::newRow("empty line at the end")
        << QByteArray("a\tb\t1\r\n\r\n") << QList<QByteArray>{"a\tb\t1", "\t\t-1"};
    QTest::newRow("malformed kept") << QByteArray("junk\r\n\r\nx\ty\tz\r\n")
                                    << QList<QByteArray>{"\t\t-1", "\t\t-1", "x\ty\t-1"};
}

void tst_ColOrder::linesEndAtLfOrCrLf()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layouts.col"));
    WriteBytes(file, content);
    QCOMPARE(AsLines(LoadColOrder(file)), lines);
}

void tst_ColOrder::defaultsCoverEveryGridColumnOnce()
{
    std::set<std::string> gridKeys;
    for (const TServiceColumn& column : ServiceColumns())
        gridKeys.insert(column.Key);
    // A set as large as the column count proves that no two grid columns share a key.
    QCOMPARE(gridKeys.size(), std::size_t(kServiceColumnCount));

    std::map<std::string, std::multiset<std::string>> keysOfView;
    std::map<std::string, std::int32_t> nextPosition;
    for (const tyColOrder& entry : DefaultColOrders()) {
        keysOfView[entry.ViewName].insert(entry.Column);
        // Shown columns come first, numbered from 0 without gaps.
        if (entry.Position != -1)
            QCOMPARE(entry.Position, nextPosition[entry.ViewName]++);
    }
    // The defaults cover fifteen views.
    QCOMPARE(keysOfView.size(), std::size_t(15));
    // Set equality shows each view has every grid key; equal multiset size also rules out a key
    // listed twice in the same view.
    for (const auto& [view, keys] : keysOfView)
        QVERIFY2(std::set<std::string>(keys.begin(), keys.end()) == gridKeys &&
                     keys.size() == gridKeys.size(),
                 view.c_str());
}

// With no file present, opening the window writes the default file byte for byte and uses exactly
// its lines.
void tst_ColOrder::missingFileIsCreatedWithDefaults()
{
    const tyColOrders held = LayoutsOfOpenedWindow();
    QCOMPARE(ReadBytes(ColFile()), DefaultFile());
    QCOMPARE(AsLines(held), SplitCrLf(DefaultFile()));
}

void tst_ColOrder::existingFileIsReadAndLeftUnchanged()
{
    // The defaults, read back on the next opening.
    LayoutsOfOpenedWindow();
    // The second opening reads the file that the first one created.
    QCOMPARE(AsLines(LayoutsOfOpenedWindow()), SplitCrLf(DefaultFile()));
    QCOMPARE(ReadBytes(ColFile()), DefaultFile());

    // A file edited by hand, odd lines and all.
    const QByteArray edited("SAPGUI\tname\t0\r\nodd\n\r\nNWBC\turl\t $A \r\nMAP\tuser\t1");
    WriteBytes(ColFile(), edited);
    QCOMPARE(AsLines(LayoutsOfOpenedWindow()),
             (QList<QByteArray>{"SAPGUI\tname\t0", "\t\t-1", "\t\t-1", "NWBC\turl\t10", "MAP\tuser\t1"}));
    // The window reads an existing file but never rewrites it, so the hand-edited bytes survive.
    QCOMPARE(ReadBytes(ColFile()), edited);

    // An empty file gives no layouts and stays empty.
    WriteBytes(ColFile(), QByteArray());
    QVERIFY(LayoutsOfOpenedWindow().empty());
    QCOMPARE(ReadBytes(ColFile()), QByteArray());
}

void tst_ColOrder::fileErrorKeepsWindowClosed()
{
    // Something that cannot be read stands where the file belongs.
    QVERIFY(QDir().mkpath(ColFile()));
    bool shown = false;
    // The zero-delay timer closes any modal window and records that one appeared; it runs at the
    // later processEvents, because the error is raised before any window is shown.
    QTimer::singleShot(0, qApp, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    tyLandscape landscape;
    // One service lets the test confirm that a failed opening leaves the landscape as it was.
    landscape.Services.resize(1);
    try {
        ManageServices(landscape);
        QFAIL("no error raised");
    } catch (const EInOutError& error) {
        // The message names the path in native separators.
        QVERIFY2(QString::fromStdString(error.what()).contains(QDir::toNativeSeparators(ColFile())),
                 error.what());
    }
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(landscape.Services.size(), std::size_t(1));
}

void tst_ColOrder::unwritableFolderUsesAppDataFolder()
{
    // The folder beside the executable does not exist, so the file must go into the fallback
    // folder, whose "data" subfolder is created on the way.
    QTemporaryDir appData;
    const QString besideExecutable = QStringLiteral("/nonexistent-folder/landscape-editor.col");
    const QString fallback = appData.filePath(QStringLiteral("data/landscape-editor.col"));

    QString used;
    QCOMPARE(
        AsLines(InitializeColOrderFile(besideExecutable, appData.filePath(QStringLiteral("data")), &used)),
        SplitCrLf(DefaultFile()));
    // used reports the path actually chosen; the file name comes from the first path.
    QCOMPARE(used, fallback);
    QCOMPARE(ReadBytes(fallback), DefaultFile());

    // Later openings read the file there.
    WriteBytes(fallback, "SAPGUI\tuuid\t0\r\n");
    // Once the fallback file exists, a call without the used pointer reads it instead of writing
    // defaults.
    QCOMPARE(AsLines(InitializeColOrderFile(besideExecutable, appData.filePath(QStringLiteral("data")))),
             QList<QByteArray>{"SAPGUI\tuuid\t0"});
}

void tst_ColOrder::neitherFolderWritableNamesBoth()
{
    // A plain file where the fallback folder's parent should be: no folder
    // can be made there, whoever runs the test.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    WriteBytes(blocker, "x");
    const QString fallbackFolder = blocker + QStringLiteral("/data");
    try {
        InitializeColOrderFile(QStringLiteral("/nonexistent-folder/landscape-editor.col"), fallbackFolder);
        QFAIL("no error raised");
    } catch (const EInOutError& error) {
        const QString message = QString::fromStdString(error.what());
        // The message names the file once, then each folder with its reason in parentheses,
        // separated by "; ".
        QVERIFY2(message.startsWith(QStringLiteral(
                     "Cannot create the column layout file landscape-editor.col in either folder: "
                     "/nonexistent-folder (")),
                 error.what());
        QVERIFY2(message.contains(QStringLiteral("; ") + fallbackFolder + QStringLiteral(" (Not a directory)")),
                 error.what());
    }
    // A failed attempt leaves nothing behind in the fallback location.
    QVERIFY(!QFileInfo::exists(fallbackFolder));
}

void tst_ColOrder::hugeFileIsRefused()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("huge.col"));
    // Two MiB of bare line ends must be refused with EInOutError rather than read as millions of
    // empty entries.
    WriteBytes(file, QByteArray(2 * 1024 * 1024, '\n'));
    QVERIFY_THROWS_EXCEPTION(EInOutError, LoadColOrder(file));
}

QTEST_MAIN(tst_ColOrder)
#include "tst_colorder.moc"
