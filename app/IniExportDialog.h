// "Export to saplogon.ini...": the file to write, its encoding (Windows-1252,
// or UTF-16 with a byte-order mark), and whether a sapmsg.ini goes beside it.
#pragma once

#include "model/uTypes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmIniExport : public QDialog {
    Q_OBJECT
  public:
    TfrmIniExport(const QString& pProposed, QWidget* parent = nullptr);

    QString Target() const;
    bool Utf16() const;
    bool WithSapMsg() const;

  private:
    void bbtIniBrowseClick();
    void updateEnabled();

    QLineEdit* edtIniTarget = nullptr;
    QToolButton* bbtIniBrowse = nullptr;
    QCheckBox* chkIniUtf16 = nullptr;
    QCheckBox* chkIniSapMsg = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbtCancel = nullptr;
};

// Asks for the file and writes pLandscape's SAP GUI connections there;
// pLandscapeFile proposes the folder. Shows what was written and which
// services were not, or why nothing was written.
void ExportToSapLogonIni(const tyLandscape& pLandscape, const QString& pLandscapeFile, QWidget* pParent);
