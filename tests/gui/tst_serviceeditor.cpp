// The service editor driven as a user would: choosing the type, typing into
// the fields, choosing in the pickers. What it stores is compared, field by
// field and flag by flag, with what the reader makes of the attributes a save
// would write.
#include "tst_editors_modal.h"

#include "widgets/LabeledEdit.h"
#include "editors/uService.h"
#include "model/uTools.h"
#include "tools/LandscapeJson.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <cstdio>

using modal::retype;
using modal::whenOpen;

namespace {

// The UUID given to every service opened in okRule and storesAsTheReaderReads. It is 36 characters
// long, so the "UUID of 35" row of okRule_data, which takes its first 35 characters, falls one
// short.
const QString cUUID = QStringLiteral("0123abcd-4567-89ab-cdef-0123456789ab");
const char* const cMessageServer = "5e1f0a2b-0000-4000-8000-00000000e501";
const char* const cRouter = "5e1f0a2b-0000-4000-8000-00000000a001";
const char* const cSAPGUI = "5e1f0a2b-0000-4000-8000-000000005a01";

// Every control that only some types show.
const QStringList cTypeFields{"ledtSystemID", "ledtServer",   "cbxMessageServer", "cbxRouter",       "ledtMode",
                              "ledtSNCop",    "ledtSNCname",  "ledtSAPcpg",       "ledtDCpg",        "chkWan",
                              "ledtURL",      "cbxSAPGui",    "ledtClient",       "ledtLanguage",    "ledtUser",
                              "ledtTransaction", "ledtParameters", "cbxLink"};

// One message server, one router, a SAP GUI and a Fiori service to pick.
tyLandscape PickerLandscape()
{
    // The landscape whose records fill the editor's pickers. The tests count the picker lines
    // against it, so each list added here changes those counts.
    tyLandscape l;
    tyMessageServer lServer;
    // The comma operator sets both fields in one statement; the same style recurs below.
    lServer.Name = "PRD", lServer.UUID = cMessageServer;
    l.MessageServers = {lServer};
    tyRouter lRouter;
    lRouter.Name = "R1", lRouter.UUID = cRouter;
    l.Routers = {lRouter};
    // The SAP GUI service is built through Decode_Service, the same reader a file goes through.
    // Its type and UUID are therefore read, not just assigned.
    const QString lGui = QString::fromUtf8(R"(type="SAPGUI" name="PRD GUI" uuid="%1")").arg(cSAPGUI);
    l.Services = {Decode_Service(lGui.toStdString(), ""), Decode_Service(R"(type="FIORI" name="Launchpad" uuid="f")", "")};
    return l;
}

// Finds a child by object name. It warns with that name before returning null, so a misspelt or
// missing control shows in the log beside the failure it causes.
QWidget* control(QWidget* pDialog, const QString& pName)
{
    // findChild searches all descendants recursively, so controls nested in layouts or group boxes
    // are found too.
    QWidget* lControl = pDialog->findChild<QWidget*>(pName);
    if (!lControl)
        qWarning("no control %s", qPrintable(pName));
    return lControl;
}

// Chooses a line of a drop-down list by its number, or by its text.
void choose(QComboBox* pList, const QString& pLine)
{
    bool lNumber = false;
    const int lIndex = pLine.toInt(&lNumber);
    // findText gives -1 for a text not in the list, and -1 is passed on unchanged. A type name
    // made only of digits would be taken as a line number.
    modal::choose(pList, lNumber ? lIndex : pList->findText(pLine));
}

// "name=value" steps in this order: typed into a field, chosen in a list
// (a line number or text), ticked ("1") or cleared ("0"), or typed into the
// memo with "|" for a line break.
void act(QWidget* pDialog, const QStringList& pSteps)
{
    // Steps run in list order, so later steps see the state earlier ones left. For example,
    // "ledtServer=" runs before "cbxMessageServer=1", and "chkWan=1" runs before "chkWan=0".
    for (const QString& lStep : pSteps) {
        // Only the first '=' separates name from value. "ledtSNCname=p:CN=PRD" therefore sets
        // ledtSNCname to "p:CN=PRD".
        const qsizetype lEq = lStep.indexOf('=');
        const QString lName = lStep.left(lEq);
        const QString lValue = lStep.mid(lEq + 1);
        QWidget* lControl = control(pDialog, lName);
        // Only a control a user could see may be driven. QVERIFY2 returns from act at the first
        // missing or hidden control, so the steps after it are not performed and the row fails.
        QVERIFY2(lControl && lControl->isVisibleTo(pDialog), qPrintable(lName));
        if (auto* lField = qobject_cast<TLabeledEdit*>(lControl)) {
            // The labelled field is driven through its inner edit, so the editor sees the text as
            // typed input.
            retype(lField->edit(), lValue);
        } else if (auto* lList = qobject_cast<QComboBox*>(lControl)) {
            choose(lList, lValue);
        } else if (auto* lBox = qobject_cast<QCheckBox*>(lControl)) {
            // The box is clicked only when its state differs from the wanted one, so "chkWan=1" on
            // a ticked box changes nothing. The click lands 4 pixels from the left edge at half
            // height, inside the box rather than at its centre.
            if (lBox->isChecked() != (lValue == "1"))
                QTest::mouseClick(lBox, Qt::LeftButton, {}, QPoint(4, lBox->height() / 2));
        } else if (auto* lMemo = qobject_cast<QPlainTextEdit*>(lControl)) {
            // Focus, select-all and Delete empty the memo by keystrokes before typing, so the old
            // text never survives in front of the new one.
            lMemo->setFocus();
            lMemo->selectAll();
            QTest::keyClick(lMemo, Qt::Key_Delete);
            // "first|second" becomes two lines joined by one Return. "memMemo= | " types a blank,
            // Return and a blank, which gives a memo made only of blanks.
            const QStringList lLines = lValue.split('|');
            for (qsizetype i = 0; i < lLines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(lMemo, Qt::Key_Return);
                QTest::keyClicks(lMemo, lLines[i]);
            }
        }
    }
}

// The enabled state of the OK button is what the okRule rows compare. findChild must find bbtOk,
// since its result is dereferenced at once.
bool okEnabled(QWidget* pDialog) { return pDialog->findChild<QPushButton*>("bbtOk")->isEnabled(); }

void clickOk(QWidget* pDialog)
{
    // A disabled OK fails here straight away, instead of a click that does nothing and leaves the
    // dialog open.
    QVERIFY(okEnabled(pDialog));
    QTest::mouseClick(pDialog->findChild<QPushButton*>("bbtOk"), Qt::LeftButton);
}

// The service as landscape-dump prints it: one field or flag per line.
QStringList DumpLines(const tyService& pService)
{
    // A one-service landscape is written by the same writer landscape-dump uses, so every field
    // and presence flag gets its own line to compare.
    tyLandscape lLandscape;
    lLandscape.Services = {pService};
    std::FILE* lFile = std::tmpfile();
    // Without a temporary file, a single line is returned. Differences sees fewer than 100 lines
    // and reports it as "no dump" instead of comparing.
    if (!lFile)
        return {QStringLiteral("no temporary file")};
    WriteLandscapeJson(lLandscape, lFile);
    // The write leaves the position at the end of the file. Without rewinding, the first fread
    // would return 0 and the dump would be empty.
    std::rewind(lFile);
    QByteArray lBytes;
    char lChunk[4096];
    // Reads in 4096-byte chunks until fread returns 0, so a dump of any length is read whole.
    for (std::size_t n; (n = std::fread(lChunk, 1, sizeof lChunk, lFile)) > 0;)
        lBytes.append(lChunk, qsizetype(n));
    std::fclose(lFile);
    // Each dump line is one list element. Both dumps come from the same writer, so the same index
    // holds the same field in both.
    return QString::fromUtf8(lBytes).split('\n');
}

// The lines in which two services differ, as "stored | expected".
QStringList Differences(const tyService& pStored, const tyService& pExpected)
{
    // Both services are written the same way, so comparing positions compares field against field.
    const QStringList lStored = DumpLines(pStored);
    const QStringList lExpected = DumpLines(pExpected);
    if (lStored.size() < 100) // a dump lists well over a hundred lines per service
        return {QStringLiteral("no dump: ") + lStored.join(' ')};
    QStringList lResult;
    // The loop runs to the longer dump. value(i) gives an empty string past the end of the shorter
    // one, so extra lines show up against "".
    for (qsizetype i = 0; i < std::max(lStored.size(), lExpected.size()); ++i) {
        // Trimming drops indentation, so only the content of a line counts.
        const QString a = lStored.value(i).trimmed(), b = lExpected.value(i).trimmed();
        if (a != b)
            lResult << a + "  |  " + b;
    }
    return lResult;
}

// Reads a service from attribute text and a memo, as loading a file would. The memo defaults to
// empty.
tyService Read(const QString& pAttributes, const QString& pMemo = {})
{
    return Decode_Service(pAttributes.toStdString(), pMemo.toStdString());
}

} // namespace

// Each slot opens the service editor through EditService. A step queued with whenOpen drives the
// dialog while EditService waits for it.
class tst_ServiceEditor : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void fieldsPerType_data();
    void fieldsPerType();
    void okRule_data();
    void okRule();
    void storesAsTheReaderReads_data();
    void storesAsTheReaderReads();
    void pickersListTheirRecords();
    void cancelLeavesTheService();
};

void tst_ServiceEditor::cleanup()
{
    // Runs after each test. Any QDialog still open at top level fails it, named by its object
    // name, so a dialog that was never closed cannot leak into the next test.
    for (QWidget* lWidget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(lWidget), qPrintable(lWidget->objectName()));
}

// Each row names a type and lists which of cTypeFields must be visible once that type is chosen.
// Every other entry of cTypeFields must be hidden.
void tst_ServiceEditor::fieldsPerType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("shown");
    const QStringList lSAPGUI{"ledtSystemID", "ledtServer", "cbxMessageServer", "cbxRouter", "ledtMode",
                              "ledtSNCop",    "ledtSNCname", "ledtSAPcpg",      "ledtDCpg",  "chkWan"};
    const QStringList lWeb{"ledtURL", "ledtClient", "ledtLanguage", "ledtUser"};
    // With no type chosen, none of the type-specific controls are shown.
    QTest::newRow("none") << "" << QStringList{};
    QTest::newRow("SAPGUI") << "SAPGUI" << lSAPGUI;
    // NWBC and FIORI show the web fields plus the SAP GUI picker. URL, Portal and AO show only the
    // web fields.
    QTest::newRow("NWBC") << "NWBC" << (lWeb + QStringList{"cbxSAPGui"});
    QTest::newRow("FIORI") << "FIORI" << (lWeb + QStringList{"cbxSAPGui"});
    QTest::newRow("URL") << "URL" << lWeb;
    QTest::newRow("Portal") << "Portal" << lWeb;
    QTest::newRow("AO") << "AO" << lWeb;
    QTest::newRow("Shortcut") << "Shortcut"
                              << QStringList{"ledtSystemID", "ledtClient", "ledtLanguage", "ledtUser",
                                             "ledtTransaction", "ledtParameters"};
    QTest::newRow("Reference") << "Reference" << QStringList{"cbxLink"};
}

void tst_ServiceEditor::fieldsPerType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, shown);
    // A default service has no type flag, so the type list opens with no choice.
    tyService lService; // no type read
    const tyLandscape lLandscape = PickerLandscape();
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QString("Service"));
        auto* lTypes = pDialog->findChild<QComboBox*>("cbxType");
        // 14 types are offered, with NWBC first and AO last. This holds only for the editor's own
        // list, whose index 0 is a real type.
        QCOMPARE(lTypes->count(), 14);
        QCOMPARE(lTypes->itemText(0), QString("NWBC"));
        QCOMPARE(lTypes->itemText(13), QString("AO"));
        // Nothing is chosen for a service whose type was not read.
        QCOMPARE(lTypes->currentIndex(), -1);
        // Type comes first; the fields of every type follow.
        QVERIFY(lTypes->mapTo(pDialog, QPoint()).y() < control(pDialog, "ledtUUID")->mapTo(pDialog, QPoint()).y());
        // These controls are shown for every type, and also before any type is chosen.
        for (const char* lCommon : {"ledtUUID", "bbtUUID", "ledtName", "ledtDescription", "memMemo"})
            QVERIFY2(control(pDialog, lCommon)->isVisible(), lCommon);
        // The "none" row chooses nothing, so the check below sees the untouched dialog.
        if (!type.isEmpty())
            act(pDialog, {"cbxType=" + type});
        for (const QString& lName : cTypeFields)
            QVERIFY2(control(pDialog, lName)->isVisible() == shown.contains(lName), qPrintable(lName));
        // Escape closes the dialog as a cancel, so EditService returns false below.
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    // whenOpen queues the step before EditService opens the dialog modally. The step runs inside
    // that dialog's event loop.
    QVERIFY(!EditService(lService, lLandscape));
}

void tst_ServiceEditor::okRule_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");

    // A SAP GUI service with everything OK requires: a UUID, a name, a system ID and a server.
    const QString lGui =
        QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="PRD" systemid="PRD" server="h:3200")").arg(cUUID);
    const QString lFiori =
        QString::fromUtf8(R"(type="FIORI" uuid="%1" name="Launchpad" url="https://x")").arg(cUUID);
    const QString lUntyped = QString::fromUtf8(R"(uuid="%1" name="n")").arg(cUUID);
    QTest::newRow("SAPGUI complete") << lGui << QStringList{} << true;
    // A system ID of one blank counts as empty.
    QTest::newRow("SAPGUI without system ID") << lGui << QStringList{"ledtSystemID= "} << false;
    QTest::newRow("SAPGUI neither server nor message server") << lGui << QStringList{"ledtServer="} << false;
    QTest::newRow("SAPGUI message server instead of server")
        << lGui << QStringList{"ledtServer=", "cbxMessageServer=1"} << true;
    QTest::newRow("no type") << lUntyped << QStringList{} << false;
    QTest::newRow("type chosen") << lUntyped << QStringList{"cbxType=Shortcut"} << true;
    // A UUID one character short of 36 keeps OK disabled.
    QTest::newRow("UUID of 35") << lGui << QStringList{"ledtUUID=" + cUUID.left(35)} << false;
    QTest::newRow("name of blanks") << lGui << QStringList{"ledtName=  "} << false;
    // Mode 2 is accepted and mode 3 is not.
    QTest::newRow("mode 2") << lGui << QStringList{"ledtMode=2"} << true;
    QTest::newRow("mode 3") << lGui << QStringList{"ledtMode=3"} << false;
    // The quality of protection accepts -1 through 9. 10 and a lone minus sign disable OK.
    QTest::newRow("SNC QoP -1") << lGui << QStringList{"ledtSNCop=-1"} << true;
    QTest::newRow("SNC QoP 9") << lGui << QStringList{"ledtSNCop=9"} << true;
    QTest::newRow("SNC QoP 10") << lGui << QStringList{"ledtSNCop=10"} << false;
    QTest::newRow("SNC QoP minus only") << lGui << QStringList{"ledtSNCop=-"} << false;
    // The field refuses letters, so "x" never arrives. The value stays as read, and OK stays
    // enabled.
    QTest::newRow("SNC QoP letters refused") << lGui << QStringList{"ledtSNCop=x"} << true;
    // 2147483648 is 2^31, one more than the largest 32-bit signed value, 2147483647, so it counts
    // as invalid.
    QTest::newRow("code page beyond 32 bits") << lGui << QStringList{"ledtSAPcpg=2147483648"} << false;
    QTest::newRow("Fiori complete") << lFiori << QStringList{} << true;
    QTest::newRow("Fiori without URL") << lFiori << QStringList{"ledtURL= "} << false;
    QTest::newRow("client 999") << lFiori << QStringList{"ledtClient=999"} << true;
    // The client field takes only three digits. Typing 1000 leaves 100, which is valid.
    QTest::newRow("client of four digits cut") << lFiori << QStringList{"ledtClient=1000"} << true;
    // A value out of range in a field the type does not show is no obstacle.
    QTest::newRow("hidden mode 7") << lFiori + R"( mode="7")" << QStringList{} << true;
    // The same mode 7 disables OK when the SAP GUI type shows the mode field.
    QTest::newRow("shown mode 7 from the file") << lGui + R"( mode="7")" << QStringList{} << false;
    // Switching to URL makes the URL field count, and this SAP GUI service has no URL.
    QTest::newRow("URL type needs its URL") << lGui << QStringList{"cbxType=URL"} << false;
}

// Reads the row's attributes, replays its steps and compares the state of OK. It always ends with
// Escape, so EditService reports a cancel.
void tst_ServiceEditor::okRule()
{
    QFETCH(QString, attributes);
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    // The service is read through the same reader as a file, so the presence flags are set as a
    // load would set them.
    tyService lService = Read(attributes);
    const tyLandscape lLandscape = PickerLandscape();
    whenOpen([&](QWidget* pDialog) {
        act(pDialog, steps);
        QCOMPARE(okEnabled(pDialog), enabled);
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    QVERIFY(!EditService(lService, lLandscape));
}

void tst_ServiceEditor::storesAsTheReaderReads_data()
{
    // "before" and "memoBefore" are read into the service that gets opened. "after" and
    // "memoAfter" are read into the expected result, and the dumps of the two must agree line for
    // line.
    QTest::addColumn<QString>("before"); // attributes of the service opened
    QTest::addColumn<QString>("memoBefore");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after"); // attributes a save would write
    QTest::addColumn<QString>("memoAfter");

    // A short alias for the UUID, used in every row.
    const QString u = cUUID;
    QTest::newRow("new SAPGUI with message server")
        << QString::fromUtf8(R"(type="SAPGUI")") << ""
        << QStringList{"ledtUUID=" + u, "ledtName=PRD", "ledtSystemID=PRD", "cbxMessageServer=1",
                       "ledtServer=PUBLIC", "cbxRouter=1", "ledtMode=1", "ledtSNCop=-1", "ledtSAPcpg=1100",
                       "ledtDCpg=2", "ledtSNCname=p:CN=PRD", "chkWan=1", "memMemo=first|second"}
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="PRD" systemid="PRD" msid="%2" server="PUBLIC" )"
                          R"(routerid="%3" mode="1" sncop="-1" sapcpg="1100" dcpg="2" sncname="p:CN=PRD" wan="1")")
               .arg(u, cMessageServer, cRouter)
        << "first\nsecond";
    // A URL with & and " is stored as typed. The expected attributes spell these characters as
    // &amp; and &quot;, which the reader turns back into the same characters. Attributes the
    // editor does not show, such as sso2, must come through unchanged.
    QTest::newRow("Fiori URL edited, the rest kept")
        << QString::fromUtf8(R"(uuid="%1" name="Launchpad" type="FIORI" url="https://old" client="001" )"
                          R"(sapguiid="%2" description="" mode="1" wan="0" sso2="x")")
               .arg(u, cSAPGUI)
        << "kept memo" << QStringList{"ledtURL=https://new/ui?a=1&b=\"2\""}
        << QString::fromUtf8(R"(uuid="%1" name="Launchpad" type="FIORI" url="https://new/ui?a=1&amp;b=&quot;2&quot;" )"
                          R"(client="001" sapguiid="%2" description="" mode="1" wan="0" sso2="x")")
               .arg(u, cSAPGUI)
        << "kept memo";
    // An emptied text field stays present but empty (user=""). An emptied number field loses its
    // attribute (client). A memo made only of blanks becomes empty.
    QTest::newRow("emptied: text stays, number goes, memo of blanks goes")
        << QString::fromUtf8(R"(type="NWBC" uuid="%1" name="N" url="u" user="me" client="100" language="EN")").arg(u)
        << "memo" << QStringList{"ledtUser=", "ledtClient=", "memMemo= | "}
        << QString::fromUtf8(R"(type="NWBC" uuid="%1" name="N" url="u" user="" language="EN")").arg(u) << "";
    // Ticking and then clearing a box that was never read leaves wan absent, not "0".
    QTest::newRow("unticked box: absent stays absent, present becomes 0")
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" server="h")").arg(u) << ""
        << QStringList{"chkWan=1", "chkWan=0"}
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" server="h")").arg(u) << "";
    // Clearing a box that was read as ticked stores wan="0".
    QTest::newRow("ticked box cleared")
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" server="h" wan="1")").arg(u) << ""
        << QStringList{"chkWan=0"}
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" server="h" wan="0")").arg(u) << "";
    // An msid or routerid that matches no picker record is kept when its picker is left alone.
    QTest::newRow("unknown IDs kept as they are")
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" msid="elsewhere" routerid="R-1")").arg(u)
        << "" << QStringList{"ledtName=G2"}
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G2" systemid="S" msid="elsewhere" routerid="R-1")").arg(u)
        << "";
    QTest::newRow("unknown ID cleared by the empty line")
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" server="h" routerid="R-1")").arg(u)
        << "" << QStringList{"cbxRouter=0"}
        << QString::fromUtf8(R"(type="SAPGUI" uuid="%1" name="G" systemid="S" server="h" routerid="")").arg(u) << "";
    // Changing the type hides the Fiori fields but does not erase them. The url and sapguiid
    // survive next to the new client.
    QTest::newRow("type changed: fields of the old type kept")
        << QString::fromUtf8(R"(type="FIORI" uuid="%1" name="F" url="https://f" sapguiid="%2" client="100")")
               .arg(u, cSAPGUI)
        << "" << QStringList{"cbxType=URL", "ledtClient=200"}
        << QString::fromUtf8(R"(type="URL" uuid="%1" name="F" url="https://f" sapguiid="%2" client="200")")
               .arg(u, cSAPGUI)
        << "";
    // The client typed as 5 must read the same as client="005" does.
    QTest::newRow("shortcut")
        << QString::fromUtf8(R"(type="Shortcut" uuid="%1" name="S")").arg(u) << ""
        << QStringList{"ledtSystemID=PRD", "ledtClient=5", "ledtUser=me", "ledtLanguage=DE", "ledtTransaction=SE80",
                       "ledtParameters=P=1", "ledtDescription=d"}
        << QString::fromUtf8(R"(type="Shortcut" uuid="%1" name="S" systemid="PRD" client="005" user="me" )"
                          R"(language="DE" transaction="SE80" parameters="P=1" description="d")")
               .arg(u)
        << "";
    QTest::newRow("reference links a service")
        << QString::fromUtf8(R"(type="Reference" uuid="%1" name="Ref")").arg(u) << "" << QStringList{"cbxLink=1"}
        << QString::fromUtf8(R"(type="Reference" uuid="%1" name="Ref" link="%2")").arg(u, cSAPGUI) << "";
}

void tst_ServiceEditor::storesAsTheReaderReads()
{
    QFETCH(QString, before);
    QFETCH(QString, memoBefore);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    QFETCH(QString, memoAfter);
    tyService lService = Read(before, memoBefore);
    // 7 is only a marker. The editor must keep Origin, as the check at the end confirms.
    lService.Origin = 7;
    const tyLandscape lLandscape = PickerLandscape();
    whenOpen([&](QWidget* pDialog) {
        act(pDialog, steps);
        clickOk(pDialog);
    });
    // OK was clicked, so EditService reports a change.
    QVERIFY(EditService(lService, lLandscape));
    // The difference lines go into the failure message, so a failing row names each differing
    // field.
    const QStringList lDifferences = Differences(lService, Read(after, memoAfter));
    QVERIFY2(lDifferences.isEmpty(), qPrintable(lDifferences.join('\n')));
    QCOMPARE(lService.Origin, 7); // still the element it was read from
}

void tst_ServiceEditor::pickersListTheirRecords()
{
    tyLandscape lLandscape = PickerLandscape();
    // A NWBC service with no sapguiid, so its SAP GUI picker starts with no choice.
    tyService lService = Read(QString::fromUtf8(R"(type="NWBC" uuid="%1" name="N" url="u")").arg(cUUID));
    whenOpen([&](QWidget* pDialog) {
        // Only SAP GUI connections can be the one a NWBC service belongs to.
        auto* lSAPGui = pDialog->findChild<QComboBox*>("cbxSAPGui");
        // The empty line plus the SAP GUI service only. The Fiori service is left out.
        QCOMPARE(lSAPGui->count(), 2);
        QVERIFY(lSAPGui->itemText(1).startsWith("PRD GUI"));
        // No sapguiid was read, so no line is chosen.
        QCOMPARE(lSAPGui->currentIndex(), -1);
        // Switching to SAPGUI shows the message server picker, which is checked next.
        act(pDialog, {"cbxType=SAPGUI"});
        auto* lServers = pDialog->findChild<QComboBox*>("cbxMessageServer");
        // The empty line plus the one message server, "PRD".
        QCOMPARE(lServers->count(), 2);
        QVERIFY(lServers->itemText(1).startsWith("PRD"));
        act(pDialog, {"cbxType=Reference"});
        QCOMPARE(pDialog->findChild<QComboBox*>("cbxLink")->count(), 3); // every service
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    QVERIFY(!EditService(lService, lLandscape));
}

void tst_ServiceEditor::cancelLeavesTheService()
{
    // Three changes are made in the dialog and then thrown away: the URL, the type and the memo.
    const QString lAttributes = QString::fromUtf8(R"(type="FIORI" uuid="%1" name="F" url="https://f")").arg(cUUID);
    tyService lService = Read(lAttributes, "memo");
    const tyLandscape lLandscape = PickerLandscape();
    whenOpen([&](QWidget* pDialog) {
        act(pDialog, {"ledtURL=https://changed", "cbxType=SAPGUI", "memMemo=other"});
        // Cancel is clicked by mouse, unlike the Escape used by the other tests.
        QTest::mouseClick(pDialog->findChild<QPushButton*>("bbtCancel"), Qt::LeftButton);
    });
    QVERIFY(!EditService(lService, lLandscape));
    // After Cancel, every field and flag, the memo included, must equal a fresh read of the same
    // attributes.
    const QStringList lDifferences = Differences(lService, Read(lAttributes, "memo"));
    QVERIFY2(lDifferences.isEmpty(), qPrintable(lDifferences.join('\n')));
}

// QTEST_MAIN creates the application object that the dialogs need, then runs the slots in declared
// order.
QTEST_MAIN(tst_ServiceEditor)
#include "tst_serviceeditor.moc"
