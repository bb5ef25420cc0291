// The lines of a router or LDAP picker. Only the records are kept; a line's
// text is built when it is asked for. One very long name pads every other
// line to its length, so holding all lines as strings would cost memory in
// proportion to the number of records times the longest name.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

struct PickerRecord {
    QString Name;
    QString Description;
    QString UUID;
};

class TPickerModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TPickerModel(QObject* parent = nullptr);

    // Replaces the records; row 0 is the empty line, row p + 1 the line of
    // record p. A non-empty pUnknownID adds one last line, "(unknown) "
    // followed by the ID, for an ID that no record carries.
    void setRecords(std::vector<PickerRecord> pRecords, QString pUnknownID = {});
    const std::vector<PickerRecord>& records() const { return FRecords; }
    // The row of the unknown ID's line, or -1 when there is none.
    int unknownRow() const;
    const QString& unknownID() const { return FUnknownID; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The text of a row: the name, two blanks per unit of (longest name -
    // name length + 1), two blanks and the description, two blanks per unit
    // of (longest description - description length + 1), 200 blanks, two
    // blanks and the UUID. Lengths in UTF-16 code units; the empty line and
    // rows out of range give "", the unknown ID's line its own text.
    QString lineText(int pRow) const;

private:
    std::vector<PickerRecord> FRecords;
    QString FUnknownID;
    qsizetype lngName = 0;
    qsizetype lngDescription = 0;
};
