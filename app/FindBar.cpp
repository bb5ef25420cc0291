/*
 * Searches the landscape for the typed text and lists the hits. Each change of text calls search,
 * which stores the result in FResult and rebuilds the list through fillResults. Every list item
 * carries the index of its hit, so activating it, or pressing Enter in the box, emits showHit with
 * that hit. An event filter on the box and on the list handles Escape, Enter and Down. FLandscape
 * is a reference, so search reads the landscape as it stands when it runs.
 */
#include "app/FindBar.h"

#include "widgets/Guarded.h"
#include "widgets/Named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Gives the tab caption of the page a hit is on.
QString FindPlaceCaption(tyFindPlace pPlace)
{
    switch (pPlace) {
    case tyFindPlace::Header: return QObject::tr("SAP UI Landscape");
    case tyFindPlace::Workspace: return QObject::tr("Workspaces & Services");
    case tyFindPlace::Service: return QObject::tr("Services");
    case tyFindPlace::MessageServer: return QObject::tr("Message Servers");
    case tyFindPlace::Router: return QObject::tr("Routers");
    case tyFindPlace::LDAP: return QObject::tr("LDAP");
    case tyFindPlace::Include: return QObject::tr("Include");
    case tyFindPlace::Parameter: return QObject::tr("Configuration");
    }
    // Reached only for a value outside the listed enumerators; gives an empty caption.
    return {};
}

// The landscape is held by reference and must outlive the bar.
TFindBar::TFindBar(const tyLandscape& pLandscape, QWidget* parent) : QWidget(parent), FLandscape(pLandscape)
{
    setObjectName(QStringLiteral("pnlFind"));
    auto* lblFind = makeNamed<QLabel>(this, "lblFind", tr("&Find"));
    edtFind = makeNamed<QLineEdit>(this, "edtFind");
    edtFind->setPlaceholderText(tr("Text in any field, letter case ignored"));
    edtFind->setClearButtonEnabled(true);
    lblFind->setBuddy(edtFind);
    lblFindCount = makeNamed<QLabel>(this, "lblFindCount");
    auto* bbtFindClose = makeNamed<QToolButton>(this, "bbtFindClose");
    bbtFindClose->setText(QStringLiteral("\u00D7"));
    bbtFindClose->setToolTip(tr("Close the find bar (Esc)"));
    lvFindResults = makeNamed<QTreeWidget>(this, "lvFindResults");
    lvFindResults->setRootIsDecorated(false);
    lvFindResults->setUniformRowHeights(true);
    lvFindResults->setHeaderLabels({tr("Page"), tr("Record"), tr("Field"), tr("Text")});
    lvFindResults->header()->setStretchLastSection(true);
    lvFindResults->setMaximumHeight(160);

    auto* lTop = new QHBoxLayout;
    lTop->setContentsMargins(0, 0, 0, 0);
    lTop->addWidget(lblFind);
    lTop->addWidget(edtFind, 1);
    lTop->addWidget(lblFindCount);
    lTop->addWidget(bbtFindClose);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(2);
    lLayout->addLayout(lTop);
    lLayout->addWidget(lvFindResults);

    // Each keystroke searches the whole landscape again.
    connectGuarded(edtFind, &QLineEdit::textChanged, this, &TFindBar::search);
    connectGuarded(lvFindResults, &QTreeWidget::itemActivated, this, &TFindBar::showHitOf);
    connectGuarded(bbtFindClose, &QToolButton::clicked, this, &QWidget::hide);
    // Filters both widgets so Escape closes the bar from either one.
    edtFind->installEventFilter(this);
    lvFindResults->installEventFilter(this);
    // Starts hidden; open() shows it.
    hide();
}

void TFindBar::open()
{
    show();
    edtFind->setFocus(Qt::ShortcutFocusReason);
    // Selecting the text lets the next search replace the previous one by typing.
    edtFind->selectAll();
}

void TFindBar::search()
{
    const QByteArray lText = edtFind->text().toUtf8();
    // lText owns the UTF-8 bytes and outlives the call, so the string_view stays valid.
    FResult = FindInLandscape(FLandscape, std::string_view(lText.constData(), std::size_t(lText.size())));
    fillResults();
}

void TFindBar::fillResults()
{
    lvFindResults->clear();
    QList<QTreeWidgetItem*> lItems;
    lItems.reserve(qsizetype(FResult.Hits.size()));
    for (std::size_t i = 0; i < FResult.Hits.size(); ++i) {
        const tyFindHit& lHit = FResult.Hits[i];
        auto* lItem = new QTreeWidgetItem({FindPlaceCaption(lHit.Place), QString::fromStdString(lHit.Record),
                                           QString::fromStdString(lHit.Field), QString::fromStdString(lHit.Context)});
        // Stores the hit's index so showHitOf can find the hit in FResult again.
        lItem->setData(0, Qt::UserRole, qulonglong(i));
        lItems.append(lItem);
    }
    lvFindResults->addTopLevelItems(lItems);
    // Makes the first hit current, so Enter in the box shows it.
    if (!lItems.isEmpty())
        lvFindResults->setCurrentItem(lItems.constFirst());
    // An empty box clears the count. A truncated result reads "first N matches".
    if (edtFind->text().isEmpty())
        lblFindCount->clear();
    else if (FResult.Truncated)
        lblFindCount->setText(tr("first %1 matches").arg(FResult.Hits.size()));
    else if (FResult.Hits.size() == 1)
        lblFindCount->setText(tr("1 match"));
    else
        lblFindCount->setText(tr("%1 matches").arg(FResult.Hits.size()));
    // Only the first three columns are fitted; the Text column stretches.
    for (int lColumn = 0; lColumn < 3; ++lColumn)
        lvFindResults->resizeColumnToContents(lColumn);
}

void TFindBar::showHitOf(QTreeWidgetItem* pItem)
{
    if (!pItem)
        return;
    // The index is checked against the current FResult before it is used.
    const auto lAt = std::size_t(pItem->data(0, Qt::UserRole).toULongLong());
    if (lAt < FResult.Hits.size())
        emit showHit(FResult.Hits[lAt]);
}

// Enter in the box shows the current result; Down moves into the list;
// Escape closes the bar.
bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // Anything but a key press goes to the default handling.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int lKey = static_cast<QKeyEvent*>(event)->key();
    if (lKey == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (watched == edtFind && (lKey == Qt::Key_Return || lKey == Qt::Key_Enter)) {
        // Runs through RunGuarded because this path does not come from a connectGuarded signal.
        RunGuarded(this, [this] { showHitOf(lvFindResults->currentItem()); });
        return true;
    }
    // Down moves into the list only when it has items; otherwise the key goes to the box.
    if (watched == edtFind && lKey == Qt::Key_Down && lvFindResults->topLevelItemCount() > 0) {
        lvFindResults->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
