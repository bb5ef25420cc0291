#include "editors/Picker.h"

#include <QAbstractItemView>
#include <QListView>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int cMinVisible = 256; // characters drawn at least, whatever the width

// Drops the list down below the box instead of laying it over the box as a
// menu: a menu-like list widens itself to its longest line and measures
// every line to find it.
class TPickerStyle : public QProxyStyle {
public:
    int styleHint(StyleHint pHint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (pHint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(pHint, pOption, pWidget, pReturn);
    }
};

// Draws and sizes list lines by their visible start only. A plain item
// delegate, not the menu-style one, which elides the middle of long lines
// and would bring the UUID into view.
class TPickerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* pOption, const QModelIndex& pIndex) const override
    {
        QStyledItemDelegate::initStyleOption(pOption, pIndex);
        const int lWidth = std::max(pOption->rect.width(), pOption->widget ? pOption->widget->width() : 0);
        pOption->text = VisiblePart(pOption->text, lWidth);
    }
};

} // namespace

TPicker::TPicker(QWidget* parent) : QComboBox(parent), FModel(new TPickerModel(this))
{
    setModel(FModel);
    auto* lStyle = new TPickerStyle;
    lStyle->setParent(this);
    setStyle(lStyle);
    // Size the box by the dialog, not by its lines, and never elide or
    // scroll towards the UUID.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    setItemDelegate(new TPickerDelegate(this));
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list lays its lines out by one line's size instead of each one's.
    if (auto* lList = qobject_cast<QListView*>(view()))
        lList->setUniformItemSizes(true);
}

void TPicker::showPopup()
{
    // No wider than the box, so the UUIDs stay beyond the right edge.
    view()->window()->setMaximumWidth(width());
    QComboBox::showPopup();
}

void TPicker::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    option->currentText = VisiblePart(option->currentText, width());
}

QString VisiblePart(const QString& pLine, int pWidth)
{
    qsizetype lLength = std::max(pWidth, cMinVisible);
    if (lLength >= pLine.size())
        return pLine;
    // Never end on the first half of a surrogate pair.
    if (pLine.at(lLength - 1).isHighSurrogate())
        --lLength;
    return pLine.left(lLength);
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

void FillPicker(TPicker* pPicker, std::vector<PickerRecord> pRecords, const QString& pUUID)
{
    const int lMatch = LastMatch(pRecords, pUUID);
    TPickerModel* lModel = pPicker->pickerModel();
    lModel->setRecords(std::move(pRecords), lMatch < 0 ? pUUID : QString());
    // A reset model may leave its first line selected; select explicitly.
    if (lMatch >= 0)
        pPicker->setCurrentIndex(lMatch + 1);
    else
        pPicker->setCurrentIndex(lModel->unknownRow());
}

QString ReadPicker(const TPicker* pPicker)
{
    // Read from the records, not from the line: a line's text cannot give
    // back an ID longer than what is read from its end, or one with blanks
    // at its ends.
    const TPickerModel* lModel = pPicker->pickerModel();
    const int lRow = pPicker->currentIndex();
    if (lRow >= 0 && lRow == lModel->unknownRow())
        return lModel->unknownID();
    if (lRow < 1 || static_cast<std::size_t>(lRow) > lModel->records().size())
        return {};
    return lModel->records()[static_cast<std::size_t>(lRow - 1)].UUID;
}
