// The shared frame of the record editors: a fixed-size modal dialog with its
// fields stacked at full width, a button row with OK and Cancel at the right,
// and the OK rule that keeps OK enabled only while the input may be stored.
// Each dialog adds its fields, its rule, its fill and its write-back.
#pragma once

#include "editors/OkCheck.h"

#include <QDialog>
#include <QList>

#include <utility>

class QComboBox;
class QHBoxLayout;
class QIcon;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TLabeledEdit;
class TPicker;

class TEditorDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* okButton() const { return bbtOk; }
    QPushButton* cancelButton() const { return bbtCancel; }

protected:
    // pParent: the window the dialog opens over, given by the caller (none:
    // centred on the screen). pTitleButtons: the title-bar buttons besides
    // the close box (Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint).
    TEditorDialog(QWidget* pParent, const QString& pCaption, Qt::WindowFlags pTitleButtons);

    // A labelled field under the previous ones. pOkRule: the OK rule tests
    // the field, so its caption is regular and its changes re-run the rule;
    // otherwise the caption is italic.
    TLabeledEdit* addField(const char* pName, const QString& pCaption, bool pOkRule, const QString& pHint = {});
    // The same field, not yet placed: for dialogs that arrange some fields
    // themselves and add them with addRow.
    TLabeledEdit* makeField(const char* pName, const QString& pCaption, bool pOkRule, const QString& pHint = {});
    // Any widget under the previous fields, at full width.
    void addRow(QWidget* pRow);

    // A field with a small image-only button at its right.
    TLabeledEdit* addFieldWithButton(const char* pName, const QString& pCaption, const QString& pHint,
                                     const char* pButtonName, const QIcon& pIcon, const QString& pButtonText,
                                     QPushButton*& pButton);

    // A label (italic caption) over a drop-down list of fixed entries.
    TPicker* addPicker(const char* pLabelName, const QString& pCaption, const char* pPickerName);

    // Sets the Tab order to the given widgets, in this order.
    void setTabChain(const QList<QWidget*>& pChain);

    // The dialog's OK rule over the current field texts: its checks in the
    // order of the fields, the first that fails saying why.
    virtual TOkCheck CheckOk() const = 0;
    bool OkRule() const { return CheckOk().ok(); }

    // Enables OK exactly while the OK rule holds, and otherwise says why in
    // the line above the buttons; runs on every change of a field that the
    // rule tests, including the changes made by filling.
    void ValueChanged();

    QPushButton* bbtOk = nullptr;
    QPushButton* bbtCancel = nullptr;
    QLabel* lblWhyNotOk = nullptr;

private:
    void buildButtonRow(QVBoxLayout* pLayout);

    QVBoxLayout* FFields = nullptr;
};

// Shows pForm, already filled from pRecord. On OK the fields are written into
// a copy of the record, which replaces pRecord only once it is complete: a
// write-back that fails part-way leaves pRecord as it was.
template <class Form, class Record>
bool RunEditor(Form& pForm, Record& pRecord)
{
    if (pForm.exec() != QDialog::Accepted)
        return false;
    Record lResult = pRecord;
    pForm.WriteBack(lResult);
    pRecord = std::move(lResult);
    return true;
}
