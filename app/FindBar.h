// The find bar of the main window: a text box and the list of what matched
// (page, record, field, the text around the match). Typing searches the
// landscape again; Enter in the box or on a result, or a double-click on a
// result, asks the window to show that record. Escape closes the bar.
#pragma once

#include "model/FindText.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TFindBar : public QWidget {
    Q_OBJECT
  public:
    TFindBar(const tyLandscape& pLandscape, QWidget* parent = nullptr);

    // Shows the bar with the focus in its text box, the text selected.
    void open();
    // Searches again for the text in the box (after the landscape changed).
    void search();
    const tyFindResult& result() const { return FResult; }

    QLineEdit* edtFind = nullptr;
    QLabel* lblFindCount = nullptr;
    QTreeWidget* lvFindResults = nullptr;

  signals:
    void showHit(const tyFindHit& pHit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showHitOf(QTreeWidgetItem* pItem);
    void fillResults();

    const tyLandscape& FLandscape;
    tyFindResult FResult;
};

// The caption of the page a hit is on, as its tab shows it.
QString FindPlaceCaption(tyFindPlace pPlace);
