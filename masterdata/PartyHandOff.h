#pragma once
// What the customer and supplier lookup hands to the window that opened it,
// by table and caller word: which box, label, check box, button, flag or
// header column of which window receives which value. Deciding the writes is
// a rule without windows; applying them finds the caller's window and its
// controls by name, so the lookup needs no code of its callers.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace dunvar {

struct HandOffWrite {
    enum class Kind {
        Text,      // text box text or label caption
        Check,     // check box: value 0 or 1
        Enable,    // button enabled
        Flag,      // public variable of the window (a Qt property)
        RowField,  // column at a position of the current row of a data control
    };
    QString window;   // design name of the receiving window
    QString control;  // control, data control or variable name
    Kind kind = Kind::Text;
    QVariant value;
    int position = -1;  // RowField only
};

// The column each of the lookup's eight boxes shows: box 0 is the party's
// code (the first column of either table), then name, NIF, address, postcode,
// town, account and surcharge flag.
const QStringList& lookupBoxColumns();

// The surcharge flag of a party's RE value: any number but 0 means subject;
// empty or not a number means not subject.
bool subjectToSurcharge(const QVariant& re);

// The writes for one party row; nothing for an unknown table and caller-word
// pair, and nothing for an empty row (a lookup that found no party hands
// nothing over and unlocks nothing).
QList<HandOffWrite> partyHandOff(const QString& tabla, const QString& llamado, const QSqlRecord& row);

// Applies the writes to the live windows. A write whose window or control is
// not there is skipped and the others still happen. Returns how many were made.
int applyHandOff(const QList<HandOffWrite>& writes);

}  // namespace dunvar
