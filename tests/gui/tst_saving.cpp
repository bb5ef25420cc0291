// Saving from the main window as a user does it: the buttons, the "*" in the
// title, the question before changes are discarded, the backup, and saves
// that fail without changing anything.
#include "app/Application.h"
#include "app/FileNameEdit.h"
#include "app/StringGrid.h"
#include "app/uMain.h"
#include "tst_editors_modal.h"

#include <QFile>
#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace modal;

namespace {

const QByteArray cFixture = "<?xml version=\"1.0\"?>\r\n<Landscape version=\"1\">\r\n"
                            "\t<Routers>\r\n"
                            "\t\t<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\" x=\"1\"/>\r\n"
                            "\t\t<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000002\" name=\"R2\" router=\"/H/b\"/>\r\n"
                            "\t</Routers>\r\n"
                            "</Landscape>\r\n";
const QByteArray cWithoutR2 = "<?xml version=\"1.0\"?>\r\n<Landscape version=\"1\">\r\n"
                              "\t<Routers>\r\n"
                              "\t\t<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\" x=\"1\"/>\r\n"
                              "\t</Routers>\r\n"
                              "</Landscape>\r\n";

QByteArray contentOf(const QString& pFile)
{
    QFile lFile(pFile);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& pFile, const QByteArray& pBytes)
{
    QFile lFile(pFile);
    QVERIFY(lFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lFile.write(pBytes);
}

void clickButton(QWidget* pParent, const char* pName)
{
    auto* lButton = pParent->findChild<QPushButton*>(pName);
    if (!lButton)
        qFatal("no button %s", pName);
    QTest::mouseClick(lButton, Qt::LeftButton);
}

// Types pName into the next file dialog and confirms it; pThen runs on the
// window that opens after it.
void chooseFile(const QString& pName, Step pThen = nullptr)
{
    whenOpen([pName, pThen](QWidget* pDialog) {
        auto* lDialog = qobject_cast<QFileDialog*>(pDialog);
        QVERIFY(lDialog);
        auto* lName = lDialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        // The dialog selects its proposed name once it has read the folder;
        // let it do so before the name is typed over it.
        QTest::qWait(200);
        lName->setText(pName);
        if (pThen)
            whenOpen(pThen);
        static_cast<QDialog*>(lDialog)->accept();
    });
}

} // namespace

class tst_saving : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveWritesOnlyTheChangeAndKeepsABackup();
    void saveAsMakesTheNewFileTheOpenOne();
    void questionBeforeChangesAreDiscarded();
    void fileChangedOnDiskIsNotOverwrittenOnNo();
    void failedSaveChangesNothing();

  private:
    void load(const QString& pFile, Step pThen = nullptr);
    void removeSecondRouter();
    QString title() const { return FWindow->windowTitle(); }

    QTemporaryDir FDir;
    QString FFile;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_saving::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(FDir.isValid());
    TApplication::setTitle(QStringLiteral("Editor"));
}

void tst_saving::init()
{
    FFile = FDir.filePath(QStringLiteral("SAPUILandscape.xml"));
    QFile::remove(FFile + ".bak");
    writeFile(FFile, cFixture);
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_saving::cleanup()
{
    if (FWindow)
        FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    FWindow.reset();
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

void tst_saving::load(const QString& pFile, Step pThen)
{
    chooseFile(pFile, pThen);
    QTest::mouseClick(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
}

void tst_saving::removeSecondRouter()
{
    auto* lGrid = FWindow->findChild<TStringGrid*>("sgRouters");
    FWindow->findChild<QTabWidget*>("PageControl")->setCurrentWidget(lGrid->parentWidget());
    const QModelIndex lCell = lGrid->model()->index(2 - lGrid->fixedRows(), 1);
    QTest::mouseClick(lGrid->viewport(), Qt::LeftButton, {}, lGrid->visualRect(lCell).center());
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickButton(FWindow.get(), "bbtRoutersRemove");
    QCOMPARE(lGrid->rowCount(), 2);
}

void tst_saving::saveWritesOnlyTheChangeAndKeepsABackup()
{
    load(FFile);
    QCOMPARE(title(), QStringLiteral("Editor"));
    removeSecondRouter();
    QCOMPARE(title(), QStringLiteral("*Editor"));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QTest::keyClick(FWindow.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(contentOf(FFile), cWithoutR2);
    QCOMPARE(contentOf(FFile + ".bak"), cFixture);
    QCOMPARE(title(), QStringLiteral("Editor"));
    // A second save leaves the backup of the file as it was loaded.
    clickButton(FWindow.get(), "bbtSave");
    QCOMPARE(contentOf(FFile + ".bak"), cFixture);
}

void tst_saving::saveAsMakesTheNewFileTheOpenOne()
{
    load(FFile);
    removeSecondRouter();
    const QString lOther = FDir.filePath(QStringLiteral("copy.xml"));
    chooseFile(lOther);
    clickButton(FWindow.get(), "bbtSaveAs");
    QCOMPARE(contentOf(lOther), cWithoutR2);
    QCOMPARE(contentOf(FFile), cFixture);
    QCOMPARE(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->text(), lOther);
    QCOMPARE(title(), QStringLiteral("Editor"));
}

void tst_saving::questionBeforeChangesAreDiscarded()
{
    load(FFile);
    removeSecondRouter();
    // Cancel: the window stays, with its changes.
    QString lAsked;
    whenOpen([&](QWidget* pBox) {
        lAsked = textOf(pBox);
        answer(pBox, QMessageBox::Cancel);
    });
    FWindow->close();
    QCOMPARE(lAsked, QStringLiteral("Save changes to SAPUILandscape.xml ?"));
    QVERIFY(FWindow->isVisible());
    // Loading again and answering No discards the change.
    load(FFile, [](QWidget* pBox) { answer(pBox, QMessageBox::No); });
    QCOMPARE(FWindow->findChild<TStringGrid*>("sgRouters")->rowCount(), 3);
    QCOMPARE(title(), QStringLiteral("Editor"));
    // Without changes no question is asked.
    FWindow->close();
    QVERIFY(!FWindow->isVisible());
    QCOMPARE(contentOf(FFile), cFixture);
}

void tst_saving::fileChangedOnDiskIsNotOverwrittenOnNo()
{
    load(FFile);
    removeSecondRouter();
    const QByteArray lOther = cFixture + "<!-- edited elsewhere -->\r\n";
    writeFile(FFile, lOther);
    QString lAsked;
    whenOpen([&](QWidget* pBox) {
        lAsked = textOf(pBox);
        answer(pBox, QMessageBox::No);
    });
    clickButton(FWindow.get(), "bbtSave");
    QCOMPARE(lAsked, QStringLiteral("The file has changed on disk since it was loaded. Overwrite it ?"));
    QCOMPARE(contentOf(FFile), lOther);
    QCOMPARE(title(), QStringLiteral("*Editor"));
}

void tst_saving::failedSaveChangesNothing()
{
    load(FFile);
    removeSecondRouter();
    // A name inside a file cannot be created, whoever runs the test.
    const QString lImpossible = FFile + QStringLiteral("/inside.xml");
    QString lError;
    chooseFile(lImpossible, [&](QWidget* pBox) {
        lError = textOf(pBox);
        answer(pBox, QMessageBox::Ok);
    });
    clickButton(FWindow.get(), "bbtSaveAs");
    QVERIFY2(lError.contains(QStringLiteral("Cannot save")), qPrintable(lError));
    QCOMPARE(contentOf(FFile), cFixture);
    QCOMPARE(title(), QStringLiteral("*Editor"));
    QCOMPARE(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->text(), FFile);
}

QTEST_MAIN(tst_saving)
#include "tst_saving.moc"
