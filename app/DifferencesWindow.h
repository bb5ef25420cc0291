// The differences window: the records of this landscape and of another file,
// matched and listed as only in this file, only in the other, or different
// with each differing field and both values. A filter by kind of difference;
// "Take" copies the selected records of the other file into this landscape;
// a double-click shows the record in the main window.
#pragma once

#include "model/compare/LandscapeDiff.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TStringGrid;

class TfrmDifferences : public QDialog {
    Q_OBJECT
  public:
    // pApply applies a list of record changes to the landscape pThis refers
    // to, as one step; pShow shows a record of this landscape in the main
    // window.
    TfrmDifferences(QWidget* pParent, const tyLandscape& pThis, tyLandscape pOther, const QString& pOtherName,
                    std::function<void(const tyRecordSteps&)> pApply,
                    std::function<void(const tyDifference&)> pShow);

    // The differences behind each data row of sgDifferences (grid row R is
    // entry R - 1).
    const std::vector<std::size_t>& RowDifferences() const { return FRowDifference; }
    const std::vector<tyDifference>& Differences() const { return FDifferences; }

    QLabel* lblDifferencesFile = nullptr;
    QComboBox* cbxDifferenceKind = nullptr;
    TStringGrid* sgDifferences = nullptr;
    QLabel* lblTakeResult = nullptr;
    QPushButton* bbtTake = nullptr;
    QPushButton* bbtClose = nullptr;

  private:
    void Compare();
    void FillGrid();
    bool Shown(const tyDifference& pDifference) const;
    std::vector<tyDifference> SelectedDifferences() const;
    void bbtTakeClick();
    void sgDifferencesDblClick(TStringGrid* Sender);

    const tyLandscape& FThis;
    tyLandscape FOther;
    std::function<void(const tyRecordSteps&)> FApply;
    std::function<void(const tyDifference&)> FShow;
    std::vector<tyDifference> FDifferences;
    std::vector<std::size_t> FRowDifference;
};
