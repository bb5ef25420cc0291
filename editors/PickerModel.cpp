/*
 * Builds picker lines on demand from the stored records. setRecords keeps the records and two
 * column widths, rowCount adds the empty first line and the optional unknown line, and data hands
 * display and edit requests to lineText.
 */
#include "editors/PickerModel.h"

#include <algorithm>

namespace {

constexpr qsizetype cUUIDGap = 200; // blanks that push the UUID out of sight

QString Blanks(qsizetype pCount) { return QString(pCount, QLatin1Char(' ')); }

} // namespace

TPickerModel::TPickerModel(QObject* parent) : QAbstractListModel(parent) {}

void TPickerModel::setRecords(std::vector<PickerRecord> pRecords, QString pUnknownID)
{
    beginResetModel();
    FRecords = std::move(pRecords);
    FUnknownID = std::move(pUnknownID);
    // The widths restart from zero on each reset, so a shorter list never keeps an old, wider
    // column. Because they are maxima over FRecords, every padding count in lineText stays
    // non-negative.
    lngName = 0;
    lngDescription = 0;
    for (const PickerRecord& lRecord : FRecords) {
        lngName = std::max(lngName, lRecord.Name.size());
        lngDescription = std::max(lngDescription, lRecord.Description.size());
    }
    endResetModel();
}

int TPickerModel::rowCount(const QModelIndex& parent) const
{
    // Three records with an unknown ID give 3 + 1 + 1 = 5 rows, the unknown line being row 4.
    return parent.isValid() ? 0 : static_cast<int>(FRecords.size()) + 1 + (FUnknownID.isEmpty() ? 0 : 1);
}

int TPickerModel::unknownRow() const { return FUnknownID.isEmpty() ? -1 : static_cast<int>(FRecords.size()) + 1; }

QVariant TPickerModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return lineText(index.row());
}

QString TPickerModel::lineText(int pRow) const
{
    if (pRow == unknownRow())
        return QStringLiteral("(unknown) ") + FUnknownID;
    if (pRow < 1 || pRow > static_cast<int>(FRecords.size()))
        return {};
    const PickerRecord& lRecord = FRecords[static_cast<std::size_t>(pRow - 1)];
    // With a longest name of 4, a name of 2 gets 2*(4-2+1) = 6 blanks and a name of 4 gets 2, each
    // followed by two more.
    return lRecord.Name + Blanks(2 * (lngName - lRecord.Name.size() + 1)) + Blanks(2) + lRecord.Description
           + Blanks(2 * (lngDescription - lRecord.Description.size() + 1)) + Blanks(cUUIDGap) + Blanks(2)
           + lRecord.UUID;
}
