// The router and LDAP pickers of the message server editor. Each line shows
// a record's name and description in padded columns and carries the record's
// UUID far to the right, beyond the visible width; the chosen UUID is read
// back from the line's text alone.
#pragma once

#include "editors/EditorText.h"

#include <QComboBox>

#include <vector>

struct PickerRecord {
    QString Name;
    QString Description;
    QString UUID;
};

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

// A drop-down list whose popup stays as wide as the box, so the UUIDs at
// the end of the long lines stay out of sight.
class TPicker : public QComboBox {
    Q_OBJECT
public:
    explicit TPicker(QWidget* parent = nullptr);
    void showPopup() override;
};

// The line texts for the records: the name, two blanks per unit of
// (longest name - name length + 1), two blanks and the description, two
// blanks per unit of (longest description - description length + 1), 200
// blanks, two blanks and the UUID. Lengths in UTF-16 code units.
QStringList PickerLines(const std::vector<PickerRecord>& pRecords);

// Position of the last record whose UUID equals pUUID exactly, or -1.
int LastMatch(const std::vector<PickerRecord>& pRecords, const QString& pUUID);

// Fills the picker: an empty line first, then one line per record; selects
// the line of the last record whose UUID is pUUID, or nothing.
void FillPicker(QComboBox* pPicker, const std::vector<PickerRecord>& pRecords, const QString& pUUID);

// The UUID of the selected line: its last 50 characters, trimmed; empty when
// the empty line or no line is selected.
QString ReadPicker(const QComboBox* pPicker);
