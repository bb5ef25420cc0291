// The five record editors driven as a user would: typing into the fields,
// clicking the buttons and answering the questions of the modal boxes.
#include "tst_editors_modal.h"

#include "widgets/LabeledEdit.h"
#include "editors/uInclude.h"
#include "editors/uLDAP.h"
#include "editors/uMessageServer.h"
#include "editors/uParameter.h"
#include "editors/uRouter.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using modal::answer;
using modal::retype;
using modal::whenOpen;

namespace {

// 36 characters in the 8-4-4-4-12 form. The rows below treat this as a valid UUID and
// cUUID.left(35) as one character short.
const QString cUUID = QStringLiteral("0123abcd-4567-89ab-cdef-0123456789ab");

// Looks a labeled field up by object name; when none exists, it logs the name and returns null.
TLabeledEdit* field(QWidget* pDialog, const QString& pName)
{
    auto* lField = pDialog->findChild<TLabeledEdit*>(pName);
    if (!lField)
        qWarning("no field %s", qPrintable(pName));
    return lField;
}

QLineEdit* edit(QWidget* pDialog, const QString& pName) { return field(pDialog, pName)->edit(); }

QPushButton* button(QWidget* pDialog, const char* pName) { return pDialog->findChild<QPushButton*>(pName); }

QComboBox* pickerOf(QWidget* pDialog, const char* pName) { return pDialog->findChild<QComboBox*>(pName); }

void clickOk(QWidget* pDialog) { QTest::mouseClick(button(pDialog, "bbtOk"), Qt::LeftButton); }

// Opens the editor of the given kind on a new default record.
bool openEmpty(const QString& pKind)
{
    if (pKind == "MessageServer") {
        tyMessageServer lRecord;
        return EditMessageServer(lRecord, {}, {});
    }
    if (pKind == "Router") {
        tyRouter lRecord;
        return EditRouter(lRecord);
    }
    if (pKind == "Include") {
        tyInclude lRecord;
        return EditInclude(lRecord);
    }
    if (pKind == "Parameter") {
        tyParameter lRecord;
        return EditParameter(lRecord);
    }
    tyLDAP lRecord;
    return EditLDAP(lRecord);
}

// "ledtName=abc" pairs typed into the fields in this order.
void typeAll(QWidget* pDialog, const QStringList& pInput)
{
    for (const QString& lPair : pInput) {
        const qsizetype lEq = lPair.indexOf('=');
        retype(edit(pDialog, lPair.left(lEq)), lPair.mid(lEq + 1));
    }
}

// Sets name, description and UUID only; the router string and every presence flag keep their
// defaults.
tyRouter router(const QString& pName, const QString& pDescription, const QString& pUUID)
{
    tyRouter lRouter;
    lRouter.Name = pName.toStdString();
    lRouter.Description = pDescription.toStdString();
    lRouter.UUID = pUUID.toStdString();
    return lRouter;
}

// Bytes the heap holds at the moment; 0 where the C library cannot tell.
std::size_t heapInUse()
{
#ifdef __GLIBC__
    const struct mallinfo2 lInfo = mallinfo2();
    return lInfo.uordblks + lInfo.hblkhd;
#else
    return 0;
#endif
}

// Fills the four fields the message server editor requires, so OK starts enabled with this record.
tyMessageServer validMessageServer()
{
    tyMessageServer lServer;
    lServer.UUID = cUUID.toStdString();
    lServer.Name = "PRD";
    lServer.Host = "host.example.org";
    lServer.Port = 3600;
    return lServer;
}

} // namespace

// Each slot with a _data twin runs once per row that its _data slot adds.
class tst_editors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void okRule_data();
    void okRule();
    void whyOkIsDisabled_data();
    void whyOkIsDisabled();
    void focusStartsAfterTheUUID();
    void captions_data();
    void captions();
    void closing_data();
    void closing();
    void messageServerFillAndWriteBack();
    void routerFillAndWriteBack();
    void includeFillAndWriteBack();
    void parameterFillAndWriteBack();
    void ldapFillAndWriteBack();
    void httpPort_data();
    void httpPort();
    void uuidButton_data();
    void uuidButton();
    void picker_data();
    void picker();
    void pickerEntries();
    void pickerHugeName();
    void fileChooser();
    void longUUIDKept();
};

void tst_editors::initTestCase()
{
    // The toolkit's own file dialog, so the test can drive it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Only dialogs are checked; other top-level widgets may remain.
void tst_editors::cleanup()
{
    // Every editor is gone once its function has returned.
    for (QWidget* lWidget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(lWidget), qPrintable(lWidget->objectName()));
}

// Each row gives the editor kind, the pairs typed in order, and whether OK must end up enabled.
void tst_editors::okRule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<bool>("enabled");

    const QString lMs = "MessageServer";
    const QStringList lMsValid{"ledtUUID=" + cUUID, "ledtName=PRD", "ledtHost=h", "ledtPort=3600"};
    QTest::newRow("ms new record") << lMs << QStringList{"ledtUUID=" + cUUID} << false;
    QTest::newRow("ms valid") << lMs << lMsValid << true;
    // The blank+35 row has 36 characters yet is refused, so the UUID rule is more than its length.
    QTest::newRow("ms uuid 35") << lMs << (lMsValid + QStringList{"ledtUUID=" + cUUID.left(35)}) << false;
    QTest::newRow("ms uuid blank+35") << lMs << (lMsValid + QStringList{"ledtUUID= " + cUUID.left(35)}) << false;
    // A name of blanks alone counts as empty, while blanks around a letter are accepted.
    QTest::newRow("ms name blanks") << lMs << (lMsValid + QStringList{"ledtName=   "}) << false;
    QTest::newRow("ms name padded") << lMs << (lMsValid + QStringList{"ledtName= a "}) << true;
    QTest::newRow("ms host empty") << lMs << (lMsValid + QStringList{"ledtHost="}) << false;
    QTest::newRow("ms port empty") << lMs << (lMsValid + QStringList{"ledtPort="}) << false;
    // The port accepts 0 through 65535 inclusive, and 65536 is already refused.
    QTest::newRow("ms port 0") << lMs << (lMsValid + QStringList{"ledtPort=0"}) << true;
    QTest::newRow("ms port max") << lMs << (lMsValid + QStringList{"ledtPort=65535"}) << true;
    QTest::newRow("ms port max+1") << lMs << (lMsValid + QStringList{"ledtPort=65536"}) << false;
    QTest::newRow("ms port 70000") << lMs << (lMsValid + QStringList{"ledtPort=70000"}) << false;
    QTest::newRow("ms http port 65536") << lMs << (lMsValid + QStringList{"ledtHttpPort=65536"}) << false;
    QTest::newRow("ms port letters") << lMs << (lMsValid + QStringList{"ledtPort=x1y"}) << true;
    QTest::newRow("ms description") << lMs << (lMsValid + QStringList{"ledtDescription="}) << true;
    QTest::newRow("ms http port") << lMs << (lMsValid + QStringList{"ledtHttpPort=8080"}) << true;
    // 2147483648 is one past the largest 32-bit signed int, and the HTTP port refuses it as it
    // refuses 65536.
    QTest::newRow("ms http port max+1") << lMs << (lMsValid + QStringList{"ledtHttpPort=2147483648"}) << false;

    const QStringList lRouterValid{"ledtUUID=" + cUUID, "ledtName=R1", "ledtRouter=/H/saprouter/S/3299"};
    QTest::newRow("router valid") << "Router" << lRouterValid << true;
    QTest::newRow("router string blank") << "Router" << (lRouterValid + QStringList{"ledtRouter=  "}) << false;
    QTest::newRow("router no uuid") << "Router" << (lRouterValid + QStringList{"ledtUUID="}) << false;
    QTest::newRow("router no name") << "Router" << (lRouterValid + QStringList{"ledtName="}) << false;

    // The URL alone enables OK on a new include. Emptying the index, or giving an index beyond the
    // 32-bit range, disables it.
    QTest::newRow("include url, index 0") << "Include" << QStringList{"ledtURL=file.xml"} << true;
    QTest::newRow("include index empty") << "Include" << QStringList{"ledtURL=file.xml", "ledtIndex="} << false;
    QTest::newRow("include url blank") << "Include" << QStringList{"ledtURL= ", "ledtIndex=3"} << false;
    QTest::newRow("include index max+1")
        << "Include" << QStringList{"ledtURL=f", "ledtIndex=99999999999"} << false;

    // A parameter needs both key and value, and blanks alone count as empty for each.
    QTest::newRow("parameter valid") << "Parameter" << QStringList{"ledtKey=k", "ledtValue=v"} << true;
    QTest::newRow("parameter value blank") << "Parameter" << QStringList{"ledtKey=k", "ledtValue=  "} << false;
    QTest::newRow("parameter key blank") << "Parameter" << QStringList{"ledtKey= ", "ledtValue=v"} << false;

    const QStringList lLdapValid{"ledtUUID=" + cUUID, "ledtName=L", "ledtServer=ldap://x", "ledtMode=m",
                                 "ledtNode=n",        "ledtOptions=o"};
    // An LDAP record needs all six of UUID, name, server, mode, node and options; only the
    // description is optional.
    QTest::newRow("ldap new record") << "LDAP" << QStringList{"ledtUUID=" + cUUID} << false;
    QTest::newRow("ldap valid") << "LDAP" << lLdapValid << true;
    QTest::newRow("ldap options cleared") << "LDAP" << (lLdapValid + QStringList{"ledtOptions="}) << false;
    QTest::newRow("ldap mode blank") << "LDAP" << (lLdapValid + QStringList{"ledtMode= "}) << false;
    QTest::newRow("ldap server empty") << "LDAP" << (lLdapValid + QStringList{"ledtServer="}) << false;
}

// The kind, the pairs typed, and the exact text expected in lblWhyNotOk.
void tst_editors::whyOkIsDisabled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QString>("why");

    const QStringList lMsValid{"ledtUUID=" + cUUID, "ledtName=PRD", "ledtHost=h", "ledtPort=3600"};
    QTest::newRow("port out of range")
        << "MessageServer" << (lMsValid + QStringList{"ledtPort=70000"}) << "Port must be a number from 0 to 65535";
    QTest::newRow("http port out of range") << "MessageServer" << (lMsValid + QStringList{"ledtHttpPort=65536"})
                                            << "HTTP Port must be a number from 0 to 65535";
    // The first field that fails is named, in the order of the fields.
    QTest::newRow("first field wins") << "MessageServer"
                                      << (lMsValid + QStringList{"ledtName=", "ledtPort=70000"}) << "Name is missing";
    QTest::newRow("uuid") << "Router" << QStringList{"ledtUUID=abc", "ledtName=R", "ledtRouter=/H/x"}
                          << "UUID must have 36 characters";
    QTest::newRow("parameter value") << "Parameter" << QStringList{"ledtKey=k"} << "Value is missing";
}

// Escape closes the editor unconfirmed, so openEmpty must return false.
void tst_editors::whyOkIsDisabled()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, input);
    QFETCH(QString, why);
    whenOpen([&](QWidget* pDialog) {
        typeAll(pDialog, input);
        QCOMPARE(pDialog->findChild<QLabel*>("lblWhyNotOk")->text(), why);
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    QVERIFY(!openEmpty(kind));
}

// The UUID is made by the program: typing starts in the field after it.
void tst_editors::focusStartsAfterTheUUID()
{
    // Only these three editors have a UUID field. Include and Parameter are left out.
    for (const QString lKind : {"MessageServer", "Router", "LDAP"}) {
        whenOpen([&](QWidget* pDialog) {
            // The dialog's own focus child: the window may not be active yet on a busy machine.
            QCOMPARE(pDialog->focusWidget(), edit(pDialog, "ledtName"));
            QTest::keyClick(pDialog, Qt::Key_Escape);
        });
        QVERIFY(!openEmpty(lKind));
    }
}

void tst_editors::okRule()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, input);
    QFETCH(bool, enabled);

    bool lShown = false;
    whenOpen([&](QWidget* pDialog) {
        lShown = true;
        typeAll(pDialog, input);
        QCOMPARE(button(pDialog, "bbtOk")->isEnabled(), enabled);
        // A disabled OK always comes with its reason, an enabled one never.
        QCOMPARE(pDialog->findChild<QLabel*>("lblWhyNotOk")->text().isEmpty(), enabled);
        // Enter confirms exactly while OK is enabled.
        QTest::keyClick(pDialog->focusWidget() ? pDialog->focusWidget() : pDialog, Qt::Key_Return);
        if (pDialog->isVisible())
            QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    QCOMPARE(openEmpty(kind), enabled);
    QVERIFY(lShown);
}

// regular lists the required fields, whose labels must not be italic. italic lists the optional
// ones, which may also be plain labels such as lblRouterID and Label1.
void tst_editors::captions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("regular");
    QTest::addColumn<QStringList>("italic");

    QTest::newRow("MessageServer") << "MessageServer" << "Message Server"
                                   << QStringList{"ledtUUID", "ledtName", "ledtHost", "ledtPort"}
                                   << QStringList{"ledtDescription", "ledtHttpPort", "lblRouterID", "Label1"};
    QTest::newRow("Router") << "Router" << "Router" << QStringList{"ledtUUID", "ledtName", "ledtRouter"}
                            << QStringList{"ledtDescription"};
    QTest::newRow("Include") << "Include" << "Include" << QStringList{"ledtURL", "ledtIndex"}
                             << QStringList{"ledtName", "ledtDescription"};
    QTest::newRow("Parameter") << "Parameter" << "Parameter" << QStringList{"ledtKey", "ledtValue"} << QStringList{};
    QTest::newRow("LDAP") << "LDAP" << "LDAP"
                          << QStringList{"ledtUUID", "ledtName", "ledtServer", "ledtMode", "ledtNode", "ledtOptions"}
                          << QStringList{"ledtDescription"};
}

// Every kind opens on a default record with OK disabled.
void tst_editors::captions()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QStringList, regular);
    QFETCH(QStringList, italic);

    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(pDialog->windowTitle(), caption);
        QCOMPARE(button(pDialog, "bbtOk")->text(), QString("OK"));
        QCOMPARE(button(pDialog, "bbtCancel")->text(), QString("Cancel"));
        QVERIFY(!button(pDialog, "bbtOk")->isEnabled());
        for (const QString& lName : regular)
            QVERIFY2(!field(pDialog, lName)->label()->font().italic(), qPrintable(lName));
        for (const QString& lName : italic) {
            // Plain labels are looked up first; otherwise the label of the labeled field with that
            // name is used.
            auto* lLabel = pDialog->findChild<QLabel*>(lName);
            if (!lLabel)
                lLabel = field(pDialog, lName)->label();
            QVERIFY2(lLabel->font().italic(), qPrintable(lName));
        }
        QTest::mouseClick(button(pDialog, "bbtCancel"), Qt::LeftButton);
    });
    QVERIFY(!openEmpty(kind));
}

// Of the six ways to close the editor, only OK and Enter confirm it.
void tst_editors::closing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("Enter while OK disabled, then Escape") << "enter-disabled" << false;
}

void tst_editors::closing()
{
    QFETCH(QString, way);
    QFETCH(bool, confirmed);

    // A valid router, so OK starts enabled and Enter and OK can confirm.
    tyRouter lRouter = router("R1", "", cUUID);
    lRouter.Router = "/H/x";
    whenOpen([&](QWidget* pDialog) {
        QVERIFY(button(pDialog, "bbtOk")->isEnabled());
        retype(edit(pDialog, "ledtName"), "Changed");
        QLineEdit* lName = edit(pDialog, "ledtName");
        if (way == "ok")
            clickOk(pDialog);
        else if (way == "enter")
            QTest::keyClick(lName, Qt::Key_Return);
        else if (way == "cancel")
            QTest::mouseClick(button(pDialog, "bbtCancel"), Qt::LeftButton);
        else if (way == "escape")
            QTest::keyClick(lName, Qt::Key_Escape);
        else if (way == "close")
            pDialog->close();
        else {
            // Emptying the UUID disables OK, so Return leaves the editor open and Escape then
            // closes it unconfirmed.
            retype(edit(pDialog, "ledtUUID"), "");
            QTest::keyClick(lName, Qt::Key_Return);
            QVERIFY(pDialog->isVisible());
            QTest::keyClick(lName, Qt::Key_Escape);
        }
    });
    QCOMPARE(EditRouter(lRouter), confirmed);
    // The record changes only on confirm. router() leaves hasName unset, and only the write-back
    // on OK sets it.
    QCOMPARE(QString::fromStdString(lRouter.Name), confirmed ? QString("Changed") : QString("R1"));
    QCOMPARE(lRouter.hasName, confirmed);
}

void tst_editors::messageServerFillAndWriteBack()
{
    tyMessageServer lServer = validMessageServer();
    lServer.Description = "";
    lServer.RouterID = "r-b";
    lServer.LdapID = "l-a";
    lServer.HttpPort = 77;
    const tyRouters lRouters{router("A", "first", "r-a"), router("B", "second", "r-b")};
    tyLDAP lLdap;
    lLdap.Name = "Dir";
    lLdap.UUID = "l-a";
    const tyLDAPS lLdaps{lLdap};

    // Cancel after changing fields and drawing a new UUID: nothing is stored.
    tyMessageServer lBefore = lServer;
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(edit(pDialog, "ledtUUID")->text(), cUUID);
        QCOMPARE(edit(pDialog, "ledtName")->text(), QString("PRD"));
        QCOMPARE(edit(pDialog, "ledtHost")->text(), QString("host.example.org"));
        QCOMPARE(edit(pDialog, "ledtPort")->text(), QString("3600"));
        // HttpPort 77 without its presence flag shows as an empty field.
        QCOMPARE(edit(pDialog, "ledtHttpPort")->text(), QString());
        QCOMPARE(pickerOf(pDialog, "cbxRouter")->currentIndex(), 2);
        QCOMPARE(pickerOf(pDialog, "cbxLDAP")->currentIndex(), 1);
        QVERIFY(button(pDialog, "bbtOk")->isEnabled());
        retype(edit(pDialog, "ledtName"), "QAS");
        // The UUID field is not empty, so the UUID button asks before replacing it. The answer is
        // prepared before the click, and the Cancel that follows discards both changes.
        whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
        QTest::mouseClick(button(pDialog, "bbtUUID"), Qt::LeftButton);
        QTest::mouseClick(button(pDialog, "bbtCancel"), Qt::LeftButton);
    });
    QVERIFY(!EditMessageServer(lServer, lRouters, lLdaps));
    QCOMPARE(lServer.Name, lBefore.Name);
    QCOMPARE(lServer.UUID, lBefore.UUID);
    // Cancel also leaves every presence flag as it was.
    QVERIFY(!lServer.hasName && !lServer.hasUUID);

    whenOpen([&](QWidget* pDialog) {
        QTest::keyClicks(edit(pDialog, "ledtDescription"), "typed");
        retype(edit(pDialog, "ledtPort"), "3601");
        clickOk(pDialog);
    });
    QVERIFY(EditMessageServer(lServer, lRouters, lLdaps));
    QCOMPARE(lServer.UUID, cUUID.toStdString());
    QCOMPARE(lServer.Name, std::string("PRD"));
    QCOMPARE(lServer.Host, std::string("host.example.org"));
    QCOMPARE(lServer.Port, 3601);
    QCOMPARE(lServer.Description, std::string("typed"));
    QCOMPARE(lServer.RouterID, std::string("r-b"));
    QCOMPARE(lServer.LdapID, std::string("l-a"));
    // After OK, every field the editor holds is flagged present, including the description that
    // was empty before.
    QVERIFY(lServer.hasUUID && lServer.hasName && lServer.hasHost && lServer.hasPort && lServer.hasDescription
            && lServer.hasRouterID && lServer.hasLdapID);
    // Left empty, the HTTP port keeps the record's value and flag.
    QCOMPARE(lServer.HttpPort, 77);
    QVERIFY(!lServer.hasHttpPort);
}

void tst_editors::routerFillAndWriteBack()
{
    tyRouter lRouter = router("R1", "", cUUID);
    lRouter.Router = "/H/gw/S/3299";
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(edit(pDialog, "ledtUUID")->text(), cUUID);
        QCOMPARE(edit(pDialog, "ledtName")->text(), QString("R1"));
        QCOMPARE(edit(pDialog, "ledtRouter")->text(), QString("/H/gw/S/3299"));
        QCOMPARE(edit(pDialog, "ledtDescription")->text(), QString());
        // Surrounding blanks do not stop OK for the router string.
        retype(edit(pDialog, "ledtRouter"), " /H/other ");
        clickOk(pDialog);
    });
    QVERIFY(EditRouter(lRouter));
    QCOMPARE(lRouter.UUID, cUUID.toStdString());
    QCOMPARE(lRouter.Name, std::string("R1"));
    QCOMPARE(lRouter.Router, std::string(" /H/other ")); // stored as typed
    QCOMPARE(lRouter.Description, std::string());
    QVERIFY(lRouter.hasUUID && lRouter.hasName && lRouter.hasRouter);
    QVERIFY(!lRouter.hasDescription); // absent and left empty: stays absent
}

void tst_editors::includeFillAndWriteBack()
{
    tyInclude lInclude;
    lInclude.URL = "https://example.org/landscape.xml";
    lInclude.Index = 4;
    lInclude.Name = "Global";
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(edit(pDialog, "ledtURL")->text(), QString("https://example.org/landscape.xml"));
        QCOMPARE(edit(pDialog, "ledtIndex")->text(), QString("4"));
        QCOMPARE(edit(pDialog, "ledtName")->text(), QString("Global"));
        // The index field drops the letter, so "1x2" becomes 12.
        retype(edit(pDialog, "ledtIndex"), "1x2");
        QCOMPARE(edit(pDialog, "ledtIndex")->text(), QString("12"));
        clickOk(pDialog);
    });
    QVERIFY(EditInclude(lInclude));
    QCOMPARE(lInclude.URL, std::string("https://example.org/landscape.xml"));
    QCOMPARE(lInclude.Index, 12);
    QCOMPARE(lInclude.Name, std::string("Global"));
    QVERIFY(lInclude.hasURL && lInclude.hasIndex && lInclude.hasName);
    QVERIFY(!lInclude.hasDescription); // absent and left empty: stays absent
}

void tst_editors::parameterFillAndWriteBack()
{
    // Key and value are set, and the test expects OK to set both presence flags.
    tyParameter lParameter{"Key1", false, "Value1", false};
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(edit(pDialog, "ledtKey")->text(), QString("Key1"));
        QCOMPARE(edit(pDialog, "ledtValue")->text(), QString("Value1"));
        retype(edit(pDialog, "ledtKey"), "Key2"); // the key of an existing parameter may change
        clickOk(pDialog);
    });
    QVERIFY(EditParameter(lParameter));
    QCOMPARE(lParameter.Key, std::string("Key2"));
    QCOMPARE(lParameter.Value, std::string("Value1"));
    QVERIFY(lParameter.hasKey && lParameter.hasValue);
}

void tst_editors::ldapFillAndWriteBack()
{
    tyLDAP lLdap;
    lLdap.UUID = cUUID.toStdString();
    lLdap.Name = "Dir";
    lLdap.Server = "ldap://dir:389";
    lLdap.Mode = "0";
    lLdap.Node = "ou=sap";
    lLdap.Options = "opt";
    // Names and texts pair up by index. The description shows empty because it was never set.
    const QStringList lNames{"ledtUUID", "ledtName", "ledtServer", "ledtDescription", "ledtMode", "ledtNode",
                             "ledtOptions"};
    const QStringList lTexts{cUUID, "Dir", "ldap://dir:389", "", "0", "ou=sap", "opt"};
    whenOpen([&](QWidget* pDialog) {
        for (qsizetype i = 0; i < lNames.size(); ++i)
            QCOMPARE(edit(pDialog, lNames[i])->text(), lTexts[i]);
        QVERIFY(button(pDialog, "bbtOk")->isEnabled());
        // keyClicks appends to the empty description, so it becomes "d" and is then flagged
        // present.
        QTest::keyClicks(edit(pDialog, "ledtDescription"), "d");
        clickOk(pDialog);
    });
    QVERIFY(EditLDAP(lLdap));
    QCOMPARE(lLdap.Description, std::string("d"));
    QCOMPARE(lLdap.Options, std::string("opt"));
    QVERIFY(lLdap.hasUUID && lLdap.hasName && lLdap.hasServer && lLdap.hasDescription && lLdap.hasMode
            && lLdap.hasNode && lLdap.hasOptions);
}

// "-" in typed leaves the field as the editor filled it. The last three columns give OK's state
// and the port value and flag found in the record afterwards.
void tst_editors::httpPort_data()
{
    QTest::addColumn<bool>("hasHttpPort");
    QTest::addColumn<QString>("typed"); // "-" leaves the field as filled
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("httpPort");
    QTest::addColumn<bool>("flag");

    // A port without its flag is not shown. An emptied field never overwrites: both the value 8080
    // and the flag stay. Letters are dropped, so "4a4b" stores 44. An out-of-range value disables
    // OK, and Escape leaves the record untouched.
    QTest::newRow("present, untouched") << true << "-" << "8080" << true << 8080 << true;
    QTest::newRow("absent, untouched") << false << "-" << "" << true << 8080 << false;
    QTest::newRow("present, cleared") << true << "" << "8080" << true << 8080 << true;
    QTest::newRow("absent, typed") << false << "443" << "" << true << 443 << true;
    QTest::newRow("letters refused") << false << "4a4b" << "" << true << 44 << true;
    QTest::newRow("out of range") << true << "2147483648" << "8080" << false << 8080 << true;
}

void tst_editors::httpPort()
{
    QFETCH(bool, hasHttpPort);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    QFETCH(int, httpPort);
    QFETCH(bool, flag);

    tyMessageServer lServer = validMessageServer();
    lServer.HttpPort = 8080;
    lServer.hasHttpPort = hasHttpPort;
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(edit(pDialog, "ledtHttpPort")->text(), shown);
        if (typed != "-")
            retype(edit(pDialog, "ledtHttpPort"), typed);
        QCOMPARE(button(pDialog, "bbtOk")->isEnabled(), enabled);
        if (enabled)
            clickOk(pDialog);
        else
            QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    // The record is only written on OK, so the rows that end with Escape expect the original 8080
    // and flag.
    QCOMPARE(EditMessageServer(lServer, {}, {}), enabled);
    QCOMPARE(lServer.HttpPort, httpPort);
    QCOMPARE(lServer.hasHttpPort, flag);
}

// An empty UUID is replaced at once, without a question. Any other text, blanks included, brings
// the question "Change the UUID ?". Yes replaces the UUID, while No or closing the box with Escape
// keeps it.
void tst_editors::uuidButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("changed");

    for (const char* lKind : {"MessageServer", "Router", "LDAP"}) {
        QTest::addRow("%s empty", lKind) << lKind << "" << 0 << true;
        QTest::addRow("%s Yes", lKind) << lKind << "abc" << int(QMessageBox::Yes) << true;
    }
    QTest::newRow("Router No") << "Router" << "abc" << int(QMessageBox::No) << false;
    QTest::newRow("Router blanks, No") << "Router" << "   " << int(QMessageBox::No) << false;
    QTest::newRow("LDAP box closed") << "LDAP" << cUUID << int(QMessageBox::Escape) << false;
}

void tst_editors::uuidButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(bool, changed);

    whenOpen([&](QWidget* pDialog) {
        QPushButton* lButton = button(pDialog, "bbtUUID");
        // The button shows no text, so its tooltip and accessible name carry its meaning.
        QCOMPARE(lButton->toolTip(), QString("New UUID"));
        QCOMPARE(lButton->accessibleName(), QString("New UUID"));
        QVERIFY(lButton->text().isEmpty());
        QLineEdit* lUUID = edit(pDialog, "ledtUUID");
        retype(lUUID, before);
        QString lQuestion;
        // The answering step is prepared before the click because the click returns only after the
        // question is answered.
        if (answer != 0) {
            whenOpen([&](QWidget* pBox) {
                lQuestion = modal::textOf(pBox);
                if (answer == QMessageBox::Escape)
                    QTest::keyClick(pBox, Qt::Key_Escape);
                else
                    modal::answer(pBox, QMessageBox::StandardButton(answer));
            });
        }
        QTest::mouseClick(lButton, Qt::LeftButton);
        QCOMPARE(lQuestion, answer != 0 ? QString("Change the UUID ?") : QString());
        if (changed) {
            QVERIFY(lUUID->text() != before);
            // A new UUID is lowercase hexadecimal in the 8-4-4-4-12 form.
            QVERIFY(QRegularExpression("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$").match(lUUID->text()).hasMatch());
        } else {
            QCOMPARE(lUUID->text(), before);
        }
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    QVERIFY(!openEmpty(kind));
}

void tst_editors::picker_data()
{
    QTest::addColumn<QString>("kind"); // which picker
    QTest::addColumn<QStringList>("records"); // "name|description|uuid"
    QTest::addColumn<QString>("selectedUUID");
    QTest::addColumn<int>("openIndex");
    QTest::addColumn<int>("choose"); // line to choose, -1 to leave the picker alone
    QTest::addColumn<QString>("stored");

    const QStringList lABC{"A|first|uuid-a", "B|second|uuid-b", "C|third|uuid-c"};
    const QString lLong = QString("x").repeated(20) + QString("0123456789").repeated(5);
    QTest::newRow("match B") << "Router" << lABC << "uuid-b" << 2 << -1 << "uuid-b";
    QTest::newRow("match first") << "Router" << lABC << "uuid-a" << 1 << -1 << "uuid-a";
    QTest::newRow("no match") << "Router" << lABC << "" << -1 << -1 << "";
    // An ID that no router carries is kept: its own line is selected.
    QTest::newRow("case-sensitive: kept") << "Router" << lABC << "UUID-B" << 4 << -1 << "UUID-B";
    QTest::newRow("duplicates: last wins") << "Router" << QStringList{"A|a|dup", "B|b|dup"} << "dup" << 2 << -1 << "dup";
    QTest::newRow("empty entry chosen") << "Router" << lABC << "uuid-b" << 2 << 0 << "";
    QTest::newRow("other entry chosen") << "Router" << lABC << "uuid-b" << 2 << 3 << "uuid-c";
    // lLong has 20 + 50 = 70 characters and is stored whole.
    QTest::newRow("uuid over 50") << "Router" << QStringList{"L|long|" + lLong} << "" << -1 << 1 << lLong;
    QTest::newRow("unknown over 50 kept") << "Router" << lABC << lLong << 4 << -1 << lLong;
    QTest::newRow("no name, no description") << "Router" << QStringList{"||u-1"} << "" << -1 << 1 << "u-1";
    QTest::newRow("no routers: unknown cleared") << "Router" << QStringList{} << "uuid-a" << 1 << 0 << "";
    QTest::newRow("LDAP match") << "LDAP" << lABC << "uuid-c" << 3 << -1 << "uuid-c";
    QTest::newRow("LDAP empty entry chosen") << "LDAP" << lABC << "uuid-c" << 3 << 0 << "";
}

void tst_editors::picker()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, records);
    QFETCH(QString, selectedUUID);
    QFETCH(int, openIndex);
    QFETCH(int, choose);
    QFETCH(QString, stored);

    tyRouters lRouters;
    tyLDAPS lLdaps;
    // Each record becomes both a router and an LDAP record.
    for (const QString& lText : records) {
        const QStringList lParts = lText.split('|');
        lRouters.push_back(router(lParts[0], lParts[1], lParts[2]));
        tyLDAP lLdap;
        lLdap.Name = lParts[0].toStdString();
        lLdap.Description = lParts[1].toStdString();
        lLdap.UUID = lParts[2].toStdString();
        lLdaps.push_back(lLdap);
    }
    const bool lRouter = kind == "Router";
    tyMessageServer lServer = validMessageServer();
    (lRouter ? lServer.RouterID : lServer.LdapID) = selectedUUID.toStdString();
    // Only the picker under test gets records. The other ID must still be empty after OK.
    if (!lRouter)
        lRouters.clear(); // the other picker is left empty
    else
        lLdaps.clear();

    whenOpen([&](QWidget* pDialog) {
        QComboBox* lPicker = pickerOf(pDialog, lRouter ? "cbxRouter" : "cbxLDAP");
        // openIndex one past the last record means the selected ID matched none.
        const bool lUnknown = openIndex == records.size() + 1;
        QCOMPARE(lPicker->count(), records.size() + (lUnknown ? 2 : 1));
        QCOMPARE(lPicker->itemText(0), QString());
        QCOMPARE(lPicker->currentIndex(), openIndex);
        if (lUnknown)
            QCOMPARE(lPicker->currentText(), "(unknown) " + selectedUUID);
        if (choose >= 0) {
            lPicker->setFocus();
            QTest::keyClick(lPicker, Qt::Key_Home);
            for (int i = 0; i < choose; ++i)
                QTest::keyClick(lPicker, Qt::Key_Down);
            QCOMPARE(lPicker->currentIndex(), choose);
        }
        clickOk(pDialog);
    });
    QVERIFY(EditMessageServer(lServer, lRouters, lLdaps));
    QCOMPARE(QString::fromStdString(lRouter ? lServer.RouterID : lServer.LdapID), stored);
    QCOMPARE(QString::fromStdString(lRouter ? lServer.LdapID : lServer.RouterID), QString());
}

void tst_editors::pickerEntries()
{
    // Columns are padded in UTF-16 code units: the clef counts as two.
    const QString lClef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    // The longest name is BBB with 3 units. Each name is followed by two blanks per unit it is
    // shorter, plus four: A gets 2*2+4 = 8, the two-unit clef 2*1+4 = 6, BBB 4. Descriptions
    // follow the same rule against dd. Then 200 blanks precede the UUID.
    const tyRouters lRouters{router("A", "dd", "u1"), router("BBB", "", "u2"), router(lClef, "", "u3")};
    const QString lGap = QString(200, ' ');
    const QStringList lExpected{
        "A" + QString(8, ' ') + "dd" + QString(4, ' ') + lGap + "u1",
        "BBB" + QString(4, ' ') + QString(8, ' ') + lGap + "u2",
        lClef + QString(6, ' ') + QString(8, ' ') + lGap + "u3",
    };
    tyMessageServer lServer = validMessageServer();
    whenOpen([&](QWidget* pDialog) {
        QComboBox* lPicker = pickerOf(pDialog, "cbxRouter");
        for (int i = 0; i < lExpected.size(); ++i)
            QCOMPARE(lPicker->itemText(i + 1), lExpected[i]);
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    // Escape closes the editor unconfirmed.
    QVERIFY(!EditMessageServer(lServer, lRouters, {}));
}

void tst_editors::pickerHugeName()
{
    // A name of a million characters pads every other line to two million
    // blanks. The picker keeps only the records and builds a line when it is
    // asked for, so opening the editor and its list costs memory in
    // proportion to the records, not to a hundred padded lines.
    const qsizetype lHuge = 1000000;
    tyRouters lRouters;
    for (int i = 0; i < 100; ++i) {
        // Record 50 has the million-character name. The others are R00 to R99 with two digits.
        const QString lName = i == 50 ? QString(lHuge, 'n') : QString("R%1").arg(i, 2, 10, QChar('0'));
        lRouters.push_back(router(lName, "d", QString("uuid-%1").arg(i)));
    }
    tyMessageServer lServer = validMessageServer();
    lServer.RouterID = "uuid-50";
    const std::size_t lBefore = heapInUse();
    whenOpen([&](QWidget* pDialog) {
        QComboBox* lPicker = pickerOf(pDialog, "cbxRouter");
        // The tester checks the picker's model for consistency while it is used.
        QAbstractItemModelTester lTester(lPicker->model());
        QCOMPARE(lPicker->count(), 101);
        QCOMPARE(lPicker->currentIndex(), 51);
        const QString lLine = lPicker->itemText(52);
        QCOMPARE(lLine.size(), 3 + 2 * (lHuge - 3 + 1) + 2 + 1 + 2 + 200 + 2 + 7);
        QVERIFY(lLine.endsWith(QString(204, ' ') + "uuid-51"));
        // Showing the popup makes the view ask for the lines it displays.
        lPicker->showPopup();
        QTRY_VERIFY(lPicker->view()->isVisible());
        QCoreApplication::processEvents();
        const std::size_t lNow = heapInUse();
        // The heap may shrink while the editor is open, and the unsigned subtraction would then
        // wrap, so the difference is floored at 0.
        const std::size_t lInUse = lNow > lBefore ? lNow - lBefore : 0;
        // 99 lines of about two million UTF-16 units each would take about 2,000,000 * 2 * 99
        // bytes, roughly 396 MB, far beyond this 64 MB bound.
        QVERIFY2(lInUse < 64 * 1024 * 1024, qPrintable(QString("%1 MB in use").arg(lInUse >> 20)));
        QTest::keyClick(lPicker->view(), Qt::Key_Down);
        QTest::keyClick(lPicker->view(), Qt::Key_Return);
        QTRY_VERIFY(!lPicker->view()->isVisible());
        QCOMPARE(lPicker->currentIndex(), 52);
        clickOk(pDialog);
    });
    QVERIFY(EditMessageServer(lServer, lRouters, {}));
    QCOMPARE(lServer.RouterID, std::string("uuid-51"));
}

void tst_editors::fileChooser()
{
    QTemporaryDir lDir;
    QVERIFY(lDir.isValid());
    // An empty file is created at the path the chooser will be given.
    const QString lPath = lDir.filePath("chosen.xml");
    QFile lFile(lPath);
    QVERIFY(lFile.open(QIODevice::WriteOnly));
    lFile.close();

    tyInclude lInclude;
    lInclude.URL = "https://example.org/landscape.xml";
    whenOpen([&](QWidget* pDialog) {
        QPushButton* lButton = button(pDialog, "bbtURL");
        QCOMPARE(lButton->toolTip(), QString("Choose file"));
        QCOMPARE(lButton->accessibleName(), QString("Choose file"));
        QLineEdit* lURL = edit(pDialog, "ledtURL");

        // Escape closes the chooser without a choice, and the URL keeps its old value.
        whenOpen([](QWidget* pChooser) { QTest::keyClick(pChooser, Qt::Key_Escape); });
        QTest::mouseClick(lButton, Qt::LeftButton);
        QCOMPARE(lURL->text(), QString("https://example.org/landscape.xml"));

        whenOpen([&](QWidget* pChooser) {
            QVERIFY(qobject_cast<QFileDialog*>(pChooser));
            auto* lName = pChooser->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(lName);
            lName->setText(lPath); // typed at once: typing lets the dialog change folders
            QTest::keyClick(lName, Qt::Key_Return);
        });
        QTest::mouseClick(lButton, Qt::LeftButton);
        // The URL becomes the full path typed into the chooser.
        QCOMPARE(lURL->text(), lPath);
        clickOk(pDialog);
    });
    QVERIFY(EditInclude(lInclude));
    QCOMPARE(QString::fromStdString(lInclude.URL), lPath);
}

void tst_editors::longUUIDKept()
{
    // A UUID longer than the field's limit is shown whole and blocks OK
    // instead of being cut silently; typing stays limited.
    tyRouter lRouter = router("R1", "", cUUID + "-extra");
    lRouter.Router = "/H/x";
    whenOpen([&](QWidget* pDialog) {
        QLineEdit* lUUID = edit(pDialog, "ledtUUID");
        QCOMPARE(lUUID->text(), cUUID + "-extra");
        QVERIFY(!button(pDialog, "bbtOk")->isEnabled());
        // The cursor moves to the end without selecting, so the next key appends.
        lUUID->end(false);
        QTest::keyClicks(lUUID, "x");
        QCOMPARE(lUUID->text(), cUUID + "-extra");
        // Six backspaces remove "-extra" and leave the 36 characters of cUUID, which enables OK.
        // Another x is then refused, so typing is capped at 36.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(lUUID, Qt::Key_Backspace);
        QVERIFY(button(pDialog, "bbtOk")->isEnabled());
        QTest::keyClicks(lUUID, "x");
        QCOMPARE(lUUID->text(), cUUID);
        clickOk(pDialog);
    });
    QVERIFY(EditRouter(lRouter));
    QCOMPARE(QString::fromStdString(lRouter.UUID), cUUID);
}

// QTEST_MAIN creates the application object the widgets need and runs every slot in turn.
QTEST_MAIN(tst_editors)
#include "tst_editors.moc"
