#include "widgets/LabeledEdit.h"
#include "widgets/Guarded.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

TLabeledEdit::TLabeledEdit(const QString& caption, QWidget* parent)
    : QWidget(parent), FMaxLength(0), FLabel(new QLabel(caption, this)), FEdit(new QLineEdit(this))
{
    FMaxLength = FEdit->maxLength();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FLabel);
    layout->addWidget(FEdit);
    FLabel->setBuddy(FEdit);
    setFocusProxy(FEdit);
    connectGuarded(FEdit, &QLineEdit::textChanged, this, &TLabeledEdit::textChanged);
    connectGuarded(FEdit, &QLineEdit::textEdited, this, &TLabeledEdit::fitLengthLimit);
}

QString TLabeledEdit::text() const { return FEdit->text(); }

void TLabeledEdit::setText(const QString& text)
{
    // QLineEdit cuts a text to its limit; lift the limit to the text first.
    FEdit->setMaxLength(static_cast<int>(std::max<qsizetype>(FMaxLength, text.size())));
    FEdit->setText(text);
}

void TLabeledEdit::fitLengthLimit()
{
    // Typing may not lengthen the text beyond the limit or beyond what it
    // already is; each shortening brings the limit back towards its value.
    FEdit->setMaxLength(static_cast<int>(std::max<qsizetype>(FMaxLength, FEdit->text().size())));
}

void TLabeledEdit::setCaptionItalic(bool italic)
{
    QFont font = FLabel->font();
    font.setItalic(italic);
    FLabel->setFont(font);
}

void TLabeledEdit::setDigitsOnly(bool digitsOnly)
{
    if (digitsOnly)
        FEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdit));
    else
        FEdit->setValidator(nullptr);
}

void TLabeledEdit::setMaxLength(int maxLength)
{
    FMaxLength = maxLength;
    fitLengthLimit();
}

void TLabeledEdit::setHint(const QString& hint)
{
    FEdit->setToolTip(hint);
    FLabel->setToolTip(hint);
}
