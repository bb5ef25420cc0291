// The services window: its 48 columns and their text forms, the type filter,
// and that the caller's landscape is only lent.
#include "app/StringGrid.h"
#include "services/ColOrder.h"
#include "services/uServices.h"
#include "tst_editors_modal.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

// clang-format off
const QStringList kHeaders = {
    "Memo",      "Canvas App Type", "Cencoding",  "Client",      "Client Type", "C Locale",  "Cmd",         "Cmd Type",
    "Con ID",    "dcpg",            "Def",        "Description", "Encoding",    "Expert",    "GUI Param",   "Host Spec",
    "Language",  "Link",            "Mnemonic",   "Mode",        "MS ID",       "Name",      "Parameters",  "Protocol",
    "Reuse",     "RFC ID",          "Router ID",  "Sap Cpg",     "SapGUI ID",   "Shortcut",  "Server",      "SLC",
    "SNC Name",  "SNC No Sso",      "SNC Op",     "SSO 2",       "System ID",   "Trace",     "Transaction", "Type",
    "uncoff",    "URL",             "User",       "UUID",        "Wan",         "Win Max",   "Work dir",    "WP"};
// clang-format on

// Every field present, with text forms worth checking.
tyService FullService()
{
    tyService s;
    s.Memo = "memo text", s.hasMemo = true;
    s.CanvasAppType = catBrowserURL, s.hasCanvasAppType = true;
    s.Client = 100, s.hasClient = true;
    s.Expert = true, s.hasExpert = true;
    s.Reuse = false, s.hasReuse = true;
    s.Mode = 2, s.hasMode = true;
    s.Name = "Full SAPGUI", s.hasName = true;
    s.SNCop = -1, s.hasSNCop = true;
    s.Trace = -7, s.hasTrace = true;
    s.ServiceType = stSAPGUI, s.hasServiceType = true;
    s.UUID = "0a1b2c3d-0000-4000-8000-00000000abcd", s.hasUUID = true;
    s.WorkDir = "C:\\Work dir", s.hasWorkDir = true;
    s.WP = true, s.hasWP = true;
    return s;
}

// A Portal service whose type was not read from the file.
tyService PortalWithoutFlag()
{
    tyService s;
    s.Name = "Portal without type flag", s.hasName = true;
    s.ServiceType = stPortal;
    return s;
}

// Values in every kind of field, but no presence flag set.
tyService AbsentFields()
{
    tyService s;
    s.Memo = "hidden";
    s.Client = 5;
    s.Mode = 1;
    s.Expert = true;
    s.SNCop = 3;
    s.UUID = "hidden";
    return s;
}

tyLandscape SampleLandscape()
{
    tyLandscape landscape;
    landscape.Services = {FullService(), PortalWithoutFlag(), AbsentFields()};
    return landscape;
}

TStringGrid* Grid(QWidget* pWindow)
{
    return pWindow->findChild<TStringGrid*>(QStringLiteral("sgServices"));
}

QStringList RowTexts(TStringGrid* pGrid, int pRow)
{
    QStringList texts;
    for (int col = 0; col < pGrid->colCount(); ++col)
        texts << pGrid->cell(col, pRow);
    return texts;
}

QStringList ListedNames(TStringGrid* pGrid)
{
    QStringList names;
    for (int row = 1; row < pGrid->rowCount(); ++row)
        names << pGrid->cell(21, row);
    return names;
}

void ChooseType(QWidget* pWindow, const QString& pType)
{
    auto* types = pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
    QVERIFY(types->findText(pType) >= 0);
    types->setCurrentIndex(types->findText(pType));
}

void CloseWindow(QWidget* pWindow)
{
    QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("bbtCancel")), Qt::LeftButton);
}

} // namespace

class tst_Services : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath())); }
    void cleanup() { init(); }

    void showsEveryServiceInTextForm();
    void filterByType_data();
    void filterByType();
    void noServicesLeaveHeaderRowOnly();
    void callersLandscapeIsOnlyLent();
};

void tst_Services::showsEveryServiceInTextForm()
{
    tyLandscape landscape = SampleLandscape();
    modal::whenOpen([](QWidget* pWindow) {
        QCOMPARE(pWindow->windowTitle(), QStringLiteral("Services"));
        auto* types = pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
        QCOMPARE(types->count(), 15);
        QCOMPARE(types->currentText(), QStringLiteral("*ALL*"));

        TStringGrid* grid = Grid(pWindow);
        QCOMPARE(grid->colCount(), 48);
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->fixedRows(), 1);
        QCOMPARE(RowTexts(grid, 0), kHeaders);

        const QStringList full = RowTexts(grid, 1);
        const QList<QPair<int, QString>> expected = {{0, "memo text"},
                                                     {1, "BrowserURL"},
                                                     {3, "100"},
                                                     {13, "True/Yes"},
                                                     {19, "2"},
                                                     {21, "Full SAPGUI"},
                                                     {24, "False/No"},
                                                     {34, "-1"},
                                                     {37, "-7"},
                                                     {39, "SAPGUI"},
                                                     {43, "0a1b2c3d-0000-4000-8000-00000000abcd"},
                                                     {46, "C:\\Work dir"},
                                                     {47, "True/Yes"},
                                                     {2, ""}};
        for (const auto& [col, text] : expected)
            QVERIFY2(full[col] == text, qPrintable(kHeaders[col] + ": " + full[col]));

        QCOMPARE(grid->cell(39, 2), QString()); // its type flag is false
        QCOMPARE(RowTexts(grid, 3), QStringList(48, QString()));

        // Every column fits its widest text, the header included.
        const QFontMetrics metrics(pWindow->font());
        for (int col = 0; col < 48; ++col)
            QVERIFY(grid->colWidth(col) >= metrics.horizontalAdvance(kHeaders[col]) + 8);
        QVERIFY(grid->colWidth(21) >=
                metrics.horizontalAdvance(QStringLiteral("Portal without type flag")) + 8);

        // The command buttons and the check box change nothing.
        for (const char* name :
             {"bbtServicessInsert", "bbtServicessEdit", "bbtServicessRemove", "bbtServicessCopy"})
            QTest::mouseClick(pWindow->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        QTest::mouseClick(pWindow->findChild<QCheckBox*>(QStringLiteral("chkShowServicesUUID")),
                          Qt::LeftButton);
        QVERIFY(pWindow->isVisible());
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->cell(43, 1), QStringLiteral("0a1b2c3d-0000-4000-8000-00000000abcd"));
        QVERIFY(grid->colWidth(43) > 0);
        CloseWindow(pWindow);
    });
    QCOMPARE(ManageServices(landscape), false);
}

void tst_Services::filterByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << "*ALL*" << QStringList{"Full SAPGUI", "Portal without type flag", ""};
    QTest::newRow("one type") << "SAPGUI" << QStringList{"Full SAPGUI"};
    QTest::newRow("type flag false") << "Portal" << QStringList{"Portal without type flag"};
    QTest::newRow("default type, no flag") << "NWBC" << QStringList{""};
    QTest::newRow("no such service") << "FIORI" << QStringList{};
}

void tst_Services::filterByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, names);
    tyLandscape landscape = SampleLandscape();
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        QAbstractItemModelTester tester(grid->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::vector<int> widths;
        for (int col = 0; col < 48; ++col)
            widths.push_back(grid->colWidth(col));

        ChooseType(pWindow, QStringLiteral("SAPGUI")); // a different list first
        ChooseType(pWindow, type);
        QCOMPARE(ListedNames(grid), names);
        QCOMPARE(RowTexts(grid, 0), kHeaders);
        if (names.isEmpty()) {
            // The headers are an ordinary row, and the widths of the last
            // list stay.
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->fixedRows(), 0);
            ChooseType(pWindow, QStringLiteral("SAPGUI"));
            const int nameWidth = grid->colWidth(21);
            ChooseType(pWindow, type);
            QCOMPARE(grid->colWidth(21), nameWidth);
            QVERIFY(grid->colWidth(21) != widths[21]);
        }
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_Services::noServicesLeaveHeaderRowOnly()
{
    tyLandscape landscape;
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        for (const QString& type : {QStringLiteral("*ALL*"), QStringLiteral("SAPGUI")}) {
            ChooseType(pWindow, type);
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->fixedRows(), 0);
            QCOMPARE(RowTexts(grid, 0), kHeaders);
        }
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_Services::callersLandscapeIsOnlyLent()
{
    tyLandscape landscape = SampleLandscape();
    // Closed by the window's close box this time.
    modal::whenOpen([](QWidget* pWindow) {
        ChooseType(pWindow, QStringLiteral("Portal"));
        pWindow->close();
    });
    QCOMPARE(ManageServices(landscape), false);
    QCOMPARE(landscape.Services.size(), std::size_t(3));
    QCOMPARE(landscape.Services[0].Name, std::string("Full SAPGUI"));
    QCOMPARE(landscape.Services[1].ServiceType, stPortal);
    QVERIFY(!landscape.Services[1].hasServiceType);
    QCOMPARE(landscape.Services[2].Memo, std::string("hidden"));
    QVERIFY(!landscape.Services[2].hasMemo);
}

QTEST_MAIN(tst_Services)
#include "tst_services.moc"
