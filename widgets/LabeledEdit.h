// A single-line edit with its caption label above it. The caption is set in
// italics for fields that do not decide whether a dialog may be confirmed.
// The composite carries the control's name; the inner QLineEdit is edit().
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

class TLabeledEdit : public QWidget {
    Q_OBJECT
public:
    explicit TLabeledEdit(const QString& caption, QWidget* parent = nullptr);

    QLabel* label() const { return FLabel; }
    QLineEdit* edit() const { return FEdit; }

    QString text() const;
    void setText(const QString& text);

    // Italic caption: the field is not tested by the dialog's OK rule.
    void setCaptionItalic(bool italic);
    // Accept digit keystrokes only (typed or pasted).
    void setDigitsOnly(bool digitsOnly);
    // At most maxLength characters can be typed. A longer text set by the
    // program is kept whole (not cut) until the user shortens it, so that
    // a record's value is never changed just by showing it.
    void setMaxLength(int maxLength);
    // Tooltip of the field and of its caption.
    void setHint(const QString& hint);

signals:
    void textChanged(const QString& text);

private:
    void fitLengthLimit();

    int FMaxLength;
    QLabel* FLabel;
    QLineEdit* FEdit;
};
