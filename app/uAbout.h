// The About box: application title, version, compiler version and the licence
// agreement text, which can be saved to a file; a link opens the home page.
#pragma once

#include <QDialog>

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows the About box modally over pParent's window (none: centred on the
// screen).
void ShowAboutBox(QWidget* pParent = nullptr);

// The program's version as "major.minor".
QString GetAppVersionStr();

// The compiler's version as a number: GCC 12.2 gives 12.2, MSVC 19.38 19.38.
double CompilerVersionNumber();

// Writes pText with CR LF after every line, replacing the file. Raises
// EInOutError ("<what went wrong>: <file>") when the file cannot be written.
void SaveEULA(const QString& pFile, const QString& pText);

class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAbout(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    void bbtSaveClick();
    void lblWebSiteClick();
    void BitBtn2Click();

    QWidget* createLeftPicture();
    QWidget* createButtonBar();

    QLabel* Image1;
    QLabel* lblApplication;
    QLabel* lblVersion;
    QLabel* lblCompilerVersion;
    QPlainTextEdit* memEULA;
    QLabel* lblWebSite;
    QPushButton* bbtSave;
    QPushButton* BitBtn2;
    QFileDialog* SaveDialog;
};
