// Builders of the main window's pages. Each makes the page's controls with
// their names (objectName) and arrangement and hands them back, so that the
// window can keep them as members and connect their events.
#pragma once

class QLineEdit;
class QLabel;
class QPushButton;
class TWorkspaceTreeView;
class QWidget;
class TLabeledEdit;
class TStringGrid;

// A repository page: the grid fills the page, the command buttons sit in a
// strip along the bottom edge (insert, edit, remove, copy), icons only, then
// "Export..." and "Import..." at the right end.
struct TRepositoryNames {
    const char* Page;
    const char* Grid;
    const char* Insert;
    const char* Edit;
    const char* Remove;
    const char* Copy; // nullptr: the page has no copy button
    int ColCount;
    bool MultiSelect;
};

struct TRepositoryPage {
    QWidget* Page = nullptr;
    TStringGrid* Grid = nullptr;
    QPushButton* Insert = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Remove = nullptr;
    QPushButton* Copy = nullptr;
    QPushButton* Export = nullptr; // "Export..." and "Import..." of the page's records as CSV
    QPushButton* Import = nullptr;
};

TRepositoryPage makeRepositoryPage(QWidget* parent, const TRepositoryNames& names);

// "Workspaces && Services": the filter box above the tree, which shows the
// sample tree until a landscape is loaded, and the button column.
struct TWorkspacesPage {
    QWidget* Page = nullptr;
    QLineEdit* Filter = nullptr;
    TWorkspaceTreeView* Tree = nullptr;
    QPushButton* NewWorkplace = nullptr;
    QPushButton* NewFolder = nullptr;
    QPushButton* NewEntry = nullptr;
    QPushButton* Rename = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Services = nullptr;
};

TWorkspacesPage makeWorkspacesPage(QWidget* parent);

// "SAP UI Landscape": the five header boxes, one above the other.
struct THeaderPage {
    QWidget* Page = nullptr;
    TLabeledEdit* Generator = nullptr;
    TLabeledEdit* Localization = nullptr;
    TLabeledEdit* Origin = nullptr;
    TLabeledEdit* Updated = nullptr;
    TLabeledEdit* Version = nullptr;
};

THeaderPage makeHeaderPage(QWidget* parent);

// "Tools": the verify button at the top left, below it the line that sums
// up the last verification with the mark of a landscape changed since, and
// the grid of findings filling the rest.
struct TToolsPage {
    QPushButton* Verify = nullptr;
    QPushButton* ImportIni = nullptr;
    QPushButton* ExportIni = nullptr;
    QPushButton* Compare = nullptr; // "Compare with..."
    QLabel* Summary = nullptr;
    QLabel* Outdated = nullptr;
    TStringGrid* Findings = nullptr;
};

TToolsPage makeToolsPage(QWidget* page);
