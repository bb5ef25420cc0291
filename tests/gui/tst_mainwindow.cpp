// The main window driven as a user would: the file box's dialog, the grids,
// the header page and the crash reporter for a file that cannot be read.
#include "widgets/Application.h"
#include "widgets/FileNameEdit.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "app/uMain.h"
#include "services/ColOrder.h"
#include "tst_editors_modal.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QCoreApplication>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {

const QString DataDir = QStringLiteral(TEST_DATA_DIR);

QString fixture(const char* name) { return DataDir + u'/' + QLatin1String(name); }

template <class T>
T* child(QWidget* parent, const char* name)
{
    auto* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// Runs `step` on the next modal window of the given kind once it is open.
template <class T>
void whenModal(std::function<void(T*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}

// Opens the file box's dialog with a click on its browse button, then either
// types `name` and confirms, or cancels when `name` is null.
void chooseInDialog(TfrmMain& window, const QString& name)
{
    whenModal<QFileDialog>([name](QFileDialog* dialog) {
        if (name.isNull()) {
            dialog->reject();
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // Pasted rather than typed: typing a "/" makes the dialog change folder.
        edit->setText(name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        buttons->button(QDialogButtonBox::Open)->click();
    });
    auto* box = child<TFileNameEdit>(&window, "jvfnedtSAPUILandscape");
    QTest::mouseClick(box->button(), Qt::LeftButton);
}

// Closes the next message box and hands back its text.
void answerMessageBox(QString* text)
{
    whenModal<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

QStringList rowTexts(const TStringGrid* grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid->colCount(); ++col)
        texts << grid->cell(col, row);
    return texts;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsOnToolsPageWithSampleTree();
    void commandButtonsSayWhatTheyDo();
    void loadFillsEveryGridAndTheHeaderPage();
    void emptyRepositoriesShowHeaderRowOnly();
    void cancelLoadsNothing();
    void missingFileChangesOnlyTheBox();
    void failedLoadIsReportedAndChangesNothing_data();
    void failedLoadIsReportedAndChangesNothing();
    void openingWithoutTheDialog();
    void dialogOpensInTheLastFolder();
    void currentRowSurvivesShorterLoad();
    void refreshPutsMovedColumnsBack();
    void doubleClickEditsOnlyARecord();
    void servicesAboutAndToolsButtons();
    void serviceChangesReachTheLandscape();

private:
    std::unique_ptr<TfrmMain> FWindow;
};

void TestMainWindow::init()
{
    TApplication::setTitle(QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TestMainWindow::cleanup()
{
    FWindow.reset();
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestMainWindow::startsOnToolsPageWithSampleTree()
{
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    auto* pages = child<QTabWidget>(FWindow.get(), "PageControl");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tshWorkspaces"));
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    QCOMPARE(captions, (QStringList{"Workspaces && Services", "Message Servers", "Routers", "LDAP", "Include",
                                    "Configuration", "SAP UI Landscape", "Tools"}));
    // The box names no file, so a cancelled first dialog cannot load one.
    auto* box = child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape");
    QCOMPARE(box->text(), QString());
    QCOMPARE(box->edit()->placeholderText(), QStringLiteral("No file open"));

    auto* tree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
    const QAbstractItemModel* model = tree->model();
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex root = model->index(0, 0);
    QCOMPARE(root.data().toString(), QStringLiteral("Default Workspace TEST 3"));
    QStringList folders;
    int items = 0;
    for (int i = 0; i < model->rowCount(root); ++i) {
        const QModelIndex folder = model->index(i, 0, root);
        folders << folder.data().toString();
        items += model->rowCount(folder);
        QVERIFY(!folder.data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    QCOMPARE(folders, (QStringList{"NetWeaver Business Client", "Web AS ABAP", "Webdynpro"}));
    QCOMPARE(items, 5);
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestMainWindow::commandButtonsSayWhatTheyDo()
{
    const QStringList kinds{"Insert", "Edit", "Remove", "Copy"};
    for (const char* repository : {"MessageServers", "Routers", "Ldaps", "Include", "Configuration"})
        for (const QString& kind : kinds) {
            const QByteArray name = QByteArray("bbt") + repository + kind.toLatin1();
            auto* button = FWindow->findChild<QPushButton*>(QLatin1String(name));
            if (!button) {
                QCOMPARE(name, QByteArray("bbtConfigurationCopy")); // the one page without copy
                continue;
            }
            QVERIFY2(button->text().isEmpty() && !button->icon().isNull(), name);
            QCOMPARE(button->toolTip(), kind);
            QCOMPARE(button->accessibleName(), kind);
            QVERIFY2(button->isEnabled(), name); // no rule applied before the first load
        }
}

void TestMainWindow::loadFillsEveryGridAndTheHeaderPage()
{
    chooseInDialog(*FWindow, fixture("gui-full.xml"));

    QCOMPARE(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->text(), fixture("gui-full.xml"));
    QCOMPARE(child<QTabWidget>(FWindow.get(), "PageControl")->currentWidget()->objectName(),
             QStringLiteral("tshWorkspaces"));

    auto* servers = child<TStringGrid>(FWindow.get(), "sgMessageServers");
    QCOMPARE(servers->rowCount(), 4);
    QCOMPARE(servers->fixedRows(), 1);
    QCOMPARE(rowTexts(servers, 0), (QStringList{"UUID", "Name", "Host", "Port", "Description", "Router ID",
                                               "LDAP ID", "HTTP Port"}));
    QCOMPARE(rowTexts(servers, 1),
             (QStringList{"11111111-1111-4111-8111-111111111111", "PRD", "prdms.example.com", "3600",
                          "Production Müller", "aaaaaaaa-0000-4000-8000-000000000001", "", "8000"}));
    // Missing attributes are empty cells, a present 0 is "0".
    QCOMPARE(rowTexts(servers, 2),
             (QStringList{"22222222-2222-4222-8222-222222222222", "QAS", "", "0", "", "", "", ""}));
    QCOMPARE(servers->colWidth(0), 0);
    QVERIFY(servers->isColumnHidden(0));
    // "Description" is the widest text of its column.
    QCOMPARE(servers->colWidth(4), FWindow->fontMetrics().horizontalAdvance(QStringLiteral("Production Müller")) + 8);
    QCOMPARE(servers->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));

    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    QCOMPARE(rowTexts(routers, 2), (QStringList{"aaaaaaaa-0000-4000-8000-000000000002", "R2", "/H/other/S/3299/", ""}));
    QCOMPARE(routers->colWidth(0), 0);
    QCOMPARE(routers->colWidth(3), FWindow->fontMetrics().horizontalAdvance(QStringLiteral("Description")) + 8);

    auto* includes = child<TStringGrid>(FWindow.get(), "sgIncludes");
    QCOMPARE(rowTexts(includes, 1), (QStringList{"0", "file:///srv/corporate.xml", "Corporate", "Basis team"}));
    QCOMPARE(rowTexts(includes, 2), (QStringList{"", "https://example.com/global.xml", "Global", ""}));
    QVERIFY(includes->colWidth(0) > 0);

    auto* configuration = child<TStringGrid>(FWindow.get(), "sgConfiguration");
    QCOMPARE(rowTexts(configuration, 0), (QStringList{"Key", "Value", "Timestamp"}));
    QCOMPARE(rowTexts(configuration, 2), (QStringList{"Theme", "Quartz Light", ""}));

    for (const char* name : {"bbtMessageServersEdit", "bbtRoutersCopy", "bbtIncludeRemove", "bbtConfigurationEdit"})
        QVERIFY2(child<QPushButton>(FWindow.get(), name)->isEnabled(), name);

    QCOMPARE(child<TLabeledEdit>(FWindow.get(), "ledtGenerator")->text(), QStringLiteral("gen 1.0"));
    QCOMPARE(child<TLabeledEdit>(FWindow.get(), "ledtLocalization")->text(), QStringLiteral("de-DE"));
    QCOMPARE(child<TLabeledEdit>(FWindow.get(), "ledtOrigin")->text(), QStringLiteral("file:///srv/SAPUILandscape.xml"));
    QCOMPARE(child<TLabeledEdit>(FWindow.get(), "ledtUpdated")->text(), QStringLiteral("2024-01-31T10:00:00Z"));
    QCOMPARE(child<TLabeledEdit>(FWindow.get(), "ledtVersion")->text(), QStringLiteral("3"));
}

void TestMainWindow::emptyRepositoriesShowHeaderRowOnly()
{
    chooseInDialog(*FWindow, fixture("gui-full.xml"));
    chooseInDialog(*FWindow, fixture("gui-empty-landscape.xml"));

    struct TCase {
        const char* Grid;
        const char* Insert;
        QStringList Disabled;
        QString FirstHeader;
    };
    const TCase cases[] = {
        {"sgMessageServers", "bbtMessageServersInsert",
         {"bbtMessageServersEdit", "bbtMessageServersRemove", "bbtMessageServersCopy"}, "UUID"},
        {"sgRouters", "bbtRoutersInsert", {"bbtRoutersEdit", "bbtRoutersRemove", "bbtRoutersCopy"}, "UUID"},
        {"sgLdaps", "bbtLdapsInsert", {"bbtLdapsEdit", "bbtLdapsRemove", "bbtLdapsCopy"}, "UUID"},
        {"sgIncludes", "bbtIncludeInsert", {"bbtIncludeEdit", "bbtIncludeRemove", "bbtIncludeCopy"}, "Index"},
        {"sgConfiguration", "bbtConfigurationInsert", {"bbtConfigurationEdit", "bbtConfigurationRemove"}, "Key"},
    };
    for (const TCase& c : cases) {
        auto* grid = child<TStringGrid>(FWindow.get(), c.Grid);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->fixedRows(), 0);
        QCOMPARE(grid->row(), 0);
        QCOMPARE(grid->cell(0, 0), c.FirstHeader);
        // The header texts are an ordinary row: shown and selectable.
        QCOMPARE(grid->model()->rowCount(), 1);
        QVERIFY(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsSelectable);
        QVERIFY(grid->horizontalHeader()->isHidden());
        QVERIFY2(child<QPushButton>(FWindow.get(), c.Insert)->isEnabled(), c.Insert);
        for (const QString& name : c.Disabled)
            QVERIFY2(!child<QPushButton>(FWindow.get(), name.toLatin1())->isEnabled(), qPrintable(name));
    }
    // A root element without attributes: four empty boxes and version 0.
    for (const char* name : {"ledtGenerator", "ledtLocalization", "ledtOrigin", "ledtUpdated"})
        QCOMPARE(child<TLabeledEdit>(FWindow.get(), name)->text(), QString());
    QCOMPARE(child<TLabeledEdit>(FWindow.get(), "ledtVersion")->text(), QStringLiteral("0"));
}

void TestMainWindow::cancelLoadsNothing()
{
    // Before any load the box names no file: cancelling does nothing.
    chooseInDialog(*FWindow, QString());
    QCOMPARE(child<TStringGrid>(FWindow.get(), "sgRouters")->cell(1, 0), QString());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SAPUILandscape.xml"));
    QVERIFY(QFile::copy(fixture("gui-routers-6.xml"), path));
    chooseInDialog(*FWindow, path);
    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    QCOMPARE(routers->rowCount(), 7);

    // The file changes on disk; a cancel loads nothing, so what is shown
    // (and any change made to it) stays.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(fixture("gui-routers-3.xml"), path));
    chooseInDialog(*FWindow, QString());
    QCOMPARE(routers->rowCount(), 7);
    QCOMPARE(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->text(), path);
}

void TestMainWindow::missingFileChangesOnlyTheBox()
{
    chooseInDialog(*FWindow, fixture("gui-routers-3.xml"));
    const QString missing = DataDir + QStringLiteral("/gui-no-such-file.xml");
    chooseInDialog(*FWindow, missing);
    auto* box = child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape");
    QCOMPARE(box->text(), missing);
    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    QCOMPARE(routers->rowCount(), 4);

    // The box now names a missing file: a cancel does nothing either.
    chooseInDialog(*FWindow, QString());
    QCOMPARE(box->text(), missing);
    QCOMPARE(routers->rowCount(), 4);
}

// Everything a failed load must leave as it was.
struct TShown {
    QStringList Routers;
    int ServerRows = 0;
    QString Generator;
    QString Box;
    bool operator==(const TShown&) const = default;
};

TShown shownBy(QWidget* window)
{
    auto* routers = child<TStringGrid>(window, "sgRouters");
    TShown shown;
    for (int row = 0; row < routers->rowCount(); ++row)
        shown.Routers << rowTexts(routers, row).join(u'|');
    shown.ServerRows = child<TStringGrid>(window, "sgMessageServers")->rowCount();
    shown.Generator = child<TLabeledEdit>(window, "ledtGenerator")->text();
    shown.Box = child<TFileNameEdit>(window, "jvfnedtSAPUILandscape")->text();
    return shown;
}

void TestMainWindow::failedLoadIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("throughDialog");
    QTest::newRow("bad integer") << fixture("gui-bad-port.xml") << "'abc' is not a valid integer value" << true;
    QTest::newRow("bad integer, named") << fixture("gui-bad-port.xml") << "'abc' is not a valid integer value"
                                        << false;
    // Opens, but every read fails (whoever runs the test).
    QTest::newRow("unreadable file") << "/proc/self/mem" << "Input/output error: /proc/self/mem" << false;
    QTest::newRow("a folder") << DataDir << "Is a directory: " + DataDir << false;
    QTest::newRow("not a landscape") << fixture("model-not-a-landscape.bin")
                                     << fixture("model-not-a-landscape.bin") + " is not a landscape file" << true;
}

// The message is shown by the program's crash reporter, and grids, header
// boxes and the file box keep what they showed.
void TestMainWindow::failedLoadIsReportedAndChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(bool, throughDialog);

    chooseInDialog(*FWindow, fixture("gui-full.xml"));
    const TShown before = shownBy(FWindow.get());
    QCOMPARE(before.Routers.size(), 3);

    QString reported;
    answerMessageBox(&reported);
    if (throughDialog)
        chooseInDialog(*FWindow, file);
    else
        FWindow->OpenLandscapeFile(file);
    QTRY_COMPARE(reported, message);
    QCOMPARE(shownBy(FWindow.get()), before);

    // The window goes on working: the next load succeeds.
    chooseInDialog(*FWindow, fixture("gui-routers-3.xml"));
    QCOMPARE(child<TStringGrid>(FWindow.get(), "sgRouters")->rowCount(), 4);
}

// A file named on the command line, or dropped on the window, loads as if
// chosen in the dialog; a missing one only changes the box's text.
void TestMainWindow::openingWithoutTheDialog()
{
    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    auto* box = child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape");
    FWindow->OpenLandscapeFile(fixture("gui-routers-6.xml"));
    QCOMPARE(routers->rowCount(), 7);
    QCOMPARE(box->text(), fixture("gui-routers-6.xml"));

    const QString missing = DataDir + QStringLiteral("/gui-no-such-file.xml");
    FWindow->OpenLandscapeFile(missing);
    QCOMPARE(box->text(), missing);
    QCOMPARE(routers->rowCount(), 7);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture("gui-routers-3.xml"))});
    const QPoint centre = FWindow->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FWindow.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FWindow.get(), &drop);
    QCOMPARE(routers->rowCount(), 4);
    QCOMPARE(box->text(), fixture("gui-routers-3.xml"));

    // Only one local file is taken.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(fixture("gui-routers-6.xml")), QUrl::fromLocalFile(fixture("gui-full.xml"))});
    QDragEnterEvent refused(centre, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(FWindow.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

// The dialog opens in the folder of the name last chosen in this run, also
// when that name was of no existing file.
void TestMainWindow::dialogOpensInTheLastFolder()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString path = first.filePath(QStringLiteral("SAPUILandscape.xml"));
    QVERIFY(QFile::copy(fixture("gui-routers-3.xml"), path));
    chooseInDialog(*FWindow, path);
    QCOMPARE(child<TStringGrid>(FWindow.get(), "sgRouters")->rowCount(), 4);

    const auto folderShown = [&] {
        QString folder;
        whenModal<QFileDialog>([&folder](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        QTest::mouseClick(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
        return folder;
    };
    QCOMPARE(folderShown(), QDir(first.path()).absolutePath());
    chooseInDialog(*FWindow, second.filePath(QStringLiteral("missing.xml")));
    QCOMPARE(folderShown(), QDir(second.path()).absolutePath());
}

void TestMainWindow::currentRowSurvivesShorterLoad()
{
    chooseInDialog(*FWindow, fixture("gui-routers-6.xml"));
    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    auto* edit = child<QPushButton>(FWindow.get(), "bbtRoutersEdit");
    child<QTabWidget>(FWindow.get(), "PageControl")->setCurrentWidget(child<QWidget>(FWindow.get(), "tshRouters"));
    QCOMPARE(routers->row(), 1);

    // Grid row 5 is the view's fifth data row.
    const QRect fifth = routers->visualRect(routers->model()->index(4, 1));
    QTest::mouseClick(routers->viewport(), Qt::LeftButton, {}, fifth.center());
    QCOMPARE(routers->row(), 5);

    chooseInDialog(*FWindow, fixture("gui-routers-3.xml"));
    QCOMPARE(routers->row(), 3);
    QVERIFY(edit->isEnabled());

    // Emptied: row 0, commands off; filled again: the header row is fixed and
    // the current row moves down to the first record.
    chooseInDialog(*FWindow, fixture("gui-empty-landscape.xml"));
    QCOMPARE(routers->row(), 0);
    QVERIFY(!edit->isEnabled());
    chooseInDialog(*FWindow, fixture("gui-routers-3.xml"));
    QCOMPARE(routers->row(), 1);
    QVERIFY(edit->isEnabled());
}

void TestMainWindow::refreshPutsMovedColumnsBack()
{
    chooseInDialog(*FWindow, fixture("gui-routers-3.xml"));
    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    QHeaderView* header = routers->horizontalHeader();
    QVERIFY(header->sectionsMovable());
    header->moveSection(header->visualIndex(1), 3); // the user drags "Name" to the end
    QCOMPARE(header->logicalIndex(3), 1);

    chooseInDialog(*FWindow, fixture("gui-routers-6.xml"));
    for (int col = 0; col < routers->colCount(); ++col)
        QCOMPARE(header->logicalIndex(col), col);
    QCOMPARE(routers->cell(1, 0), QStringLiteral("Name"));
}

void TestMainWindow::doubleClickEditsOnlyARecord()
{
    chooseInDialog(*FWindow, fixture("gui-full.xml"));
    auto* pages = child<QTabWidget>(FWindow.get(), "PageControl");

    // On a record row the edit command runs and opens its modal window.
    pages->setCurrentWidget(child<QWidget>(FWindow.get(), "tshRouters"));
    auto* routers = child<TStringGrid>(FWindow.get(), "sgRouters");
    bool opened = false;
    whenModal<QDialog>([&opened](QDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    const QPoint second = routers->visualRect(routers->model()->index(1, 1)).center();
    QTest::mouseDClick(routers->viewport(), Qt::LeftButton, {}, second);
    QTRY_VERIFY(opened);

    // The LDAP grid is empty (the reader never fills it): nothing opens.
    pages->setCurrentWidget(child<QWidget>(FWindow.get(), "tshLDAP"));
    auto* ldaps = child<TStringGrid>(FWindow.get(), "sgLdaps");
    QTest::mouseDClick(ldaps->viewport(), Qt::LeftButton, {}, ldaps->visualRect(ldaps->model()->index(0, 1)).center());
    QTest::qWait(50);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!child<QPushButton>(FWindow.get(), "bbtLdapsEdit")->isEnabled());
}

// The crash reporter is part of what is tested: run under TApplication.
// "Services ..." opens the services window on the loaded landscape, "About"
// the About box, "Verify unicity of UUID" no window at all.
void TestMainWindow::servicesAboutAndToolsButtons()
{
    chooseInDialog(*FWindow, fixture("gui-full.xml"));
    const QString colFile = ColOrderFileFor(QCoreApplication::applicationFilePath());

    int serviceRows = 0;
    whenModal<QDialog>([&](QDialog* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Services"));
        serviceRows = child<TStringGrid>(window, "sgServices")->rowCount();
        child<QPushButton>(window, "bbtCancel")->click();
    });
    child<QPushButton>(FWindow.get(), "bbtWorkspace_Services")->click();
    QFile::remove(colFile);
    QCOMPARE(serviceRows, 2); // the header and the fixture's one service

    QString aboutTitle;
    whenModal<QDialog>([&](QDialog* window) {
        aboutTitle = window->windowTitle();
        child<QPushButton>(window, "BitBtn2")->click();
    });
    child<QPushButton>(FWindow.get(), "bbtAbout")->click();
    QCOMPARE(aboutTitle, QStringLiteral("About"));

    // The Tools page's command verifies the landscape (tst_tools).
    child<QPushButton>(FWindow.get(), "BitBtn1")->click();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!child<QLabel>(FWindow.get(), "lblVerifySummary")->text().isEmpty());
}

// A service edited in the services window is the main window's: the window
// is marked as changed, and opening the services window again shows it.
void TestMainWindow::serviceChangesReachTheLandscape()
{
    chooseInDialog(*FWindow, fixture("gui-full.xml"));
    const QString colFile = ColOrderFileFor(QCoreApplication::applicationFilePath());
    whenModal<QDialog>([](QDialog* window) {
        modal::whenOpen([](QWidget* dialog) {
            modal::retype(child<TLabeledEdit>(dialog, "ledtDescription")->edit(), QStringLiteral("Edited"));
            // The file's service has no server yet: a message server makes it complete.
            modal::choose(child<QComboBox>(dialog, "cbxMessageServer"), 1);
            QTest::mouseClick(child<QPushButton>(dialog, "bbtOk"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(window, "bbtServicessEdit"), Qt::LeftButton);
        child<QPushButton>(window, "bbtCancel")->click();
    });
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));
    child<QPushButton>(FWindow.get(), "bbtWorkspace_Services")->click();
    QVERIFY(FWindow->windowTitle().startsWith(u'*')); // marked as changed for Save

    QStringList shown;
    whenModal<QDialog>([&shown](QDialog* window) {
        const auto* grid = child<TStringGrid>(window, "sgServices");
        shown << grid->cell(11, 1) << grid->cell(20, 1);
        child<QPushButton>(window, "bbtCancel")->click();
    });
    child<QPushButton>(FWindow.get(), "bbtWorkspace_Services")->click();
    QFile::remove(colFile);
    // The message server is shown by its name.
    QCOMPARE(shown, (QStringList{"Edited", "PRD"}));
}

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    // The services window keeps its columns in the user's settings: a test
    // writes to a settings file of its own.
    QStandardPaths::setTestModeEnabled(true);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
