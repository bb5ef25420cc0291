/*
 * Builds and runs the modal About dialog: a picture strip on the left, and on the right the
 * application title, version and compiler lines, a read-only box holding the licence read from a
 * resource, a link label and a Save/Close bar. The constructor only builds and lays out the
 * widgets; the title, version and compiler texts are filled in by FormShow each time the dialog is
 * shown. Clicks on the link label arrive through the dialog's own event filter, and Save hands the
 * box's text to SaveEULA, which raises EInOutError when the file cannot be written. ShowAboutBox
 * makes a fresh dialog for each call and destroys it once exec returns.
 */
#include "app/uAbout.h"
#include "widgets/Guarded.h"

#include "widgets/Application.h"
#include "widgets/Icons.h"
#include "widgets/Named.h"
#include "model/uTools.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

// Built into the program from the project's LICENSE file and the icon of the
// desktop entry (see app/CMakeLists.txt).
const char* const kLicenceResource = ":/about/LICENSE";
const char* const kPictureResource = ":/about/landscape-editor.png";

QString HomePage()
{
    // The same text serves as the label's caption and as the URL that a click on the label opens.
    return QStringLiteral(LANDSCAPE_HOMEPAGE);
}

// The licence text as the box shows it: its lines, without the final line end
// that would otherwise appear as an empty last line.
QString LicenceText()
{
    QFile file(QString::fromLatin1(kLicenceResource));
    // A resource that is missing or cannot be opened gives an empty text, and the box then shows
    // no licence.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Carriage returns go first so that a file with CR LF line ends loses its final line end too:
    // "...\r\n" becomes "...\n", and the loop below then drops the "\n".
    text.remove(QLatin1Char('\r'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

void ShowAboutBox(QWidget* pParent)
{
    // Destroyed when this returns.
    auto box = std::make_unique<TfrmAbout>(pParent ? pParent->window() : nullptr);
    // exec blocks until Close, the title-bar button or Escape ends the dialog; its result is not
    // used.
    box->exec();
}

QString GetAppVersionStr()
{
    return QStringLiteral("%1.%2").arg(LANDSCAPE_VERSION_MAJOR).arg(LANDSCAPE_VERSION_MINOR);
}

double CompilerVersionNumber()
{
#if defined(__clang__)
    const int major = __clang_major__, minor = __clang_minor__;
#elif defined(__GNUC__)
    const int major = __GNUC__, minor = __GNUC_MINOR__;
#elif defined(_MSC_VER)
    // For example, a _MSC_VER of 1938 splits into 19 and 38.
    const int major = _MSC_VER / 100, minor = _MSC_VER % 100;
#else
    const int major = 0, minor = 0;
#endif
    // "12.2" read as a number, so that GCC 12.2 shows as 12.20, not 12.02.
    return QStringLiteral("%1.%2").arg(major).arg(minor).toDouble();
}

void SaveEULA(const QString& pFile, const QString& pText)
{
    QByteArray content;
    // An empty text writes an empty file, replacing any content it had. Otherwise every line, the
    // last one included, ends in CR LF in the local 8-bit encoding, so "a\nb" is written as
    // "a\r\nb\r\n".
    if (!pText.isEmpty())
        for (const QString& line : pText.split(QLatin1Char('\n')))
            content += line.toLocal8Bit() + "\r\n";

    QFile file(pFile);
    // A short write or a failed flush counts as a failure just like a failed open, and the message
    // carries QFile's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush())
        throw EInOutError(QStringLiteral("Cannot save the licence agreement (%1): %2")
                              .arg(file.errorString(), QDir::toNativeSeparators(pFile))
                              .toStdString());
}

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About"));

    lblApplication = makeNamed<QLabel>(this, "lblApplication");
    QFont large = lblApplication->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    lblApplication->setFont(large);

    lblVersion = makeNamed<QLabel>(this, "lblVersion");

    lblCompilerVersion = makeNamed<QLabel>(this, "lblCompilerVersion");
    QFont italic = lblCompilerVersion->font();
    italic.setItalic(true);
    lblCompilerVersion->setFont(italic);

    memEULA = makeNamed<QPlainTextEdit>(this, "memEULA");
    memEULA->setReadOnly(true);
    memEULA->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The bar is always shown because the fixed width below reserves room for it; a bar appearing
    // only on overflow would take that room from the text.
    memEULA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memEULA->setLineWrapMode(QPlainTextEdit::NoWrap);
    memEULA->setPlainText(LicenceText());
    // Room for the licence's 80-column lines, all 21 of them.
    const QFontMetrics metrics(memEULA->font());
    // 82 M widths and 23 line spacings leave two columns and two lines over the 80 by 21 of the
    // text; with a font whose M is 8 pixels wide, that is 656 pixels plus the scroll bar's width.
    memEULA->setFixedSize(metrics.horizontalAdvance(QLatin1Char('M')) * 82 +
                              memEULA->verticalScrollBar()->sizeHint().width(),
                          metrics.lineSpacing() * 23);

    lblWebSite = makeNamed<QLabel>(this, "lblWebSite", HomePage());
    QFont link = lblWebSite->font();
    link.setUnderline(true);
    lblWebSite->setFont(link);
    lblWebSite->setCursor(Qt::PointingHandCursor);
    lblWebSite->setAlignment(Qt::AlignHCenter);
    QPalette linkPalette = lblWebSite->palette();
    // The link colour becomes the label's text colour, so together with the underline and the hand
    // cursor the label looks like a link; the click itself is caught in eventFilter.
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    lblWebSite->setPalette(linkPalette);
    lblWebSite->installEventFilter(this);

    SaveDialog = makeNamed<QFileDialog>(this, "SaveDialog");
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    // No overwrite question is asked, so SaveEULA replaces an existing file outright.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(12, 10, 8, 8);
    text->addWidget(lblApplication);
    text->addWidget(lblVersion);
    text->addWidget(lblCompilerVersion);
    text->addSpacing(6);
    text->addWidget(memEULA);
    text->addWidget(lblWebSite);
    text->addWidget(createButtonBar());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createLeftPicture());
    layout->addLayout(text);
    // The dialog takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // After the licence box, Tab moves to Save and then to Close.
    setTabOrder(memEULA, bbtSave);
    setTabOrder(bbtSave, BitBtn2);
}

QWidget* TfrmAbout::createLeftPicture()
{
    Image1 = makeNamed<QLabel>(this, "Image1");
    // A missing resource gives a null pixmap and an empty label; otherwise the picture is scaled
    // to fit 96 by 96 with its aspect ratio kept.
    Image1->setPixmap(QPixmap(QString::fromLatin1(kPictureResource))
                          .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image1->setMargin(20);
    // Without automatic filling, the label would not paint the window colour set below, and the
    // strip would not show its own background.
    Image1->setAutoFillBackground(true);
    QPalette palette = Image1->palette();
    palette.setColor(QPalette::Window, QColor(0xdd, 0xe7, 0xf3));
    Image1->setPalette(palette);
    return Image1;
}

QWidget* TfrmAbout::createButtonBar()
{
    auto* bar = new QWidget(this);
    bbtSave = makeNamed<QPushButton>(bar, "bbtSave", Icons::save(), QStringLiteral("Save"));
    BitBtn2 = makeNamed<QPushButton>(bar, "BitBtn2", Icons::close(), QStringLiteral("Close"));
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press Save or Close by itself.
    bbtSave->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connectGuarded(bbtSave, &QPushButton::clicked, this, &TfrmAbout::bbtSaveClick);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmAbout::BitBtn2Click);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(bbtSave);
    layout->addStretch();
    layout->addWidget(BitBtn2);
    return bar;
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    // The texts are set before the base handler runs, so they are in place before the first paint
    // and follow the title as it stands at that moment.
    FormShow();
    QDialog::showEvent(event);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release of the left button counts; presses and other buttons pass on unchanged.
    if (watched == lblWebSite && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblWebSiteClick();
        // Returning true keeps the release from reaching the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::FormShow()
{
    lblApplication->setText(TApplication::title());
    lblVersion->setText(QStringLiteral(" Version ") + GetAppVersionStr());
    // "%2.2f" always prints two decimals, so 12.2 appears as "12.20" and 19.38 as "19.38".
    lblCompilerVersion->setText(QString::asprintf("Compiler & RTL: %2.2f", CompilerVersionNumber()) +
                                QStringLiteral("  "));
}

void TfrmAbout::bbtSaveClick()
{
    // EULA.txt is proposed each time; a cancelled dialog or an empty selection writes nothing.
    SaveDialog->selectFile(QStringLiteral("EULA.txt"));
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    // What gets saved is the text the box shows, the licence without its final line end, and
    // SaveEULA adds CR LF after each line.
    SaveEULA(SaveDialog->selectedFiles().constFirst(), memEULA->toPlainText());
}

void TfrmAbout::lblWebSiteClick()
{
    // A browser that does not start is not worth a message.
    QDesktopServices::openUrl(QUrl(HomePage()));
}

void TfrmAbout::BitBtn2Click()
{
    // reject ends the exec call in ShowAboutBox, which then destroys the dialog.
    reject();
}
