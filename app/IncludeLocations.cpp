/*
 * Loads and saves the include settings under the "Includes" group of the user's QSettings, and
 * edits them in a modal dialog. The dialog shows one table row per mapping and a check box for web
 * includes. On OK it writes the table back into the caller's TIncludeSettings; it never writes to
 * the settings store itself.
 */
#include "app/IncludeLocations.h"

#include "widgets/Named.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Fixed organisation and application names, so every call opens the same store.
QSettings Settings()
{
    return QSettings(QStringLiteral("landscape-editor"), QStringLiteral("landscape-editor"));
}

// A missing cell counts as empty, and text is trimmed, so a From made only of spaces is empty too.
QString Text(QTableWidget* pTable, int pRow, int pCol)
{
    const QTableWidgetItem* lItem = pTable->item(pRow, pCol);
    return lItem ? lItem->text().trimmed() : QString();
}

void AddMappingRow(QTableWidget* pTable, const QString& pFrom, const QString& pTo)
{
    // Appends at the end of the table.
    const int lRow = pTable->rowCount();
    pTable->insertRow(lRow);
    pTable->setItem(lRow, 0, new QTableWidgetItem(pFrom));
    pTable->setItem(lRow, 1, new QTableWidgetItem(pTo));
}

} // namespace

TIncludeSettings LoadIncludeSettings()
{
    QSettings lSettings = Settings();
    TIncludeSettings lResult;
    // Defaults to false when the key has never been written.
    lResult.ReadWeb = lSettings.value(QStringLiteral("Includes/ReadWeb"), false).toBool();
    const int lCount = lSettings.beginReadArray(QStringLiteral("Includes/Mappings"));
    for (int i = 0; i < lCount; ++i) {
        lSettings.setArrayIndex(i);
        lResult.Mappings.push_back({lSettings.value(QStringLiteral("From")).toString().toStdString(),
                                    lSettings.value(QStringLiteral("To")).toString().toStdString()});
    }
    lSettings.endArray();
    return lResult;
}

void SaveIncludeSettings(const TIncludeSettings& pSettings)
{
    QSettings lSettings = Settings();
    lSettings.setValue(QStringLiteral("Includes/ReadWeb"), pSettings.ReadWeb);
    // Removes the old array first, so a shorter list leaves no stale entries beyond its new size.
    lSettings.remove(QStringLiteral("Includes/Mappings"));
    lSettings.beginWriteArray(QStringLiteral("Includes/Mappings"), int(pSettings.Mappings.size()));
    for (std::size_t i = 0; i < pSettings.Mappings.size(); ++i) {
        lSettings.setArrayIndex(int(i));
        lSettings.setValue(QStringLiteral("From"), QString::fromStdString(pSettings.Mappings[i].From));
        lSettings.setValue(QStringLiteral("To"), QString::fromStdString(pSettings.Mappings[i].To));
    }
    lSettings.endArray();
}

bool EditIncludeLocations(TIncludeSettings& pSettings, QWidget* pParent)
{
    // The dialog lives on the stack. The lambdas below hold only lTable, which the dialog owns,
    // and use the dialog as their context, so they disconnect when it is destroyed.
    QDialog lDialog(pParent);
    lDialog.setObjectName(QStringLiteral("frmIncludeLocations"));
    lDialog.setWindowTitle(QObject::tr("Include locations"));
    auto* lHint =
        makeNamed<QLabel>(&lDialog, "lblLocationMappings",
                          QObject::tr("Windows locations of includes and the local folders they stand for:"));
    auto* lTable = makeNamed<QTableWidget>(&lDialog, "sgLocationMappings", 0, 2);
    lTable->setHorizontalHeaderLabels({QObject::tr("Windows prefix"), QObject::tr("Local folder")});
    lTable->horizontalHeader()->setStretchLastSection(true);
    lTable->setColumnWidth(0, 220);
    for (const tyLocationMapping& m : pSettings.Mappings)
        AddMappingRow(lTable, QString::fromStdString(m.From), QString::fromStdString(m.To));
    auto* lAdd = makeNamed<QPushButton>(&lDialog, "bbtMappingAdd", QObject::tr("Add"));
    auto* lRemove = makeNamed<QPushButton>(&lDialog, "bbtMappingRemove", QObject::tr("Remove"));
    // Adds an empty row and opens the editor on its first cell.
    QObject::connect(lAdd, &QPushButton::clicked, &lDialog, [lTable] {
        AddMappingRow(lTable, {}, {});
        lTable->setCurrentCell(lTable->rowCount() - 1, 0);
        lTable->editItem(lTable->item(lTable->rowCount() - 1, 0));
    });
    QObject::connect(lRemove, &QPushButton::clicked, &lDialog, [lTable] {
        // Does nothing when no row is current.
        if (lTable->currentRow() >= 0)
            lTable->removeRow(lTable->currentRow());
    });
    auto* lWeb = makeNamed<QCheckBox>(&lDialog, "chkReadWebIncludes", QObject::tr("Read web includes"));
    lWeb->setChecked(pSettings.ReadWeb);
    auto* lButtons = makeNamed<QDialogButtonBox>(&lDialog, "bbxIncludeLocations",
                                                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    lButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("bbtOk"));
    lButtons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("bbtCancel"));
    QObject::connect(lButtons, &QDialogButtonBox::accepted, &lDialog, &QDialog::accept);
    QObject::connect(lButtons, &QDialogButtonBox::rejected, &lDialog, &QDialog::reject);

    auto* lRowButtons = new QHBoxLayout;
    lRowButtons->addWidget(lAdd);
    lRowButtons->addWidget(lRemove);
    lRowButtons->addStretch(1);
    auto* lLayout = new QVBoxLayout(&lDialog);
    lLayout->addWidget(lHint);
    lLayout->addWidget(lTable, 1);
    lLayout->addLayout(lRowButtons);
    lLayout->addWidget(lWeb);
    lLayout->addWidget(lButtons);
    lDialog.resize(560, 320);
    // On Cancel, pSettings is left exactly as it was.
    if (lDialog.exec() != QDialog::Accepted)
        return false;
    pSettings.Mappings.clear();
    // Rows whose trimmed From is empty are dropped; an empty To is kept. For example, rows
    // ("S:/Shared/", "/mnt/shared/") and (" ", "x") keep only the first.
    for (int r = 0; r < lTable->rowCount(); ++r)
        if (!Text(lTable, r, 0).isEmpty())
            pSettings.Mappings.push_back(
                {Text(lTable, r, 0).toStdString(), Text(lTable, r, 1).toStdString()});
    pSettings.ReadWeb = lWeb->isChecked();
    return true;
}
