// saplogon.ini import and export from the Tools page, driven as a user would:
// choose the ini, read the preview, confirm; a second import offers nothing;
// a broken ini shows why; the export writes what the import brought.
#include "tst_editors_modal.h"

#include "app/uMain.h"
#include "model/ini/IniText.h"
#include "model/ini/SapLogonIni.h"
#include "widgets/FileNameEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace modal;

namespace {

// A message server the ini's PRD entry matches, and a service that is no
// SAP GUI connection.
const QByteArray cLandscape =
    "<?xml version=\"1.0\"?>\r\n<Landscape version=\"1\">\r\n"
    "<Services>\r\n<Service type=\"URL\" uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" "
    "name=\"Portal\" url=\"https://portal\"/>\r\n</Services>\r\n"
    "<Messageservers>\r\n<Messageserver uuid=\"bbbbbbbb-0000-4000-8000-000000000001\" "
    "name=\"PRD\" host=\"prd-ms.example.com\" port=\"3600\"/>\r\n</Messageservers>\r\n"
    "</Landscape>\r\n";

// Searches pParent's whole child tree for a T with this object name; a missing control ends the
// whole run through qFatal instead of returning null, so callers use the result directly.
template <class T> T* child(QWidget* pParent, const char* pName)
{
    auto* lFound = pParent->findChild<T*>(QLatin1String(pName));
    if (!lFound)
        qFatal("no control named %s", pName);
    return lFound;
}

// Creates or truncates pFile and writes pBytes into it; empty bytes leave an empty file, which the
// empty.ini case relies on.
void writeFile(const QString& pFile, const QByteArray& pBytes)
{
    QFile lFile(pFile);
    QVERIFY(lFile.open(QIODevice::WriteOnly));
    lFile.write(pBytes);
}

// Types pName into the next file dialog and confirms it; pThen runs on the
// window that opens next.
void chooseFile(const QString& pName, Step pThen)
{
    // The outer step is registered before the import button is clicked, so it catches the file
    // dialog that click opens; pThen is registered before accept(), so it is already waiting when
    // accepting leads to the preview window.
    whenOpen([pName, pThen](QWidget* pDialog) {
        auto* lDialog = qobject_cast<QFileDialog*>(pDialog);
        QVERIFY(lDialog);
        auto* lName = lDialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        QTest::qWait(200); // the dialog selects its proposal once it has read the folder
        lName->setText(pName);
        whenOpen(pThen);
        // QFileDialog::accept is protected, so the call goes through QDialog's public accept,
        // which still dispatches virtually to the file dialog's own accept.
        static_cast<QDialog*>(lDialog)->accept();
    });
}

// What a test keeps of the preview once the dialog is closed; OkEnabled stays false if the step
// never runs.
struct tyPreview {
    QString Summary;
    QString Details;
    QString SapMsg;
    bool OkEnabled = false;
};

// Reads the preview and presses OK (or Cancel when pConfirm is false).
Step readPreview(tyPreview& pPreview, bool pConfirm)
{
    // pPreview is captured by reference, so the caller's tyPreview must outlive the step; each
    // test keeps it on its stack across the click that triggers the step.
    return [&pPreview, pConfirm](QWidget* pDialog) {
        pPreview.Summary = child<QLabel>(pDialog, "lblIniSummary")->text();
        pPreview.Details = child<QPlainTextEdit>(pDialog, "memIniDetails")->toPlainText();
        pPreview.SapMsg = child<TFileNameEdit>(pDialog, "fnedtSapMsg")->text();
        auto* lOk = child<QPushButton>(pDialog, "bbtOk");
        pPreview.OkEnabled = lOk->isEnabled();
        // A disabled OK falls back to Cancel, so the preview closes even when there is nothing to
        // add or the ini is broken.
        QTest::mouseClick(pConfirm && lOk->isEnabled() ? lOk : child<QPushButton>(pDialog, "bbtCancel"),
                          Qt::LeftButton);
    };
}

} // namespace

// Each slot runs against a fresh temporary folder and main window built by init and torn down by
// cleanup.
class TestIniImport : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void importPreviewsThenAdds();
    void secondImportOffersNothing();
    void brokenIniIsExplained();
    void exportWritesTheImportedEntries();

  private:
    void importIni(const QString& pFile, tyPreview& pPreview, bool pConfirm);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestIniImport::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    // The three ini files are copied into one folder, so the import can find sapmsg.ini beside
    // saplogon.ini.
    for (const char* lName : {"saplogon.ini", "sapmsg.ini", "saproute.ini"})
        QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/ini/") + lName, FDir->filePath(lName)));
    writeFile(FDir->filePath("SAPUILandscape.xml"), cLandscape);
    FMain = std::make_unique<TfrmMain>();
    FMain->show();
    FMain->OpenLandscapeFile(FDir->filePath("SAPUILandscape.xml"));
    // The landscape opens with one service, the Portal URL, so every count in the tests starts
    // from 1.
    QCOMPARE(FMain->Landscape().Services.size(), 1u);
}

void TestIniImport::cleanup()
{
    // The window is destroyed before the folder holding the files it opened.
    FMain.reset();
    FDir.reset();
}

void TestIniImport::importIni(const QString& pFile, tyPreview& pPreview, bool pConfirm)
{
    // The dialog steps must be queued before the click, because the click opens the file dialog.
    chooseFile(pFile, readPreview(pPreview, pConfirm));
    QTest::mouseClick(child<QPushButton>(FMain.get(), "bbtImportSapLogon"), Qt::LeftButton);
}

void TestIniImport::importPreviewsThenAdds()
{
    tyPreview lPreview;
    importIni(FDir->filePath("saplogon.ini"), lPreview, true);
    // sapmsg.ini was found beside it; PRD's message server is there already.
    QCOMPARE(lPreview.Summary, QStringLiteral("4 services, 2 message servers, 1 routers to add"));
    QCOMPARE(lPreview.SapMsg, FDir->filePath("sapmsg.ini"));
    QVERIFY2(lPreview.Details.contains("\"sapmsDEV\" is a service name"), qPrintable(lPreview.Details));
    const tyLandscape& lLandscape = FMain->Landscape();
    // One loaded service plus four imported ones gives 5.
    QCOMPARE(lLandscape.Services.size(), 5u);
    // The first imported service points at the uuid of the landscape's existing message server
    // instead of a newly added one.
    QCOMPARE(lLandscape.Services[1].MSID, std::string("bbbbbbbb-0000-4000-8000-000000000001"));
    // The expected name is written as UTF-8 bytes, so the ini's non-ASCII text must arrive in the
    // landscape as UTF-8.
    QCOMPARE(lLandscape.Services[2].Name, std::string("QAS Qualit\xC3\xA4t"));
    QCOMPARE(lLandscape.Routers.at(0).Name, std::string("Central router"));
    QCOMPARE(lLandscape.Workspaces.at(0).Node.at(0).Name, std::string("Imported from saplogon.ini"));
    // A leading '*' marks unsaved changes; undoing back to the loaded state removes it again.
    QVERIFY(FMain->windowTitle().startsWith('*'));

    // The whole import is one step: undone, the landscape is as loaded.
    QAction* lUndo = FMain->findChild<QAction*>("actUndo");
    QVERIFY(lUndo);
    QCOMPARE(lUndo->text(), QStringLiteral("Undo Import Imported from saplogon.ini"));
    lUndo->trigger();
    QCOMPARE(lLandscape.Services.size(), 1u);
    QVERIFY(lLandscape.Routers.empty());
    QVERIFY(lLandscape.Workspaces.empty());
    QVERIFY(!FMain->windowTitle().startsWith('*'));
    // Redo must bring back all four imported services as items of the single imported node.
    FMain->findChild<QAction*>("actRedo")->trigger();
    QCOMPARE(lLandscape.Services.size(), 5u);
    QCOMPARE(lLandscape.Workspaces.at(0).Node.at(0).Item.size(), 4u);
}

void TestIniImport::secondImportOffersNothing()
{
    tyPreview lFirst;
    importIni(FDir->filePath("saplogon.ini"), lFirst, true);
    // Service count after the first import; the second import must leave it unchanged.
    const std::size_t lServices = FMain->Landscape().Services.size();
    tyPreview lSecond;
    importIni(FDir->filePath("saplogon.ini"), lSecond, true);
    QCOMPARE(lSecond.Summary, QStringLiteral("0 services, 0 message servers, 0 routers to add"));
    // With nothing to add OK is disabled, so readPreview presses Cancel.
    QVERIFY(!lSecond.OkEnabled);
    QVERIFY2(lSecond.Details.contains("Already there: Item1 PRD Production"), qPrintable(lSecond.Details));
    QCOMPARE(FMain->Landscape().Services.size(), lServices);
    // The second import adds no further node to the workspace.
    QCOMPARE(FMain->Landscape().Workspaces.at(0).Node.size(), 1u);
}

void TestIniImport::brokenIniIsExplained()
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Message;
    };
    // The explicit length 5 keeps the bytes after the embedded NUL, which constructing from the
    // literal alone would cut off; five bytes is an odd count.
    const Case lCases[] = {
        {"empty.ini", "", "Cannot import: empty.ini is empty"},
        {"other.ini", "[Configuration]\r\nA=1\r\n",
         "Cannot import: other.ini holds no entry: no [Description]"},
        {"half.ini", QByteArray("\xFF\xFE[\0D", 5),
         "Cannot import: half.ini ends in the middle of a UTF-16 character"},
    };
    for (const Case& lCase : lCases) {
        writeFile(FDir->filePath(lCase.Name), lCase.Bytes);
        tyPreview lPreview;
        importIni(FDir->filePath(lCase.Name), lPreview, true);
        // startsWith, because the summary may carry more text after the reason.
        QVERIFY2(lPreview.Summary.startsWith(QString::fromLatin1(lCase.Message)),
                 qPrintable(lPreview.Summary));
        QVERIFY(!lPreview.OkEnabled);
        // A refused import leaves the landscape at its single loaded service.
        QCOMPARE(FMain->Landscape().Services.size(), 1u);
    }
}

void TestIniImport::exportWritesTheImportedEntries()
{
    tyPreview lPreview;
    importIni(FDir->filePath("saplogon.ini"), lPreview, true);
    const QString lTarget = FDir->filePath("out/saplogon.ini");
    // The export target's folder has to exist before the export writes into it.
    QVERIFY(QDir(FDir->path()).mkdir("out"));
    QString lMessage;
    // The outer step fills in the export dialog; the inner step, queued before OK is clicked,
    // reads and closes the message box that reports the result.
    whenOpen([&](QWidget* pDialog) {
        retype(child<QLineEdit>(pDialog, "edtIniTarget"), lTarget);
        // With this box checked the export also writes sapmsg.ini beside the target, which the
        // last check expects.
        child<QCheckBox>(pDialog, "chkIniSapMsg")->setChecked(true);
        whenOpen([&](QWidget* pBox) {
            lMessage = textOf(pBox);
            answer(pBox, QMessageBox::Ok);
        });
        QTest::mouseClick(child<QPushButton>(pDialog, "bbtOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(FMain.get(), "bbtExportSapLogon"), Qt::LeftButton);
    QVERIFY2(lMessage.startsWith("4 entries exported to"), qPrintable(lMessage));
    // Four entries match the four imported services; the fifth service, Portal, is named in the
    // message but not written as an entry.
    QVERIFY2(lMessage.contains("Portal (URL)"), qPrintable(lMessage));
    QFile lWritten(lTarget);
    QVERIFY(lWritten.open(QIODevice::ReadOnly));
    const QByteArray lBytes = lWritten.readAll();
    QFile lOriginal(FDir->filePath("saplogon.ini"));
    QVERIFY(lOriginal.open(QIODevice::ReadOnly));
    const QByteArray lIni = lOriginal.readAll();
    // Both files go through the same reader, so entries are compared rather than raw bytes, key
    // order or encoding.
    const auto lEntries = [](const QByteArray& pBytes) {
        return ReadSapLogonIni(DecodeIniBytes(pBytes.toStdString(), "x")).Entries;
    };
    // The same entries, but for DEV: its message server comes from sapmsg.ini
    // and is now named in the entry.
    auto lExpected = lEntries(lIni);
    // Only MSSrvName of the third entry may differ; every other key of every entry must be
    // identical.
    lExpected.at(2)["MSSrvName"] = "dev-ms.example.com";
    QVERIFY(lEntries(lBytes) == lExpected);
    QVERIFY(QFile::exists(FDir->filePath("out/sapmsg.ini")));
}

// Builds the application and runs every private slot in turn, with init before and cleanup after
// each.
QTEST_MAIN(TestIniImport)
#include "tst_iniimport.moc"
