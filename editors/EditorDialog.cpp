/*
 * Builds the frame that every record editor shares. The constructor stacks the field column
 * FFields, the reason label and the button row into one vertical layout that is fixed to its size
 * hint. The add methods append fields, pickers or whole rows to that column. Each field that the
 * OK rule tests connects its textChanged to ValueChanged, which asks the subclass's CheckOk and
 * then sets both the OK button and the reason label from that one result. OK stays disabled until
 * ValueChanged first runs.
 */
#include "editors/EditorDialog.h"

#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Named.h"
#include "editors/Picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int cFieldWidth = 380;

} // namespace

// A child widget given as parent is replaced by its top-level window. CustomizeWindowHint limits
// the title bar to the hints listed here plus pTitleButtons.
TEditorDialog::TEditorDialog(QWidget* pParent, const QString& pCaption, Qt::WindowFlags pTitleButtons)
    : QDialog(pParent ? pParent->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | pTitleButtons)
{
    setWindowTitle(pCaption);
    auto* lLayout = new QVBoxLayout(this);
    // With a fixed size constraint the user cannot resize the dialog; it takes the size its
    // contents ask for.
    lLayout->setSizeConstraint(QLayout::SetFixedSize);
    FFields = new QVBoxLayout;
    FFields->setSpacing(8);
    // This zero-height widget fixes the column's width at cFieldWidth, so each stacked field gets
    // at least 380 pixels.
    auto* lWidth = new QWidget(this); // holds the fields' width
    lWidth->setFixedSize(cFieldWidth, 0);
    FFields->addWidget(lWidth);
    lLayout->addLayout(FFields);
    lLayout->addSpacing(8);
    lblWhyNotOk = makeNamed<QLabel>(this, "lblWhyNotOk");
    lblWhyNotOk->setWordWrap(true);
    // Reserving one text line keeps a one-line reason from changing the dialog's height when it
    // appears or clears.
    lblWhyNotOk->setMinimumHeight(lblWhyNotOk->fontMetrics().height());
    lblWhyNotOk->setMaximumWidth(cFieldWidth);
    lLayout->addWidget(lblWhyNotOk);
    buildButtonRow(lLayout);
}

void TEditorDialog::buildButtonRow(QVBoxLayout* pLayout)
{
    auto* pnlBottom = makeNamed<QWidget>(this, "pnlBottom");
    auto* lRow = new QHBoxLayout(pnlBottom);
    lRow->setContentsMargins(0, 0, 0, 0);
    lRow->setSpacing(0);
    lRow->addStretch();
    bbtOk = makeNamed<QPushButton>(pnlBottom, "bbtOk", tr("OK"));
    bbtOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Enter triggers OK as the default button, but only once ValueChanged has enabled it.
    bbtOk->setDefault(true);
    bbtOk->setEnabled(false);
    // The row's spacing is 0, so this 8-pixel widget alone sets the gap between OK and Cancel.
    auto* Panel1 = makeNamed<QWidget>(pnlBottom, "Panel1");
    Panel1->setFixedWidth(8);
    bbtCancel = makeNamed<QPushButton>(pnlBottom, "bbtCancel", tr("Cancel"));
    bbtCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    lRow->addWidget(bbtOk);
    lRow->addWidget(Panel1);
    lRow->addWidget(bbtCancel);
    pLayout->addWidget(pnlBottom);
    // OK accepts and Cancel rejects; RunEditor reads that result from exec.
    connectGuarded(bbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(bbtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TLabeledEdit* TEditorDialog::makeField(const char* pName, const QString& pCaption, bool pOkRule, const QString& pHint)
{
    auto* lField = makeNamed<TLabeledEdit>(this, pName, pCaption);
    // An italic caption marks a field that the OK rule does not test.
    lField->setCaptionItalic(!pOkRule);
    if (!pHint.isEmpty())
        lField->setHint(pHint);
    if (pOkRule)
        connectGuarded(lField, &TLabeledEdit::textChanged, this, &TEditorDialog::ValueChanged);
    return lField;
}

TLabeledEdit* TEditorDialog::addField(const char* pName, const QString& pCaption, bool pOkRule, const QString& pHint)
{
    TLabeledEdit* lField = makeField(pName, pCaption, pOkRule, pHint);
    FFields->addWidget(lField);
    return lField;
}

void TEditorDialog::addRow(QWidget* pRow) { FFields->addWidget(pRow); }

TLabeledEdit* TEditorDialog::addFieldWithButton(const char* pName, const QString& pCaption, const QString& pHint,
                                                const char* pButtonName, const QIcon& pIcon,
                                                const QString& pButtonText, QPushButton*& pButton)
{
    TLabeledEdit* lField = addField(pName, pCaption, true, pHint);
    pButton = makeNamed<QPushButton>(this, pButtonName);
    pButton->setIcon(pIcon);
    pButton->setToolTip(pButtonText);
    pButton->setAccessibleName(pButtonText);
    pButton->setAutoDefault(false);
    // The button is as tall as the edit's size hint and 4 pixels wider.
    pButton->setFixedSize(lField->edit()->sizeHint().height() + 4, lField->edit()->sizeHint().height());
    auto* lRow = new QHBoxLayout;
    lRow->setSpacing(4);
    // addField has already put the field into the column; it is moved into a row so the field and
    // the button share one line, with the stretch of 1 giving the field all spare width.
    FFields->removeWidget(lField);
    lRow->addWidget(lField, 1);
    lRow->addWidget(pButton, 0, Qt::AlignBottom);
    FFields->addLayout(lRow);
    return lField;
}

TPicker* TEditorDialog::addPicker(const char* pLabelName, const QString& pCaption, const char* pPickerName)
{
    auto* lLabel = makeNamed<QLabel>(this, pLabelName, pCaption);
    QFont lFont = lLabel->font();
    lFont.setItalic(true);
    lLabel->setFont(lFont);
    auto* lPicker = makeNamed<TPicker>(this, pPickerName);
    // As the picker's buddy, the label's mnemonic moves focus to the picker.
    lLabel->setBuddy(lPicker);
    auto* lColumn = new QVBoxLayout;
    lColumn->setSpacing(2);
    lColumn->addWidget(lLabel);
    lColumn->addWidget(lPicker);
    FFields->addLayout(lColumn);
    return lPicker;
}

void TEditorDialog::setTabChain(const QList<QWidget*>& pChain)
{
    // Links each neighbouring pair: {a, b, c} gives a→b and b→c; a list of fewer than two widgets
    // changes nothing.
    for (qsizetype i = 1; i < pChain.size(); ++i)
        QWidget::setTabOrder(pChain[i - 1], pChain[i]);
}

void TEditorDialog::ValueChanged()
{
    // The rule is evaluated once, so the OK state and the shown reason always come from the same
    // check.
    const TOkCheck lCheck = CheckOk();
    bbtOk->setEnabled(lCheck.ok());
    lblWhyNotOk->setText(lCheck.why());
}
