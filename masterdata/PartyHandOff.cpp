/*
 * Provides helpers that every party-lookup receiver uses on a picked row. fieldText reads a column
 * as text, empty for a null value or a missing column. subjectToSurcharge turns an RE value into a
 * flag, and surchargeWrites writes that flag to a window's ChkRE check box and TxtCliente_7 box.
 * lookupBoxColumns names the column behind each of the lookup's eight boxes.
 */
#include "masterdata/PartyHandOff.h"

#include "platform/Spanish.h"

namespace dunvar {

QString fieldText(const QSqlRecord& row, int position) {
    const QVariant v = row.value(position);
    return v.isNull() ? QString() : v.toString();
}
QString fieldText(const QSqlRecord& row, const QString& name) {
    const int i = row.indexOf(name);
    return i < 0 ? QString() : fieldText(row, i);
}

QList<HandOffWrite> surchargeWrites(const QString& window, const QSqlRecord& row) {
    const bool re = subjectToSurcharge(row.value(QStringLiteral("RE")));
    // Both steps carry the same flag, 1 or 0 for the check box and "1" or "0" for the box, so they
    // always agree. A row without an RE column counts as not subject.
    return {HandOffWrite{window, QStringLiteral("ChkRE"), HandOffWrite::Kind::Check, re ? 1 : 0},
            textWrite(window, QStringLiteral("TxtCliente_7"), re ? QStringLiteral("1") : QStringLiteral("0"))};
}

const QStringList& lookupBoxColumns() {
    // Box 0 has no column name because the code is read by position 0, and the code column is
    // named differently in each table.
    static const QStringList columns = {QString(),
                                        QStringLiteral("NOMBRE"),
                                        QStringLiteral("DNI"),
                                        QStringLiteral("DOMICILIO"),
                                        QStringLiteral("CP"),
                                        QStringLiteral("POBLACION"),
                                        QStringLiteral("CUENTA"),
                                        QStringLiteral("RE")};
    return columns;
}

bool subjectToSurcharge(const QVariant& re) {
    if (!re.isValid() || re.isNull()) return false;
    // A boolean RE is taken as it is. Anything else is parsed as a number, so "1" is subject while
    // "0" and "abc" are not.
    if (re.typeId() == QMetaType::Bool) return re.toBool();
    const auto n = dv::parseNumber(re.toString());
    return n && *n != 0;
}

}  // namespace dunvar
