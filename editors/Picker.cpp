#include "editors/Picker.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int cUUIDGap = 200;   // blanks that push the UUID out of sight
constexpr int cReadLength = 50; // characters read back from a line's end

QString Blanks(qsizetype pCount) { return QString(std::max<qsizetype>(pCount, 0), QLatin1Char(' ')); }

} // namespace

TPicker::TPicker(QWidget* parent) : QComboBox(parent)
{
    // The lines are hundreds of characters long: size the box by the dialog,
    // not by its longest line, and never elide or scroll towards the UUID.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    // A plain item delegate: the menu-style one elides the middle of long
    // lines and would bring the UUID into view.
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TPicker::showPopup()
{
    // The popup would otherwise widen itself to the longest line.
    view()->window()->setMaximumWidth(width());
    QComboBox::showPopup();
}

QStringList PickerLines(const std::vector<PickerRecord>& pRecords)
{
    qsizetype lngName = 0;
    qsizetype lngDescription = 0;
    for (const PickerRecord& lRecord : pRecords) {
        lngName = std::max(lngName, lRecord.Name.size());
        lngDescription = std::max(lngDescription, lRecord.Description.size());
    }
    QStringList lLines;
    lLines.reserve(static_cast<qsizetype>(pRecords.size()));
    for (const PickerRecord& lRecord : pRecords) {
        lLines.append(lRecord.Name + Blanks(2 * (lngName - lRecord.Name.size() + 1)) + Blanks(2) + lRecord.Description
                      + Blanks(2 * (lngDescription - lRecord.Description.size() + 1)) + Blanks(cUUIDGap) + Blanks(2)
                      + lRecord.UUID);
    }
    return lLines;
}

int LastMatch(const std::vector<PickerRecord>& pRecords, const QString& pUUID)
{
    int lMatch = -1;
    for (std::size_t p = 0; p < pRecords.size(); ++p) {
        if (pRecords[p].UUID == pUUID)
            lMatch = static_cast<int>(p);
    }
    return lMatch;
}

void FillPicker(QComboBox* pPicker, const std::vector<PickerRecord>& pRecords, const QString& pUUID)
{
    pPicker->clear();
    const int lMatch = LastMatch(pRecords, pUUID);
    pPicker->addItems(PickerLines(pRecords));
    pPicker->insertItem(0, QString());
    // Adding lines to an empty box selects the first; select explicitly.
    pPicker->setCurrentIndex(lMatch < 0 ? -1 : lMatch + 1);
}

QString ReadPicker(const QComboBox* pPicker)
{
    return TrimText(pPicker->currentText().right(cReadLength));
}
