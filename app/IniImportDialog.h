// The preview of a saplogon.ini import: which sapmsg.ini and saproute.ini go
// with it (found beside it by name, or chosen), how many services, message
// servers and routers it adds, and the entries it cannot take with the
// reason. Nothing is added before OK.
#pragma once

#include "model/ini/IniImport.h"
#include "model/uTypes.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFileNameEdit;

class TfrmIniImport : public QDialog {
    Q_OBJECT
  public:
    TfrmIniImport(const tyLandscape& pLandscape, const QString& pSapLogon, QWidget* parent = nullptr);

    // The plan shown; meaningful once the dialog was accepted.
    const tyIniImport& Plan() const { return FPlan; }

  private:
    void Replan();
    void ShowPlan();
    void fnedtAfterDialog(TFileNameEdit* Sender, QString& AName, bool& AAction);

    const tyLandscape& FLandscape;
    QString FSapLogon;
    tyIniImport FPlan;
    QLabel* lblIniFile = nullptr;
    TFileNameEdit* fnedtSapMsg = nullptr;
    TFileNameEdit* fnedtSapRoute = nullptr;
    QLabel* lblIniSummary = nullptr;
    QPlainTextEdit* memIniDetails = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbtCancel = nullptr;
};

// Shows the preview of importing pSapLogon into pLandscape; the plan when the
// user confirmed one that adds something.
std::optional<tyIniImport> PreviewIniImport(const tyLandscape& pLandscape, const QString& pSapLogon,
                                            QWidget* pParent);

// The file named pName (ignoring letter case) in the folder of pBeside, or
// the empty text.
QString FileBeside(const QString& pBeside, const QString& pName);
