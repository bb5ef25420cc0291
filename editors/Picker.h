// The router and LDAP pickers of the message server editor. Each line shows
// a record's name and description in padded columns and carries the record's
// UUID far to the right, beyond the visible width; the chosen UUID is read
// back from the line's text alone.
#pragma once

#include "editors/EditorText.h"
#include "editors/PickerModel.h"

#include <QComboBox>

#include <vector>

// Name, Description and UUID of each router or LDAP entry, in array order.
template <class R>
std::vector<PickerRecord> PickerRecordsOf(const std::vector<R>& pRecords)
{
    std::vector<PickerRecord> lResult;
    lResult.reserve(pRecords.size());
    for (const R& lRecord : pRecords)
        lResult.push_back({ToField(lRecord.Name), ToField(lRecord.Description), ToField(lRecord.UUID)});
    return lResult;
}

// A drop-down list over a TPickerModel. Lines can be millions of characters
// long, so nothing here measures or lays out a whole line: the box is sized
// by the dialog, the list drops down no wider than the box, and only the
// start of a line that can be seen is drawn.
class TPicker : public QComboBox {
    Q_OBJECT
public:
    explicit TPicker(QWidget* parent = nullptr);
    TPickerModel* pickerModel() const { return FModel; }
    void showPopup() override;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    TPickerModel* FModel;
};

// The start of a line that is enough to fill pWidth pixels: lines are drawn
// unelided and clipped at the right edge, and a character is at least a
// pixel wide, so the rest could never be seen.
QString VisiblePart(const QString& pLine, int pWidth);

// Position of the last record whose UUID equals pUUID exactly, or -1.
int LastMatch(const std::vector<PickerRecord>& pRecords, const QString& pUUID);

// Fills the picker: an empty line first, then one line per record; selects
// the line of the last record whose UUID is pUUID. An ID that no record
// carries gets a line of its own, "(unknown) <ID>", and that line is
// selected: a record's reference is never lost just by opening its editor.
void FillPicker(TPicker* pPicker, std::vector<PickerRecord> pRecords, const QString& pUUID);

// The ID of the selected line, exactly as the record or the unknown line
// holds it; empty when the empty line or no line is selected.
QString ReadPicker(const TPicker* pPicker);
