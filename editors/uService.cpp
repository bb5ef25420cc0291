/*
 * A modal dialog edits one service record of a landscape. The constructor builds the fixed rows
 * and a type block in which each row carries a predicate over the type index. cbxTypeChange shows
 * the rows whose predicate accepts the chosen type, fills the pickers that have just become
 * visible and reports a change. Fill must run after construction: it copies the record into the
 * fields and ends with cbxTypeChange. WriteBack stores only what the chosen type shows, and
 * EditService runs construct, Fill and exec, then, on acceptance, WriteBack into a copy that
 * replaces the caller's record.
 */
#include "widgets/Guarded.h"
#include "editors/uService.h"

#include "widgets/Icons.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Named.h"
#include "editors/EditorDialog.h"
#include "editors/EditorText.h"
#include "editors/Picker.h"
#include "editors/ServiceFields.h"
#include "editors/UUIDButton.h"
#include "model/uTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The types run from 0 through stAO; the combo box lists exactly this many entries, and Fill
// treats a stored type at or beyond this count as no type chosen.
constexpr int cTypeCount = stAO + 1;
// Upper bound for the code page fields, which have no narrower range to test.
constexpr int cIntMax = std::numeric_limits<std::int32_t>::max();

// Which fields a type shows: SAP GUI connections have their own block, SAP
// shortcuts theirs, references a link, and every other type is reached
// through a URL.
bool IsSAPGUI(int pType) { return pType == stSAPGUI; }
bool IsShortcut(int pType) { return pType == stShortcut; }
bool IsReference(int pType) { return pType == stReference; }
// With no type chosen the index is -1, which this test refuses outright, so no URL row shows then.
bool IsURLBased(int pType) { return pType >= 0 && !IsSAPGUI(pType) && !IsShortcut(pType) && !IsReference(pType); }
// Client, language and user belong to URL-based services and to shortcuts.
bool HasLogonData(int pType) { return IsURLBased(pType) || IsShortcut(pType); }
bool HasSystemID(int pType) { return IsSAPGUI(pType) || IsShortcut(pType); }
// NWBC and Fiori services name the SAP GUI connection they belong to.
bool BelongsToSAPGUI(int pType) { return pType == stNWBC || pType == stFIORI; }

// The client as SAP shows it: three digits.
QString ClientText(std::int32_t pClient)
{
    // A non-negative client is zero-padded to width 3, so 1 becomes "001" while 1234 keeps all
    // four digits; a negative client is shown as the plain number, for example "-5".
    return pClient >= 0 ? QStringLiteral("%1").arg(pClient, 3, 10, QLatin1Char('0')) : QString::number(pClient);
}

// Collects a picker record (name, description, UUID) for each service that pInclude accepts, in
// landscape order; fillShownPickers passes one filter for SAP GUI connections and one that accepts
// all.
template <class R> std::vector<PickerRecord> ServiceRecords(const tyServices& pServices, R pInclude)
{
    std::vector<PickerRecord> lResult;
    for (const tyService& lService : pServices)
        if (pInclude(lService))
            lResult.push_back({ToField(lService.Name), ToField(lService.Description), ToField(lService.UUID)});
    return lResult;
}

} // namespace

// Holds references to the edited record and the landscape; both must outlive the dialog, which
// EditService ensures by keeping the dialog on the stack.
class TfrmService : public TEditorDialog {
    Q_OBJECT
public:
    TfrmService(const tyService& pService, const tyLandscape& pLandscape, QWidget* pParent);
    void Fill();
    void WriteBack(tyService& pService) const;

private:
    // A field or a labelled picker of the type block, shown for the types
    // that pShownFor accepts.
    struct TTypeRow {
        QWidget* Row;
        // Predicate over the combo index; shown() and cbxTypeChange call it with the current type.
        bool (*ShownFor)(int pType);
    };
    // A numeric field and the values it may hold; empty means absent.
    struct TNumber {
        TLabeledEdit* Field;
        // Low and High bound the parsed value inclusively when CheckOk tests the field; a negative
        // Low also makes number() allow a leading minus.
        std::int32_t Low;
        std::int32_t High;
    };

    QWidget* buildTypeRow();
    QWidget* buildTypeBlock();
    QWidget* buildMemoRow();
    TLabeledEdit* number(const char* pName, const QString& pCaption, const QString& pHint, std::int32_t pLow,
                         std::int32_t pHigh);
    QWidget* pickerRow(const char* pLabelName, const QString& pCaption, const char* pPickerName, TPicker*& pPicker);
    bool shown(const QWidget* pRow) const;
    int type() const { return cbxType->currentIndex(); }
    void cbxTypeChange();
    void fillShownPickers();
    TOkCheck CheckOk() const override;
    void bbtUUIDClick();

    // Only read, never written: WriteBack writes into whichever record it is handed, not into
    // FService.
    const tyService& FService;
    const tyLandscape& FLandscape;
    // Filled by buildTypeBlock in placement order; visibility in cbxTypeChange, shown() and
    // fillShownPickers all comes from this list.
    std::vector<TTypeRow> FTypeRows;
    // Every field made by number(); CheckOk range-tests only those that shown() accepts.
    std::vector<TNumber> FNumbers;
    // Pickers already filled, so each is filled at most once; switching the type away and back
    // keeps the user's selection instead of resetting it to the record's ID.
    std::vector<TPicker*> FFilledPickers;

    QComboBox* cbxType = nullptr;
    QPushButton* bbtUUID = nullptr;
    TLabeledEdit* ledtUUID = nullptr;
    TLabeledEdit* ledtName = nullptr;
    TLabeledEdit* ledtDescription = nullptr;
    TLabeledEdit* ledtSystemID = nullptr;
    TLabeledEdit* ledtServer = nullptr;
    TPicker* cbxMessageServer = nullptr;
    TPicker* cbxRouter = nullptr;
    TLabeledEdit* ledtMode = nullptr;
    TLabeledEdit* ledtSNCop = nullptr;
    TLabeledEdit* ledtSNCname = nullptr;
    TLabeledEdit* ledtSAPcpg = nullptr;
    TLabeledEdit* ledtDCpg = nullptr;
    QCheckBox* chkWan = nullptr;
    TLabeledEdit* ledtURL = nullptr;
    TPicker* cbxSAPGui = nullptr;
    TLabeledEdit* ledtClient = nullptr;
    TLabeledEdit* ledtLanguage = nullptr;
    TLabeledEdit* ledtUser = nullptr;
    TLabeledEdit* ledtTransaction = nullptr;
    TLabeledEdit* ledtParameters = nullptr;
    TPicker* cbxLink = nullptr;
    QPlainTextEdit* memMemo = nullptr;
};

// Fill must follow: until its cbxTypeChange runs, every row of the type block stays visible and no
// picker has records.
TfrmService::TfrmService(const tyService& pService, const tyLandscape& pLandscape, QWidget* pParent)
    : TEditorDialog(pParent, tr("Service"), Qt::WindowMinimizeButtonHint), FService(pService),
      FLandscape(pLandscape)
{
    addRow(buildTypeRow());
    ledtUUID = addFieldWithButton("ledtUUID", tr("UUID"), tr("Obligatory ID of the service"), "bbtUUID",
                                  Icons::uuid(), tr("New UUID"), bbtUUID);
    // A UUID in its textual form has 36 characters.
    ledtUUID->setMaxLength(36);
    ledtName = addField("ledtName", tr("Name"), true, tr("Name of the service as SAP Logon lists it"));
    ledtDescription = addField("ledtDescription", tr("Description"), false, tr("Description of the service"));
    addRow(buildTypeBlock());
    addRow(buildMemoRow());
    connectGuarded(bbtUUID, &QPushButton::clicked, this, &TfrmService::bbtUUIDClick);
    // Focus starts on the type, since the type decides which fields appear.
    cbxType->setFocus();
}

QWidget* TfrmService::buildTypeRow()
{
    auto* lRow = new QWidget(this);
    auto* lLabel = makeNamed<QLabel>(lRow, "lblType", tr("Type"));
    cbxType = makeNamed<QComboBox>(lRow, "cbxType");
    // Item index equals the enum value, which lets type() return currentIndex() and WriteBack cast
    // it straight back to tyServiceType.
    for (int lType = 0; lType < cTypeCount; ++lType)
        cbxType->addItem(QString::fromStdString(ServiceTypeToStr(static_cast<tyServiceType>(lType))));
    // No type is chosen until Fill; this runs before the signal is connected, so cbxTypeChange
    // does not fire here.
    cbxType->setCurrentIndex(-1);
    cbxType->setToolTip(tr("Kind of the service; it decides which fields follow"));
    lLabel->setBuddy(cbxType);
    auto* lLayout = new QVBoxLayout(lRow);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(2);
    lLayout->addWidget(lLabel);
    lLayout->addWidget(cbxType);
    // Connected last: an earlier connection would let the item setup above run cbxTypeChange
    // before the type block and its pickers exist.
    connectGuarded(cbxType, &QComboBox::currentIndexChanged, this, &TfrmService::cbxTypeChange);
    return lRow;
}

// Makes a field that CheckOk range-tests and registers it in FNumbers without placing it; callers
// place it. For a negative Low the validator accepts an optional minus and digits, for example -1
// for SNC QoP; otherwise only digits can be typed.
TLabeledEdit* TfrmService::number(const char* pName, const QString& pCaption, const QString& pHint,
                                  std::int32_t pLow, std::int32_t pHigh)
{
    // Tested for its range only, so the caption stays italic.
    TLabeledEdit* lField = makeField(pName, pCaption, true, pHint);
    lField->setCaptionItalic(true);
    if (pLow < 0)
        lField->edit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), lField->edit()));
    else
        lField->setDigitsOnly(true);
    FNumbers.push_back({lField, pLow, pHigh});
    return lField;
}

// Hands the picker out through pPicker and returns the row holding label and picker; place()
// registers the row, so fillShownPickers asks shown() about the picker's parentWidget.
QWidget* TfrmService::pickerRow(const char* pLabelName, const QString& pCaption, const char* pPickerName,
                                TPicker*& pPicker)
{
    auto* lRow = new QWidget(this);
    auto* lLabel = makeNamed<QLabel>(lRow, pLabelName, pCaption);
    QFont lFont = lLabel->font();
    lFont.setItalic(true);
    lLabel->setFont(lFont);
    pPicker = makeNamed<TPicker>(lRow, pPickerName);
    lLabel->setBuddy(pPicker);
    auto* lLayout = new QVBoxLayout(lRow);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(2);
    lLayout->addWidget(lLabel);
    lLayout->addWidget(pPicker);
    return lRow;
}

// The fields that depend on the type, two to a line where they are short.
// A line whose fields are all hidden takes no room.
QWidget* TfrmService::buildTypeBlock()
{
    auto* lBlock = makeNamed<QWidget>(this, "pnlTypeFields");
    auto* lGrid = new QGridLayout(lBlock);
    lGrid->setContentsMargins(0, 0, 0, 0);
    lGrid->setHorizontalSpacing(8);
    lGrid->setVerticalSpacing(8);
    // Puts a row into the grid and records which types show it; a span of 2 fills both columns.
    const auto place = [&](QWidget* pRow, bool (*pShownFor)(int), int pLine, int pColumn, int pSpan = 1) {
        lGrid->addWidget(pRow, pLine, pColumn, 1, pSpan);
        FTypeRows.push_back({pRow, pShownFor});
    };

    ledtSystemID = makeField("ledtSystemID", tr("System ID"), true, tr("Three-character ID of the SAP system"));
    ledtServer = makeField("ledtServer", tr("Server"), true,
                           tr("Application server as host:port, or a logon group with a message server"));
    place(ledtSystemID, HasSystemID, 0, 0);
    place(ledtServer, IsSAPGUI, 0, 1);
    QWidget* lMessageServer = pickerRow("lblMessageServer", tr("Message server"), "cbxMessageServer", cbxMessageServer);
    // Its choice takes part in CheckOk's server-or-message-server rule, so its changes go to
    // ValueChanged like those of the other fields.
    connectGuarded(cbxMessageServer, &QComboBox::currentIndexChanged, this, &TfrmService::ValueChanged);
    place(lMessageServer, IsSAPGUI, 1, 0, 2);
    place(pickerRow("lblRouter", tr("Router"), "cbxRouter", cbxRouter), IsSAPGUI, 2, 0, 2);
    ledtMode = number("ledtMode", tr("Mode"), tr("Connection mode, 0 to 2"), 0, 2);
    // The range starts at -1, so number() gives this field the validator that allows a minus sign.
    ledtSNCop = number("ledtSNCop", tr("SNC QoP"), tr("Quality of protection: -1 (no SNC) or 0 to 9"), -1, 9);
    place(ledtMode, IsSAPGUI, 3, 0);
    place(ledtSNCop, IsSAPGUI, 3, 1);
    ledtSNCname = makeField("ledtSNCname", tr("SNC name"), false, tr("SNC name of the application server"));
    place(ledtSNCname, IsSAPGUI, 4, 0, 2);
    ledtSAPcpg = number("ledtSAPcpg", tr("SAP code page"), tr("SAP code page, for example 1100"), 0, cIntMax);
    ledtDCpg = number("ledtDCpg", tr("DCpg"), tr("Code page of the display"), 0, cIntMax);
    place(ledtSAPcpg, IsSAPGUI, 5, 0);
    place(ledtDCpg, IsSAPGUI, 5, 1);
    // A plain check box rather than a field, so it takes no part in FNumbers or the validators.
    chkWan = makeNamed<QCheckBox>(lBlock, "chkWan", tr("Low-speed connection"));
    place(chkWan, IsSAPGUI, 6, 0, 2);

    ledtURL = makeField("ledtURL", tr("URL"), true, tr("Web address of the service"));
    place(ledtURL, IsURLBased, 7, 0, 2);
    // Only NWBC and Fiori services show the picker of their SAP GUI connection.
    place(pickerRow("lblSAPGui", tr("SAP GUI service"), "cbxSAPGui", cbxSAPGui), BelongsToSAPGUI, 8, 0, 2);
    ledtClient = number("ledtClient", tr("Client"), tr("Client, 000 to 999"), 0, 999);
    // Three digits at most, matching the 0 to 999 range CheckOk tests.
    ledtClient->setMaxLength(3);
    ledtLanguage = makeField("ledtLanguage", tr("Language"), false, tr("Logon language, for example EN"));
    place(ledtClient, HasLogonData, 9, 0);
    place(ledtLanguage, HasLogonData, 9, 1);
    ledtUser = makeField("ledtUser", tr("User"), false, tr("User name for the logon"));
    ledtTransaction = makeField("ledtTransaction", tr("Transaction"), false, tr("Transaction the shortcut starts"));
    place(ledtUser, HasLogonData, 10, 0);
    // Shares grid row 10 with the user, but only shortcuts show it; for URL-based types that cell
    // stays empty.
    place(ledtTransaction, IsShortcut, 10, 1);
    ledtParameters = makeField("ledtParameters", tr("Parameters"), false, tr("Parameters of the transaction"));
    place(ledtParameters, IsShortcut, 11, 0, 2);
    // Only references show the linked service picker.
    place(pickerRow("lblLink", tr("Linked service"), "cbxLink", cbxLink), IsReference, 12, 0, 2);
    return lBlock;
}

QWidget* TfrmService::buildMemoRow()
{
    auto* lRow = new QWidget(this);
    auto* lLabel = makeNamed<QLabel>(lRow, "lblMemo", tr("Memo"));
    QFont lFont = lLabel->font();
    lFont.setItalic(true);
    lLabel->setFont(lFont);
    memMemo = makeNamed<QPlainTextEdit>(lRow, "memMemo");
    // Tab moves focus to the next control instead of inserting a tab character.
    memMemo->setTabChangesFocus(true);
    // Four text lines high plus a fixed 12 pixels, so the height follows the font.
    memMemo->setFixedHeight(memMemo->fontMetrics().lineSpacing() * 4 + 12);
    memMemo->setToolTip(tr("Free text kept with the service"));
    lLabel->setBuddy(memMemo);
    auto* lLayout = new QVBoxLayout(lRow);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(2);
    lLayout->addWidget(lLabel);
    lLayout->addWidget(memMemo);
    return lRow;
}

// Finds pRow among the registered type rows and asks its predicate about the current type; any
// widget outside the type block counts as shown. For a shortcut, shown(ledtSystemID) is true
// through HasSystemID and shown(ledtMode) is false.
bool TfrmService::shown(const QWidget* pRow) const
{
    for (const TTypeRow& lRow : FTypeRows)
        if (lRow.Row == pRow)
            return lRow.ShownFor(type());
    return true;
}

// Each field shows the record's value only when its presence flag is set.
void TfrmService::Fill()
{
    const tyService& s = FService;
    // A record without a type, or with a stored type at or beyond cTypeCount, leaves the combo
    // empty at index -1.
    cbxType->setCurrentIndex(s.hasServiceType && s.ServiceType < cTypeCount ? int(s.ServiceType) : -1);
    ledtUUID->setText(ToField(s.UUID));
    ledtName->setText(ToField(s.Name));
    ledtDescription->setText(OptionalText(s.Description, s.hasDescription));
    ledtSystemID->setText(OptionalText(s.SystemID, s.hasSystemID));
    ledtServer->setText(OptionalText(s.Server, s.hasServer));
    ledtMode->setText(OptionalNumber(s.Mode, s.hasMode));
    ledtSNCop->setText(OptionalNumber(s.SNCop, s.hasSNCop));
    ledtSNCname->setText(OptionalText(s.SNCname, s.hasSNCname));
    ledtSAPcpg->setText(OptionalNumber(s.SAPcpg, s.hasSAPcpg));
    ledtDCpg->setText(OptionalNumber(s.DCpg, s.hasDCpg));
    // Unchecked when the flag is absent, whatever Wan holds.
    chkWan->setChecked(s.hasWan && s.Wan);
    ledtURL->setText(OptionalText(s.URL, s.hasURL));
    // ClientText pads, so a stored 1 shows as "001".
    ledtClient->setText(s.hasClient ? ClientText(s.Client) : QString());
    ledtLanguage->setText(OptionalText(s.Language, s.hasLanguage));
    ledtUser->setText(OptionalText(s.User, s.hasUser));
    ledtTransaction->setText(OptionalText(s.Transaction, s.hasTransaction));
    ledtParameters->setText(OptionalText(s.Parameters, s.hasParameters));
    memMemo->setPlainText(OptionalText(s.Memo, s.hasMemo));
    // Called explicitly because setCurrentIndex above emits no change when the index stays the
    // same, for example -1 to -1 for a record without a type.
    cbxTypeChange();
}

// Shows or hides each registered row for the new type, fills the pickers that have now become
// visible, then reports the change through ValueChanged.
void TfrmService::cbxTypeChange()
{
    for (const TTypeRow& lRow : FTypeRows)
        lRow.Row->setVisible(lRow.ShownFor(type()));
    fillShownPickers();
    ValueChanged();
}

// Pickers are filled when they are first shown: the service pickers list up
// to every service of the landscape, which a SAP GUI connection never needs.
void TfrmService::fillShownPickers()
{
    const tyService& s = FService;
    const auto fillOnce = [&](TPicker* pPicker, const std::function<std::vector<PickerRecord>()>& pRecords,
                              const std::string& pID, bool pHasID) {
        // Skipped while the picker's row is hidden for the current type, or once the picker is in
        // FFilledPickers; the records are built only past this test, which is why they come as a
        // function.
        if (!shown(pPicker->parentWidget())
            || std::find(FFilledPickers.begin(), FFilledPickers.end(), pPicker) != FFilledPickers.end())
            return;
        FFilledPickers.push_back(pPicker);
        // Preselects the record's stored ID when its flag is set, otherwise nothing.
        FillPicker(pPicker, pRecords(), pHasID ? ToField(pID) : QString());
    };
    fillOnce(
        cbxMessageServer, [&] { return PickerRecordsOf(FLandscape.MessageServers); }, s.MSID, s.hasMSID);
    fillOnce(
        cbxRouter, [&] { return PickerRecordsOf(FLandscape.Routers); }, s.RouterID, s.hasRouterID);
    // The SAP GUI picker lists only SAP GUI connections, while the link picker lists every service
    // of the landscape.
    const auto isSAPGUI = [](const tyService& pOther) { return pOther.ServiceType == stSAPGUI; };
    const auto any = [](const tyService&) { return true; };
    fillOnce(
        cbxSAPGui, [&] { return ServiceRecords(FLandscape.Services, isSAPGUI); }, s.SAPGuiID, s.hasSAPGuiID);
    fillOnce(
        cbxLink, [&] { return ServiceRecords(FLandscape.Services, any); }, s.Link, s.hasLink);
}

// Only the fields shown for the chosen type are written; the others keep
// what the record held.
void TfrmService::WriteBack(tyService& s) const
{
    // type() is -1 when no type is chosen, a case CheckOk reports as missing.
    s.ServiceType = static_cast<tyServiceType>(type());
    s.hasServiceType = true;
    // UUID and name are written for every type.
    StoreField(s.UUID, s.hasUUID, ledtUUID->text());
    StoreField(s.Name, s.hasName, ledtName->text());
    StoreOptionalText(s.Description, s.hasDescription, ledtDescription->text());
    // Uses shown() rather than one predicate because SAP GUI connections and shortcuts both carry
    // a system ID.
    if (shown(ledtSystemID))
        StoreOptionalText(s.SystemID, s.hasSystemID, ledtSystemID->text());
    if (IsSAPGUI(type())) {
        StoreOptionalText(s.Server, s.hasServer, ledtServer->text());
        StoreOptionalText(s.MSID, s.hasMSID, ReadPicker(cbxMessageServer));
        StoreOptionalText(s.RouterID, s.hasRouterID, ReadPicker(cbxRouter));
        StoreOptionalNumber(s.Mode, s.hasMode, ledtMode->text());
        StoreOptionalNumber(s.SNCop, s.hasSNCop, ledtSNCop->text());
        StoreOptionalText(s.SNCname, s.hasSNCname, ledtSNCname->text());
        StoreOptionalNumber(s.SAPcpg, s.hasSAPcpg, ledtSAPcpg->text());
        StoreOptionalNumber(s.DCpg, s.hasDCpg, ledtDCpg->text());
        StoreOptionalBool(s.Wan, s.hasWan, chkWan->isChecked());
    }
    if (IsURLBased(type()))
        StoreOptionalText(s.URL, s.hasURL, ledtURL->text());
    if (BelongsToSAPGUI(type()))
        StoreOptionalText(s.SAPGuiID, s.hasSAPGuiID, ReadPicker(cbxSAPGui));
    if (HasLogonData(type())) {
        StoreOptionalNumber(s.Client, s.hasClient, ledtClient->text());
        StoreOptionalText(s.Language, s.hasLanguage, ledtLanguage->text());
        StoreOptionalText(s.User, s.hasUser, ledtUser->text());
    }
    if (IsShortcut(type())) {
        StoreOptionalText(s.Transaction, s.hasTransaction, ledtTransaction->text());
        StoreOptionalText(s.Parameters, s.hasParameters, ledtParameters->text());
    }
    if (IsReference(type()))
        StoreOptionalText(s.Link, s.hasLink, ReadPicker(cbxLink));
    // The memo is written for every type.
    StoreMemo(s.Memo, s.hasMemo, memMemo->toPlainText());
}

// Collects problems in order: type, UUID form, name, the rules of the chosen type, then the ranges
// of the shown number fields. A SAP GUI connection needs a system ID and either a server or a
// message server, so a blank server with a message server chosen passes. Hidden number fields are
// skipped, so a stale out-of-range Mode does not block a shortcut.
TOkCheck TfrmService::CheckOk() const
{
    TOkCheck lCheck;
    lCheck.that(type() >= 0, tr("Type is missing")).uuid(ledtUUID).filled(ledtName);
    if (IsSAPGUI(type()))
        lCheck.filled(ledtSystemID)
            .that(!IsBlank(ledtServer->text()) || !ReadPicker(cbxMessageServer).isEmpty(),
                  tr("Server or Message server is missing"));
    if (IsURLBased(type()))
        lCheck.filled(ledtURL);
    for (const TNumber& lNumber : FNumbers)
        if (shown(lNumber.Field))
            lCheck.number(lNumber.Field, lNumber.Low, lNumber.High, true);
    return lCheck;
}

void TfrmService::bbtUUIDClick() { ReplaceUUID(this, ledtUUID); }

bool EditService(tyService& pService, const tyLandscape& pLandscape, QWidget* pParent)
{
    // On the stack, so the form's references to pService and pLandscape stay valid for its whole
    // life.
    TfrmService lForm(pService, pLandscape, pParent);
    lForm.Fill();
    if (lForm.exec() != QDialog::Accepted)
        return false;
    // Written into a copy first: pService changes whole or not at all.
    tyService lResult = pService;
    lForm.WriteBack(lResult);
    pService = std::move(lResult);
    return true;
}

#include "uService.moc"
