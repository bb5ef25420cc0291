/*
 * Builds the main window's pages as plain widgets and hands back structs of pointers to the
 * controls, which stay owned by their Qt parents. Each builder creates the controls, gives them
 * their object names, and arranges them in layouts installed on the page. The repository builder
 * works out the names of its Export and Import buttons from the grid's name. The workspace builder
 * shows a fixed sample tree until a landscape replaces the model. Every builder creates new
 * widgets on each call, so each is meant to run once per page.
 */
#include "app/MainPages.h"

#include "widgets/Icons.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Named.h"
#include "widgets/StringGrid.h"
#include "app/WorkspaceTreeView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Edge length in pixels of the square icon buttons on the repository pages.
constexpr int CommandButtonSize = 30;
// Spacing shared by the repository pages' button strip and the workspace page's button column.
constexpr int ButtonGap = 4;

// An icon-only command button: the tooltip and the accessible name say what
// it does, for mouse users and screen readers alike.
QPushButton* makeCommandButton(QWidget* parent, const char* name, const QIcon& icon, const QString& what)
{
    // A 30 px square around a 20 px icon leaves room for the button frame.
    auto* button = makeNamed<QPushButton>(parent, name);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(CommandButtonSize, CommandButtonSize);
    button->setToolTip(what);
    button->setAccessibleName(what);
    return button;
}

// Each node is read-only and cannot be dragged or dropped on, so the sample tree cannot be
// changed.
QStandardItem* addNode(QStandardItem* parent, const QString& text, const QIcon& icon)
{
    auto* node = new QStandardItem(icon, text);
    node->setEditable(false);
    node->setDragEnabled(false);
    node->setDropEnabled(false);
    parent->appendRow(node);
    return node;
}

// The tree shown before any landscape is loaded: a sample that belongs to
// the window's design, replaced by the file's own trees on the first load.
void showSampleWorkspace(QTreeView* tree)
{
    // The model is parented to the tree, so Qt deletes it together with the tree.
    auto* model = new QStandardItemModel(tree);
    QStandardItem* root = addNode(model->invisibleRootItem(), QStringLiteral("Default Workspace TEST 3"),
                                  Icons::workspace());
    QStandardItem* nwbc = addNode(root, QStringLiteral("NetWeaver Business Client"), Icons::folder());
    addNode(nwbc, QStringLiteral("Item 1"), Icons::item());
    addNode(nwbc, QStringLiteral("Item 2"), Icons::item());
    QStandardItem* abap = addNode(root, QStringLiteral("Web AS ABAP"), Icons::folder());
    addNode(abap, QStringLiteral("Item 3"), Icons::item());
    addNode(abap, QStringLiteral("Item 4"), Icons::item());
    QStandardItem* webdynpro = addNode(root, QStringLiteral("Webdynpro"), Icons::folder());
    addNode(webdynpro, QStringLiteral("Item 5"), Icons::item());
    // Expanded so that every sample node is visible from the start.
    tree->setModel(model);
    tree->expandAll();
}

} // namespace

TRepositoryPage makeRepositoryPage(QWidget* parent, const TRepositoryNames& names)
{
    TRepositoryPage page;
    page.Page = makeNamed<QWidget>(parent, names.Page);
    page.Grid = makeNamed<TStringGrid>(page.Page, names.Grid);
    page.Grid->setColCount(names.ColCount);
    // A single row only, which record rows follow once data is loaded; record rows start at 1.
    page.Grid->setRowCount(1);
    page.Grid->setMultiSelect(names.MultiSelect);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(ButtonGap);
    page.Insert = makeCommandButton(page.Page, names.Insert, Icons::insert(), QObject::tr("Insert"));
    page.Edit = makeCommandButton(page.Page, names.Edit, Icons::edit(), QObject::tr("Edit"));
    page.Remove = makeCommandButton(page.Page, names.Remove, Icons::remove(), QObject::tr("Remove"));
    strip->addWidget(page.Insert);
    strip->addWidget(page.Edit);
    strip->addWidget(page.Remove);
    // A page whose names have no Copy entry keeps Copy null.
    if (names.Copy) {
        page.Copy = makeCommandButton(page.Page, names.Copy, Icons::copy(), QObject::tr("Copy"));
        strip->addWidget(page.Copy);
    }
    strip->addStretch(1);
    // "sgRouters" gives "bbtRoutersExport" and "bbtRoutersImport".
    const QByteArray repository = QByteArray(names.Grid).mid(2);
    // The temporary QByteArray lives until the end of the full expression, so its constData stays
    // valid during the call.
    page.Export = makeNamed<QPushButton>(page.Page, QByteArray("bbt" + repository + "Export").constData(),
                                         QObject::tr("Export..."));
    page.Export->setToolTip(QObject::tr("Write the records of this page to a CSV file"));
    page.Import = makeNamed<QPushButton>(page.Page, QByteArray("bbt" + repository + "Import").constData(),
                                         QObject::tr("Import..."));
    page.Import->setToolTip(QObject::tr("Read records from a CSV file into this page"));
    strip->addWidget(page.Export);
    strip->addWidget(page.Import);

    // Constructing the layout with the page as parent installs it on the page.
    auto* layout = new QVBoxLayout(page.Page);
    layout->setContentsMargins(4, 4, 4, 4);
    // Stretch 1 lets the grid take all the height the strip leaves free.
    layout->addWidget(page.Grid, 1);
    layout->addLayout(strip);
    return page;
}

TWorkspacesPage makeWorkspacesPage(QWidget* parent)
{
    TWorkspacesPage page;
    page.Page = makeNamed<QWidget>(parent, "tshWorkspaces");
    auto* filterLabel = makeNamed<QLabel>(page.Page, "lblWorkspacesFilter", QObject::tr("Filter"));
    page.Filter = makeNamed<QLineEdit>(page.Page, "edtWorkspacesFilter");
    page.Filter->setClearButtonEnabled(true);
    // The label is tied to the filter box, so it stands for that box.
    filterLabel->setBuddy(page.Filter);
    page.Tree = makeNamed<TWorkspaceTreeView>(page.Page, "tvWorkspaces");
    // The sample stays in the tree until a landscape sets the tree's own model.
    showSampleWorkspace(page.Tree);

    auto* column = new QVBoxLayout;
    column->setSpacing(ButtonGap);
    const auto add = [&](const char* name, const QString& caption) {
        auto* button = makeNamed<QPushButton>(page.Page, name, caption);
        // A fixed width keeps the buttons in the column equally wide.
        button->setFixedWidth(130);
        column->addWidget(button);
        return button;
    };
    page.NewWorkplace = add("bbtWorkspace_NewWorkplace", QObject::tr("New Workplace"));
    page.NewFolder = add("bbtWorkspace_NewFolder", QObject::tr("New Folder"));
    page.NewEntry = add("bbtWorkspace_NewEntry", QObject::tr("New Entry..."));
    page.Rename = add("bbtWorkspace_Rename", QObject::tr("Rename"));
    page.Delete = add("bbtWorkspace_Delete", QObject::tr("Delete"));
    // The stretch pushes the Services button to the bottom of the column, apart from the tree
    // commands above it.
    column->addStretch(1);
    page.Services = add("bbtWorkspace_Services", QObject::tr("Services ..."));

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(page.Filter, 1);
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addLayout(filterRow);
    treeColumn->addWidget(page.Tree, 1);
    auto* layout = new QHBoxLayout(page.Page);
    layout->setContentsMargins(4, 4, 4, 4);
    // The tree column gets stretch 1 and so takes all spare width; the button column keeps its
    // fixed width.
    layout->addLayout(treeColumn, 1);
    layout->addLayout(column);
    return page;
}

THeaderPage makeHeaderPage(QWidget* parent)
{
    THeaderPage page;
    page.Page = makeNamed<QWidget>(parent, "tshSAPuiLandscape");
    auto* layout = new QVBoxLayout(page.Page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    const auto add = [&](const char* name, const QString& caption) {
        auto* box = makeNamed<TLabeledEdit>(page.Page, name, caption);
        layout->addWidget(box);
        return box;
    };
    page.Generator = add("ledtGenerator", QObject::tr("Generator"));
    page.Localization = add("ledtLocalization", QObject::tr("Localization"));
    page.Origin = add("ledtOrigin", QObject::tr("Origin"));
    page.Updated = add("ledtUpdated", QObject::tr("Updated"));
    page.Version = add("ledtVersion", QObject::tr("Version"));
    // Only the Version box is limited to digits.
    page.Version->setDigitsOnly(true);
    layout->addStretch(1);
    return page;
}

// Unlike the other builders, this one fills a page the caller has already made; the page must not
// have a layout yet, because Qt will not install a second one.
TToolsPage makeToolsPage(QWidget* page)
{
    TToolsPage tools;
    tools.Verify = makeNamed<QPushButton>(page, "BitBtn1", QObject::tr("Verify unicity of UUID"));
    tools.ImportIni = makeNamed<QPushButton>(page, "bbtImportSapLogon", QObject::tr("Import saplogon.ini..."));
    tools.ExportIni = makeNamed<QPushButton>(page, "bbtExportSapLogon", QObject::tr("Export to saplogon.ini..."));
    tools.Compare = makeNamed<QPushButton>(page, "bbtCompare", QObject::tr("Compare with..."));
    tools.Compare->setToolTip(QObject::tr("Show the differences between this landscape and another file"));
    tools.Summary = makeNamed<QLabel>(page, "lblVerifySummary");
    tools.Outdated = makeNamed<QLabel>(page, "lblVerifyOutdated");
    tools.Findings = makeNamed<TStringGrid>(page, "sgFindings");
    // Four columns for the findings, with one row before the findings are filled in.
    tools.Findings->setColCount(4);
    tools.Findings->setRowCount(1);
    // The last column takes the grid's remaining width.
    tools.Findings->horizontalHeader()->setStretchLastSection(true);
    // The Outdated label is bold, so the mark stands out beside the summary.
    QFont bold = tools.Outdated->font();
    bold.setBold(true);
    tools.Outdated->setFont(bold);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(tools.Verify);
    buttonRow->addWidget(tools.ImportIni);
    buttonRow->addWidget(tools.ExportIni);
    buttonRow->addWidget(tools.Compare);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(tools.Summary);
    summaryRow->addSpacing(12);
    summaryRow->addWidget(tools.Outdated);
    summaryRow->addStretch(1);
    layout->addLayout(summaryRow);
    layout->addWidget(tools.Findings, 1);
    return tools;
}
