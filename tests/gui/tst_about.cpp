// The About box: its labels, the licence text, the link, and saving the text.
#include "widgets/Application.h"
#include "app/uAbout.h"
#include "model/uTools.h"
#include "tst_editors_modal.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

QByteArray ReadBytes(const QString& pFile)
{
    QFile file(pFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The licence agreement as the program must save it: CR LF line ends.
QByteArray LicenceWithCrLf()
{
    // Reads the LICENSE file two folders above the test data folder and turns every LF into CR LF,
    // giving the exact bytes a save must produce.
    return ReadBytes(QStringLiteral(TEST_DATA_DIR "/../../LICENSE")).replace("\n", "\r\n");
}

// Looks a control up by object name and logs which name was missing when the lookup fails; callers
// use the returned pointer directly.
template <class T> T* Child(QWidget* pWindow, const char* pName)
{
    auto* child = pWindow->findChild<T*>(QString::fromLatin1(pName));
    if (!child)
        qWarning("missing control %s", pName);
    return child;
}

// In the open About box: "Save", then in the save dialog either type the file
// name and confirm, or cancel when pFile is empty.
void SaveFromAboutBox(QWidget* pAbout, const QString& pFile, QString* pProposed)
{
    // The handler is registered before Save is clicked because the click opens the modal file
    // dialog and does not return while that dialog is open.
    modal::whenOpen([=](QWidget* pDialog) {
        auto* dialog = qobject_cast<QFileDialog*>(pDialog);
        QVERIFY(dialog);
        *pProposed = dialog->selectedFiles().value(0);
        // fileNameEdit is the name field of Qt's own file dialog; the whole path is typed there so
        // the dialog's current folder does not matter.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // An empty pFile means cancel: Escape in the name field rejects the dialog, so nothing may
        // be written.
        if (pFile.isEmpty()) {
            QTest::keyClick(name, Qt::Key_Escape);
            return;
        }
        name->setText(pFile); // at once: typing a path lets the dialog change folders on the way
        // Return in the name field accepts the dialog with the full path just set.
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(Child<QPushButton>(pAbout, "bbtSave"), Qt::LeftButton);
}

} // namespace

// FOpened collects every URL the desktop services route to openUrl, in the order they were opened.
class tst_About : public QObject {
    Q_OBJECT
  public slots:
    // Stands in for the browser while a test runs.
    void openUrl(const QUrl& pUrl) { FOpened << pUrl; }

  private slots:
    // Sets the title the About box is expected to show and routes http and https links to openUrl,
    // so that clicking the link records a URL and opens no browser.
    void initTestCase();
    void showsTitleVersionsAndLicence();
    void linkOpensHomePage();
    void saveWritesLicenceWithCrLf();
    void cancelWritesNothing();
    void saveErrorIsRaised();
    void cleanupTestCase();

  private:
    QList<QUrl> FOpened;
};

void tst_About::initTestCase()
{
    TApplication::setTitle(QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    // setUrlHandler calls the method by name, so openUrl has to stay a public slot with this exact
    // signature.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
}

void tst_About::showsTitleVersionsAndLicence()
{
    bool checked = false;
    modal::whenOpen([&](QWidget* pAbout) {
        QCOMPARE(pAbout->windowTitle(), QStringLiteral("About"));
        // Equal minimum and maximum sizes mean the box cannot be resized.
        QCOMPARE(pAbout->minimumSize(), pAbout->maximumSize());
        QCOMPARE(Child<QLabel>(pAbout, "lblApplication")->text(),
                 QStringLiteral("Editor for \"SAPUILandscape.xml\""));
        QCOMPARE(Child<QLabel>(pAbout, "lblVersion")->text(),
                 QStringLiteral(" Version ") + GetAppVersionStr());
        // The application version is two dot-separated numbers only, such as "2.7", with no build
        // or suffix part.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(GetAppVersionStr()).hasMatch());
        const QString compiler = Child<QLabel>(pAbout, "lblCompilerVersion")->text();
        // The compiler label needs at least two digits, a dot, exactly two digits and then two
        // trailing blanks.
        QVERIFY2(QRegularExpression(QStringLiteral("^Compiler & RTL: \\d{2,}\\.\\d\\d  $"))
                     .match(compiler)
                     .hasMatch(),
                 qPrintable(compiler));
#if defined(__GNUC__) && !defined(__clang__)
        // For GCC 13 with minor 2, the label must start "Compiler & RTL: 13.2", and by the pattern
        // above it carries one more digit.
        QVERIFY(
            compiler.startsWith(QStringLiteral("Compiler & RTL: %1.%2").arg(__GNUC__).arg(__GNUC_MINOR__)));
#endif
        auto* eula = Child<QPlainTextEdit>(pAbout, "memEULA");
        QVERIFY(eula->isReadOnly());
        // Equal widths for four narrow and four wide letters show that the licence is set in a
        // fixed-pitch font.
        const QFontMetrics pitch(eula->font());
        QCOMPARE(pitch.horizontalAdvance(QStringLiteral("iiii")),
                 pitch.horizontalAdvance(QStringLiteral("MMMM")));
        QVERIFY(eula->toPlainText().startsWith(QStringLiteral("MIT License\n")));
        QVERIFY(eula->toPlainText().contains(
            QStringLiteral("Copyright (c) 2026 The Landscape Editor developers")));

        // BitBtn2 closes the box; the next check confirms that it is hidden afterwards.
        QTest::mouseClick(Child<QPushButton>(pAbout, "BitBtn2"), Qt::LeftButton);
        QVERIFY(!pAbout->isVisible());
        // checked proves the handler ran; without it, an About box that never opened would pass
        // unnoticed.
        checked = true;
    });
    ShowAboutBox();
    QVERIFY(checked);
}

void tst_About::linkOpensHomePage()
{
    // FOpened is a member and outlives a single test function, so it is emptied before each use.
    FOpened.clear();
    modal::whenOpen([&](QWidget* pAbout) {
        auto* link = Child<QLabel>(pAbout, "lblWebSite");
        QCOMPARE(link->text(), QStringLiteral(LANDSCAPE_HOMEPAGE));
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(pAbout, "BitBtn2"), Qt::LeftButton);
    });
    ShowAboutBox();
    // Exactly one URL may be opened, and it must be the home page shown in the label.
    QCOMPARE(FOpened, QList<QUrl>{QUrl(QStringLiteral(LANDSCAPE_HOMEPAGE))});
}

void tst_About::saveWritesLicenceWithCrLf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("licence.txt"));
    {
        // An existing, longer file is replaced without a question.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file holds 10000 bytes, more than the licence, so a write that did not truncate
        // would leave trailing 'x' bytes and fail the byte comparison.
        old.write(QByteArray(10000, 'x'));
    }
    QString proposed;
    modal::whenOpen([&](QWidget* pAbout) {
        SaveFromAboutBox(pAbout, file, &proposed);
        // Saving keeps the About box open; only BitBtn2 closes it.
        QVERIFY(pAbout->isVisible());
        QTest::mouseClick(Child<QPushButton>(pAbout, "BitBtn2"), Qt::LeftButton);
    });
    ShowAboutBox();
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("EULA.txt"));
    QCOMPARE(ReadBytes(file), LicenceWithCrLf());
}

void tst_About::cancelWritesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("EULA.txt"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    QString proposed;
    modal::whenOpen([&](QWidget* pAbout) {
        SaveFromAboutBox(pAbout, QString(), &proposed);
        QTest::mouseClick(Child<QPushButton>(pAbout, "BitBtn2"), Qt::LeftButton);
    });
    ShowAboutBox();
    // A non-empty proposed name proves the save dialog really opened before it was cancelled.
    QVERIFY(!proposed.isEmpty());
    QCOMPARE(ReadBytes(file), QByteArray("kept"));
}

void tst_About::saveErrorIsRaised()
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the write has to fail.
    const QString file = dir.filePath(QStringLiteral("missing-folder/EULA.txt"));
    try {
        SaveEULA(file, QStringLiteral("text"));
        QFAIL("no error raised");
    } catch (const EInOutError& error) {
        // The error message must name the file that could not be written.
        QVERIFY2(QString::fromStdString(error.what()).contains(file), error.what());
    }
}

void tst_About::cleanupTestCase()
{
    // The handlers point at this object, so they are removed before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
