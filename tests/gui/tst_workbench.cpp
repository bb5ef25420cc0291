// Working in the main window as in any desktop editor: undo and redo across
// the pages and the services window, the "*" after undoing to the saved
// state, header edits that are saved, find and jump, the keys of the grids
// and the tree, the title, and the question before a save adds errors.
#include "app/uMain.h"
#include "widgets/Application.h"
#include "app/WorkspaceTreeModel.h"
#include "widgets/FileNameEdit.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "tst_editors_modal.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

using modal::answer;
using modal::retype;
using modal::textOf;
using modal::whenOpen;

namespace {

template <class T> T* child(QObject* pParent, const char* pName)
{
    auto* lFound = pParent->findChild<T*>(QLatin1String(pName));
    if (!lFound)
        qFatal("no control named %s", pName);
    return lFound;
}

QByteArray readFile(const QString& pPath)
{
    QFile lFile(pPath);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray();
}

// The line of the file that holds pText.
QByteArray lineWith(const QByteArray& pBytes, const QByteArray& pText)
{
    for (const QByteArray& lLine : pBytes.split('\n'))
        if (lLine.contains(pText))
            return lLine;
    return {};
}

QModelIndex findNode(const QAbstractItemModel* pModel, const QString& pText, const QModelIndex& pParent = {})
{
    for (int lRow = 0; lRow < pModel->rowCount(pParent); ++lRow) {
        const QModelIndex lIndex = pModel->index(lRow, 0, pParent);
        if (lIndex.data().toString() == pText)
            return lIndex;
        if (const QModelIndex lFound = findNode(pModel, pText, lIndex); lFound.isValid())
            return lFound;
    }
    return {};
}

} // namespace

class tst_workbench : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsFittedOnTheFirstPage();
    void undoRedoAcrossPages();
    void undoToTheSavedStateRemovesTheMark();
    void servicesWindowStepsJoinTheHistory();
    void workspaceStepsUndoAndRedo();
    void headerEditIsSaved();
    void emptyPickerKeepsTheAttributeAbsent();
    void findShowsTheRecord();
    void keysInGridAndTree();
    void newEntryPickerKeys();
    void saveThatAddsErrorsAsks();

  private:
    // pThen runs on the next window after the file dialog (a question).
    void load(const char* pFixture, modal::Step pThen = nullptr);
    QString copyOf(const char* pFixture);
    void trigger(const char* pAction);
    void clickEnabled(const char* pButton);
    void showPage(const char* pPage);
    TStringGrid* grid(const char* pName) const { return child<TStringGrid>(FWindow.get(), pName); }
    QString currentPage() const
    {
        return child<QTabWidget>(FWindow.get(), "PageControl")->currentWidget()->objectName();
    }

    QTemporaryDir FDir;
    QString FFile;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_workbench::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(FDir.isValid());
    TApplication::setTitle(QStringLiteral("Editor for \"SAPUILandscape.xml\""));
}

void tst_workbench::init()
{
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    FWindow->activateWindow();
}

void tst_workbench::cleanup()
{
    FWindow.reset();
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

QString tst_workbench::copyOf(const char* pFixture)
{
    const QString lPath = FDir.filePath(QString::fromLatin1(pFixture));
    QFile::remove(lPath);
    QFile::remove(lPath + QStringLiteral(".bak"));
    if (!QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(pFixture), lPath))
        qFatal("cannot copy %s", pFixture);
    QFile(lPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return lPath;
}

// A copy of the fixture, opened through File > Open... and its dialog.
void tst_workbench::load(const char* pFixture, modal::Step pThen)
{
    FFile = copyOf(pFixture);
    whenOpen([&](QWidget* pChooser) {
        child<QLineEdit>(pChooser, "fileNameEdit")->setText(FFile);
        if (pThen)
            whenOpen(pThen, pChooser);
        static_cast<QDialog*>(pChooser)->accept();
    });
    trigger("actOpen");
    QCOMPARE(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->text(), FFile);
}

void tst_workbench::trigger(const char* pAction)
{
    QAction* lAction = child<QAction>(FWindow.get(), pAction);
    QVERIFY2(lAction->isEnabled(), pAction);
    lAction->trigger();
}

void tst_workbench::clickEnabled(const char* pButton)
{
    auto* lButton = child<QPushButton>(FWindow.get(), pButton);
    QVERIFY2(lButton->isEnabled(), pButton);
    QTest::mouseClick(lButton, Qt::LeftButton);
}

void tst_workbench::showPage(const char* pPage)
{
    child<QTabWidget>(FWindow.get(), "PageControl")->setCurrentWidget(child<QWidget>(FWindow.get(), pPage));
}

// At most 90% of the screen's free area, on the first page, titled with the
// application's name alone until a file is loaded; then the status bar
// counts the landscape.
void tst_workbench::startsFittedOnTheFirstPage()
{
    const QRect lFree = FWindow->screen()->availableGeometry();
    QVERIFY(FWindow->width() <= lFree.width() * 9 / 10);
    QVERIFY(FWindow->height() <= lFree.height() * 9 / 10);
    QCOMPARE(currentPage(), QStringLiteral("tshWorkspaces"));
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    showPage("tshTools");
    load("gui-full.xml");
    QCOMPARE(currentPage(), QStringLiteral("tshWorkspaces"));
    QCOMPARE(child<QLabel>(FWindow.get(), "lblStatusCounts")->text(),
             QStringLiteral("1 service, 3 message servers, 2 routers, 0 workspaces"));
    QCOMPARE(child<QStatusBar>(FWindow.get(), "stbMain")->currentMessage(), QStringLiteral("Loaded gui-full.xml"));
}

// Steps on three pages go back in reverse order, each showing its page; the
// menu items name the step; redo makes them again.
void tst_workbench::undoRedoAcrossPages()
{
    load("gui-full.xml");
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("gui-full.xml - Editor for \"SAPUILandscape.xml\""));
    QVERIFY(!child<QAction>(FWindow.get(), "actUndo")->isEnabled());

    showPage("tshRouters");
    grid("sgRouters")->setRow(2);
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickEnabled("bbtRoutersRemove");
    QCOMPARE(grid("sgRouters")->rowCount(), 2);
    QCOMPARE(child<QAction>(FWindow.get(), "actUndo")->text(), QStringLiteral("Undo Remove router \"R2\""));
    QVERIFY(FWindow->windowTitle().startsWith(QStringLiteral("*gui-full.xml - ")));

    showPage("Configuration");
    whenOpen([](QWidget* pDialog) {
        QTest::keyClicks(child<TLabeledEdit>(pDialog, "ledtKey")->edit(), QStringLiteral("Lang"));
        QTest::keyClicks(child<TLabeledEdit>(pDialog, "ledtValue")->edit(), QStringLiteral("DE"));
        QTest::mouseClick(child<QPushButton>(pDialog, "bbtOk"), Qt::LeftButton);
    });
    clickEnabled("bbtConfigurationInsert");
    QCOMPARE(grid("sgConfiguration")->rowCount(), 4);

    showPage("tshSAPuiLandscape");
    QLineEdit* lGenerator = child<TLabeledEdit>(FWindow.get(), "ledtGenerator")->edit();
    QTest::keyClicks(lGenerator, QStringLiteral(" 2"));
    QCOMPARE(FWindow->Landscape().Generator, std::string("gen 1.0 2"));
    QCOMPARE(child<QAction>(FWindow.get(), "actUndo")->text(), QStringLiteral("Undo Edit Generator"));

    showPage("tshTools");
    trigger("actUndo"); // the typing, as one step
    QCOMPARE(lGenerator->text(), QStringLiteral("gen 1.0"));
    QCOMPARE(currentPage(), QStringLiteral("tshSAPuiLandscape"));
    QCOMPARE(child<QStatusBar>(FWindow.get(), "stbMain")->currentMessage(), QStringLiteral("Undone: Edit Generator"));
    trigger("actUndo");
    QCOMPARE(grid("sgConfiguration")->rowCount(), 3);
    QCOMPARE(currentPage(), QStringLiteral("Configuration"));
    trigger("actUndo");
    QCOMPARE(grid("sgRouters")->rowCount(), 3);
    QCOMPARE(grid("sgRouters")->cell(1, 2), QStringLiteral("R2"));
    QCOMPARE(grid("sgRouters")->row(), 2); // the record back in its place is current
    QCOMPARE(currentPage(), QStringLiteral("tshRouters"));
    QVERIFY(!child<QAction>(FWindow.get(), "actUndo")->isEnabled());
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));

    QCOMPARE(child<QAction>(FWindow.get(), "actRedo")->text(), QStringLiteral("Redo Remove router \"R2\""));
    trigger("actRedo");
    trigger("actRedo");
    QCOMPARE(grid("sgRouters")->rowCount(), 2);
    QCOMPARE(FWindow->Landscape().Configuration.back().Key, std::string("Lang"));
    QVERIFY(FWindow->windowTitle().startsWith(u'*'));
}

// After a save the saved state is the clean one: undoing past it marks the
// landscape changed again, redoing back to it does not. A load starts a new
// history.
void tst_workbench::undoToTheSavedStateRemovesTheMark()
{
    load("gui-full.xml");
    showPage("tshRouters");
    grid("sgRouters")->setRow(1);
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickEnabled("bbtRoutersRemove");
    trigger("actSave");
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));
    QCOMPARE(child<QStatusBar>(FWindow.get(), "stbMain")->currentMessage(), QStringLiteral("Saved gui-full.xml"));
    trigger("actUndo");
    QVERIFY(FWindow->windowTitle().startsWith(u'*'));
    trigger("actRedo");
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));

    trigger("actUndo");
    load("gui-routers-3.xml", [](QWidget* pBox) { answer(pBox, QMessageBox::No); }); // discard the change
    QVERIFY(!child<QAction>(FWindow.get(), "actUndo")->isEnabled());
    QVERIFY(!child<QAction>(FWindow.get(), "actRedo")->isEnabled());
}

// A service removed in the services window comes back with Ctrl+Z there,
// goes again with Ctrl+Shift+Z, and is one step of the main window's history
// once the window is closed.
void tst_workbench::servicesWindowStepsJoinTheHistory()
{
    load("gui-workspaces.xml");
    std::size_t lServicesAfterUndo = 0;
    std::size_t lServicesAfterRedo = 0;
    int lCurrentAfterUndo = 0;
    whenOpen([&](QWidget* pWindow) {
        auto* lGrid = child<TStringGrid>(pWindow, "sgServices");
        lGrid->setRow(1);
        whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtServicessRemove"), Qt::LeftButton);
        QCOMPARE(lGrid->rowCount(), 3);
        pWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pWindow));
        lGrid->setFocus();
        QTest::keyClick(lGrid, Qt::Key_Z, Qt::ControlModifier);
        lServicesAfterUndo = FWindow->Landscape().Services.size();
        lCurrentAfterUndo = lGrid->row(); // the service back, under its type
        QTest::keyClick(lGrid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        lServicesAfterRedo = FWindow->Landscape().Services.size();
        static_cast<QDialog*>(pWindow)->reject();
    });
    clickEnabled("bbtWorkspace_Services");
    QCOMPARE(lServicesAfterUndo, std::size_t(3));
    QVERIFY(lCurrentAfterUndo >= 1);
    QCOMPARE(lServicesAfterRedo, std::size_t(2));
    QCOMPARE(FWindow->Landscape().Services.size(), std::size_t(2));
    QVERIFY(child<QAction>(FWindow.get(), "actUndo")->text().startsWith(QStringLiteral("Undo Remove service \"")));
    trigger("actUndo");
    QCOMPARE(FWindow->Landscape().Services.size(), std::size_t(3));
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));
}

// Delete, rename and a drop in the tree, undone in reverse order: the tree
// is as loaded, folders and items in their places.
void tst_workbench::workspaceStepsUndoAndRedo()
{
    load("gui-workspaces.xml");
    auto* lTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
    const QAbstractItemModel* lModel = lTree->model();
    auto lShape = [&] {
        QStringList lNames;
        std::function<void(const QModelIndex&)> lWalk = [&](const QModelIndex& pParent) {
            for (int r = 0; r < lModel->rowCount(pParent); ++r) {
                const QModelIndex i = lModel->index(r, 0, pParent);
                lNames << i.data().toString();
                lWalk(i);
            }
        };
        lWalk({});
        return lNames.join(u'|');
    };
    const QString lLoaded = lShape();

    lTree->setCurrentIndex(findNode(lModel, QStringLiteral("Production")));
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickEnabled("bbtWorkspace_Delete");
    QVERIFY(!findNode(lModel, QStringLiteral("Production")).isValid());

    lTree->setCurrentIndex(findNode(lModel, QStringLiteral("Other")));
    whenOpen([](QWidget* pDialog) {
        auto* lInput = qobject_cast<QInputDialog*>(pDialog);
        QVERIFY(lInput);
        lInput->setTextValue(QStringLiteral("Mine"));
        lInput->accept();
    });
    clickEnabled("bbtWorkspace_Rename");
    QVERIFY(findNode(lModel, QStringLiteral("Mine")).isValid());

    // "Old systems" dropped on "Mine".
    auto* lSource = const_cast<QAbstractItemModel*>(lModel);
    std::unique_ptr<QMimeData> lData(lSource->mimeData({findNode(lModel, QStringLiteral("Old systems"))}));
    QVERIFY(lSource->dropMimeData(lData.get(), Qt::MoveAction, -1, -1, findNode(lModel, QStringLiteral("Mine"))));
    QCOMPARE(findNode(lModel, QStringLiteral("Old systems")).parent().data().toString(), QStringLiteral("Mine"));
    QCOMPARE(child<QAction>(FWindow.get(), "actUndo")->text(), QStringLiteral("Undo Move folder \"Old systems\""));

    trigger("actUndo");
    trigger("actUndo");
    trigger("actUndo");
    QCOMPARE(lShape(), lLoaded);
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));
    QCOMPARE(lTree->currentIndex().data().toString(), QStringLiteral("Production"));
    trigger("actRedo");
    QVERIFY(!findNode(lModel, QStringLiteral("Production")).isValid());
}

// A header field typed into is saved; one that was absent and is left
// untouched stays absent.
void tst_workbench::headerEditIsSaved()
{
    load("gui-routers-3.xml");
    const QByteArray lBefore = readFile(FFile);
    QVERIFY(!lineWith(lBefore, "<Landscape").contains("origin="));
    showPage("tshSAPuiLandscape");
    QLineEdit* lGenerator = child<TLabeledEdit>(FWindow.get(), "ledtGenerator")->edit();
    lGenerator->setFocus();
    QTest::keyClicks(lGenerator, QStringLiteral("by hand"));
    QVERIFY(FWindow->windowTitle().startsWith(u'*'));
    trigger("actSave");
    const QByteArray lRoot = lineWith(readFile(FFile), "<Landscape");
    QVERIFY2(lRoot.contains("generator=\"by hand\""), lRoot.constData());
    QVERIFY2(!lRoot.contains("origin="), lRoot.constData());
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));
}

// Editing a message server without routerid and ldapid, pickers left empty,
// writes neither attribute.
void tst_workbench::emptyPickerKeepsTheAttributeAbsent()
{
    load("gui-full.xml");
    showPage("tshMessageServers");
    grid("sgMessageServers")->setRow(3); // DEV: no routerid, no ldapid
    whenOpen([](QWidget* pDialog) {
        retype(child<TLabeledEdit>(pDialog, "ledtDescription")->edit(), QStringLiteral("Development"));
        QTest::mouseClick(child<QPushButton>(pDialog, "bbtOk"), Qt::LeftButton);
    });
    clickEnabled("bbtMessageServersEdit");
    trigger("actSave");
    const QByteArray lLine = lineWith(readFile(FFile), "name=\"DEV\"");
    QVERIFY2(lLine.contains("description=\"Development\""), lLine.constData());
    QVERIFY2(!lLine.contains("ldapid") && !lLine.contains("routerid"), lLine.constData());
}

// Ctrl+F: every field of every record, letter case ignored; Enter shows the
// record on its page.
void tst_workbench::findShowsTheRecord()
{
    load("gui-workspaces.xml");
    trigger("actFind");
    auto* lEdit = child<QLineEdit>(FWindow.get(), "edtFind");
    auto* lResults = child<QTreeWidget>(FWindow.get(), "lvFindResults");
    QVERIFY(lEdit->isVisible());
    lEdit->insert(QStringLiteral("ENERGÍA")); // QTest types ASCII only
    QCOMPARE(lResults->topLevelItemCount(), 1);
    const QTreeWidgetItem* lHit = lResults->topLevelItem(0);
    QCOMPARE(lHit->text(0), QStringLiteral("Workspaces & Services"));
    QCOMPARE(lHit->text(2), QStringLiteral("Name"));
    showPage("tshTools");
    QTest::keyClick(lEdit, Qt::Key_Return);
    QCOMPARE(currentPage(), QStringLiteral("tshWorkspaces"));
    QCOMPARE(child<QTreeView>(FWindow.get(), "tvWorkspaces")->currentIndex().data().toString(),
             QStringLiteral("Energía"));

    // A service is found by any field, here its description.
    lEdit->setText(QStringLiteral("test müller"));
    QCOMPARE(lResults->topLevelItemCount(), 1);
    QCOMPARE(lResults->topLevelItem(0)->text(0), QStringLiteral("Services"));
    QCOMPARE(lResults->topLevelItem(0)->text(1), QStringLiteral("QAS Quality"));

    load("gui-full.xml");
    trigger("actFind");
    retype(lEdit, QStringLiteral("frankfurt"));
    QCOMPARE(lResults->topLevelItemCount(), 1);
    QCOMPARE(lResults->topLevelItem(0)->text(3), QStringLiteral("Frankfurt"));
    QTest::keyClick(lEdit, Qt::Key_Return);
    QCOMPARE(currentPage(), QStringLiteral("tshRouters"));
    QCOMPARE(grid("sgRouters")->row(), 1);
    retype(lEdit, QStringLiteral("de-de"));
    QCOMPARE(lResults->topLevelItem(0)->text(0), QStringLiteral("SAP UI Landscape"));
    QTest::keyClick(lEdit, Qt::Key_Escape);
    QVERIFY(!lEdit->isVisible());
}

// Delete removes after the question, Insert opens the editor on a new
// record, Enter and F2 on the current one; in the tree F2 renames.
void tst_workbench::keysInGridAndTree()
{
    load("gui-full.xml");
    showPage("tshRouters");
    TStringGrid* lRouters = grid("sgRouters");
    lRouters->setFocus();
    lRouters->setRow(1);
    QString lQuestion;
    whenOpen([&](QWidget* pBox) {
        lQuestion = textOf(pBox);
        answer(pBox, QMessageBox::Yes);
    });
    QTest::keyClick(lRouters, Qt::Key_Delete);
    QCOMPARE(lQuestion, QStringLiteral("Remove router \"R1\" ?"));
    QCOMPARE(lRouters->rowCount(), 2);

    for (const Qt::Key lKey : {Qt::Key_Return, Qt::Key_F2}) {
        QString lName;
        whenOpen([&](QWidget* pDialog) {
            lName = child<TLabeledEdit>(pDialog, "ledtName")->text();
            static_cast<QDialog*>(pDialog)->reject();
        });
        QTest::keyClick(lRouters, lKey);
        QCOMPARE(lName, QStringLiteral("R2"));
    }
    QString lInserted = QStringLiteral("not opened");
    whenOpen([&](QWidget* pDialog) {
        lInserted = child<TLabeledEdit>(pDialog, "ledtName")->text();
        static_cast<QDialog*>(pDialog)->reject();
    });
    QTest::keyClick(lRouters, Qt::Key_Insert);
    QCOMPARE(lInserted, QString());

    load("gui-workspaces.xml", [](QWidget* pBox) { answer(pBox, QMessageBox::No); });
    auto* lTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
    lTree->setFocus();
    lTree->setCurrentIndex(findNode(lTree->model(), QStringLiteral("Other")));
    whenOpen([](QWidget* pDialog) {
        auto* lInput = qobject_cast<QInputDialog*>(pDialog);
        QVERIFY(lInput);
        QCOMPARE(lInput->textValue(), QStringLiteral("Other"));
        lInput->setTextValue(QStringLiteral("Renamed"));
        lInput->accept();
    });
    QTest::keyClick(lTree, Qt::Key_F2);
    QCOMPARE(lTree->currentIndex().data().toString(), QStringLiteral("Renamed"));
}

// In the New Entry picker Down goes from the filter into the list, and Enter
// takes the one service the filter leaves.
void tst_workbench::newEntryPickerKeys()
{
    load("gui-workspaces.xml");
    auto* lTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
    lTree->setCurrentIndex(findNode(lTree->model(), QStringLiteral("Other")));
    bool lDownMovedIn = false;
    whenOpen([&](QWidget* pPicker) {
        auto* lFilter = child<QLineEdit>(pPicker, "edtFilter");
        auto* lList = child<QTreeView>(pPicker, "lvServices");
        QTest::keyClick(lFilter, Qt::Key_Down);
        // The dialog's own focus child: the window may not be active yet on a busy machine.
        lDownMovedIn = pPicker->focusWidget() == lList && lList->currentIndex().row() == 0;
        lFilter->setFocus();
        QTest::keyClicks(lFilter, QStringLiteral("qas"));
        QTest::keyClick(lFilter, Qt::Key_Return);
    });
    clickEnabled("bbtWorkspace_NewEntry");
    QVERIFY(lDownMovedIn);
    QCOMPARE(lTree->currentIndex().data().toString(), QStringLiteral("QAS Quality"));
    QCOMPARE(lTree->currentIndex().parent().data().toString(), QStringLiteral("Other"));
}

// A router given the UUID of another makes a duplicate: the save asks, No
// writes nothing and lists the findings; Yes saves.
void tst_workbench::saveThatAddsErrorsAsks()
{
    load("gui-full.xml");
    const QByteArray lLoaded = readFile(FFile);
    showPage("tshRouters");
    grid("sgRouters")->setRow(2);
    whenOpen([](QWidget* pDialog) {
        retype(child<TLabeledEdit>(pDialog, "ledtUUID")->edit(), QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
        QTest::mouseClick(child<QPushButton>(pDialog, "bbtOk"), Qt::LeftButton);
    });
    clickEnabled("bbtRoutersEdit");

    QString lQuestion;
    whenOpen([&](QWidget* pBox) {
        lQuestion = textOf(pBox);
        answer(pBox, QMessageBox::No);
    });
    trigger("actSave");
    QVERIFY2(lQuestion.startsWith(QStringLiteral("This save adds 1 errors (first: ")), qPrintable(lQuestion));
    QVERIFY2(lQuestion.endsWith(QStringLiteral("). Save anyway ?")), qPrintable(lQuestion));
    QCOMPARE(readFile(FFile), lLoaded);
    QCOMPARE(currentPage(), QStringLiteral("tshTools"));
    QVERIFY(child<TStringGrid>(FWindow.get(), "sgFindings")->rowCount() > 1);

    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    trigger("actSave");
    QVERIFY(readFile(FFile) != lLoaded);
    QVERIFY(!FWindow->windowTitle().startsWith(u'*'));
    // What is saved is the new measure: the next save asks no more.
    trigger("actSave");
}

QTEST_MAIN(tst_workbench)
#include "tst_workbench.moc"
