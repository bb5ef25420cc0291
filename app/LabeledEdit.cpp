/*
 * Stacks a caption above a line edit and passes the edit's text, change signal, digit filter,
 * length limit and tooltip through the wrapper. The label is the edit's buddy, and focus given to
 * the widget goes to the edit.
 */
#include "app/LabeledEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TLabeledEdit::TLabeledEdit(const QString& caption, QWidget* parent)
    : QWidget(parent), FLabel(new QLabel(caption, this)), FEdit(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FLabel);
    layout->addWidget(FEdit);
    FLabel->setBuddy(FEdit);
    setFocusProxy(FEdit);
    connect(FEdit, &QLineEdit::textChanged, this, &TLabeledEdit::textChanged);
}

QString TLabeledEdit::text() const { return FEdit->text(); }

void TLabeledEdit::setText(const QString& text) { FEdit->setText(text); }

void TLabeledEdit::setCaptionItalic(bool italic)
{
    QFont font = FLabel->font();
    font.setItalic(italic);
    FLabel->setFont(font);
}

void TLabeledEdit::setDigitsOnly(bool digitsOnly)
{
    // Accepts only ASCII digits or empty text. The validator is parented to the edit, so it is
    // deleted along with it.
    if (digitsOnly)
        FEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdit));
    else
        FEdit->setValidator(nullptr);
}

void TLabeledEdit::setMaxLength(int maxLength) { FEdit->setMaxLength(maxLength); }

void TLabeledEdit::setHint(const QString& hint)
{
    FEdit->setToolTip(hint);
    FLabel->setToolTip(hint);
}
