// A file-name box: a read-only text field with a browse button. The button
// opens a file-open dialog with the one filter "All files (*.*)"; when the
// dialog closes, afterDialog is raised with the chosen name and true if the
// user confirmed, or with the box's current text and false if they
// cancelled. The handler may change both; afterwards the box shows the name if
// the action is still true and keeps its text otherwise.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class TFileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit TFileNameEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    QLineEdit* edit() const { return FEdit; }
    QToolButton* button() const { return FButton; }

    // Opens the dialog as the browse button does. It starts in the folder of
    // the name last chosen in this run; before the first choice, in the
    // folder of the file the box names, if any.
    void browse();

    // Acts as if the user had chosen pName in the dialog and confirmed: for a
    // file named on the command line or dropped on the window.
    void choose(const QString& pName);

signals:
    void afterDialog(TFileNameEdit* sender, QString& AName, bool& AAction);

private:
    QLineEdit* FEdit;
    QToolButton* FButton;
    QString FLastFolder; // the folder of the name last chosen, empty before
};
