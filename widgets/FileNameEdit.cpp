#include "widgets/FileNameEdit.h"
#include "widgets/Guarded.h"

#include "widgets/Icons.h"
#include "widgets/Named.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFileNameEdit::TFileNameEdit(QWidget* parent)
    : QWidget(parent), FEdit(makeNamed<QLineEdit>(this, "edit")), FButton(makeNamed<QToolButton>(this, "browse"))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    FEdit->setReadOnly(true);
    FButton->setIcon(Icons::chooseFile());
    FButton->setToolTip(tr("Choose file"));
    FButton->setAccessibleName(tr("Choose file"));
    setFocusProxy(FEdit);
    connectGuarded(FButton, &QToolButton::clicked, this, &TFileNameEdit::browse);
}

QString TFileNameEdit::text() const { return FEdit->text(); }

void TFileNameEdit::setText(const QString& text) { FEdit->setText(text); }

namespace {

// The filter matches with "*" as well, but the user is shown the familiar
// "*.*". Qt's own dialog keeps its patterns apart from the text of its filter
// list, so only the text changes.
void showFilterAs(QFileDialog& dialog, const QString& caption)
{
    if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); combo && combo->count() == 1)
        combo->setItemText(0, caption);
}

} // namespace

void TFileNameEdit::browse()
{
    // Qt's own dialog rather than the desktop's: it behaves the same on every
    // platform. The filter also holds "*" because "*.*" alone would skip names
    // without a dot, such as the box's own initial text.
    QFileDialog dialog(this, tr("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Any name can be confirmed; what a name of no existing file means is the
    // handler's decision.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(tr("All files (*.* *)"));
    showFilterAs(dialog, tr("All files (*.*)"));
    // Nothing is preselected: the dialog only starts in the folder.
    if (!FLastFolder.isEmpty()) {
        dialog.setDirectory(FLastFolder);
    } else if (const QFileInfo current(text()); current.isFile()) {
        dialog.setDirectory(current.absolutePath());
    }

    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        choose(dialog.selectedFiles().constFirst());
        return;
    }
    QString name = text();
    bool action = false;
    emit afterDialog(this, name, action);
}

void TFileNameEdit::choose(const QString& pName)
{
    if (const QDir folder = QFileInfo(pName).absoluteDir(); folder.exists())
        FLastFolder = folder.absolutePath();
    QString name = pName;
    bool action = true;
    emit afterDialog(this, name, action);
    if (action)
        setText(name);
}
