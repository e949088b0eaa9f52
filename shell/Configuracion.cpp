/*
 * Shared procedures: statements on the open company's database, date literals, one value from a
 * quoted key=value line, the identity letter, and a slot for the yearly-table maker.
 */
#include "shell/Configuracion.h"

#include <QRegularExpression>

#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

dv::SqlResult Ejecutar_SQL(const QString& sql, const QVariantList& params) {
    return dv::sqlExec(companyDb(), sql, params);
}

QString Fecha_SQL(const QString& text) {
    // An impossible date such as 31/02/2013 is no date and comes back as it
    // was, so the 1980 fallback of a failed conversion cannot arise here.
    auto d = dv::parseDate(text);
    if (!d) return text;
    return QLatin1Char('\'') + dv::isoDate(*d) + QLatin1Char('\'');
}

std::optional<QString> Obtener_Valor(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    // With the file's quotes, "ANCHO_LOGO=120" (16 characters, '=' at 11) gives n = 4, so right
    // takes 120" and the chop leaves 120. A line with no '=' yields all of it but its last
    // character.
    const qsizetype n = eq < 0 ? line.size() : line.size() - eq - 1;
    if (n <= 0) return std::nullopt;
    QString v = line.right(n);
    v.chop(1);
    return v;
}

QString Letra_NIF(int remainder) {
    static const QString letters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    if (remainder < 0 || remainder > 22) return QString();
    return letters.at(remainder);
}

bool isJournalTableName(const QString& nombre) {
    static const QRegularExpression re(QStringLiteral("\\AT_\\d{4}\\z"));
    return re.match(nombre).hasMatch();
}

namespace {
YearTableMaker& yearTableMaker() {
    static YearTableMaker maker;
    return maker;
}
}  // namespace

void registerYearTableMaker(YearTableMaker maker) {
    yearTableMaker() = std::move(maker);
}

bool makeYearTable(QSqlDatabase db, const QString& nombre) {
    // The maker is tested first, so with none registered the result is false instead of a
    // bad_function_call.
    return yearTableMaker() && yearTableMaker()(db, nombre);
}

}  // namespace dunvar
