/*
 * Fills company 1 of a folder in three steps, stopping at the first reason to stop. First it reads
 * the company's register row and goes on only if the status is LIBRE. Next, if the company's three
 * document tables are empty, it runs the shipped demo_documents.sql in one transaction. Last, it
 * rewrites the configuration with the register's identity and with warranty and stock control on.
 * Each database is closed as soon as its step is done.
 */
#include "shell/DemoCompany.h"

#include <optional>

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "platform/Transaction.h"
#include "shell/ConfigFile.h"
#include "shell/Configuracion.h"
#include "shell/ProgramFolder.h"

namespace dunvar {

namespace {

// Configuration lines (0-based) the demo sets.
constexpr int kLineCif = 15;
constexpr int kLineAddress = 16;
constexpr int kLineTown = 17;
constexpr int kLineWarranty = 19;
constexpr int kLineStock = 32;

}  // namespace

dv::Outcome fillDemoCompany(const QString& folder) {
    const QString controlPath = dv::resolveIn(folder, QStringLiteral("Empresas.mdb"));
    const QString companyPath = dv::resolveIn(folder, QStringLiteral("1.MDB"));
    const QString configPath = dv::resolveIn(folder, QStringLiteral("1.CFG"));
    const auto company =
        dv::sqlRecords(dv::database(controlPath),
                       QStringLiteral("SELECT DNI, DIRECCION, CP, POBLACION, ESTADO FROM T_Empresas "
                                      "WHERE COD_EMP = 1"));
    // The rows are already read, so the control database is closed before the status is looked at.
    dv::closeDatabase(controlPath);
    if (!company)
        return dv::Outcome::failure(QStringLiteral("No se puede leer la empresa de ejemplo"),
                                    company.outcome().detail());
    if (company->isEmpty() || company->first().value(4).toString() != QLatin1String("LIBRE")) return {};

    // The connection goes only once no handle to it is left.
    const auto fill = [&companyPath]() -> std::optional<dv::Outcome> {
        QSqlDatabase db = dv::database(companyPath);
        const auto documents = dv::sqlValue(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM T_FactVentas) + "
                                                               "(SELECT COUNT(*) FROM T_PRESUPUESTOS) + "
                                                               "(SELECT COUNT(*) FROM T_ALBARANES)"));
        if (!documents)
            return dv::Outcome::failure(
                QStringLiteral("No se pueden leer los documentos de la empresa de ejemplo"),
                documents.outcome().detail());
        // No count, or a count above zero, means the company already has documents. nullopt tells
        // the caller to stop with success.
        if (!*documents || (*documents)->toInt() != 0) return std::nullopt;
        // One transaction: the documents and the stock they took land together.
        return dv::inTransaction(db, [&db] {
            const dv::SqlResult s = dv::sqlScript(db, shippedText(QStringLiteral("demo_documents.sql")));
            return s.ok ? dv::Outcome::success()
                        : dv::Outcome::failure(
                              QStringLiteral("No se han podido guardar los documentos de ejemplo"), s.error);
        });
    };
    const std::optional<dv::Outcome> r = fill();
    dv::closeDatabase(companyPath);
    // The configuration is rewritten only after the documents were saved; a skipped fill leaves it
    // untouched.
    if (!r) return {};
    if (!*r) return *r;

    auto lines = dv::readTextLines(configPath);
    if (!lines || lines->size() < 43)
        return dv::Outcome::failure(QStringLiteral("Configuracion de la empresa de ejemplo dañada"));
    QStringList values;
    // Lines with nothing after '=' become empty values instead of stopping the read.
    for (const QString& line : *lines) values << Obtener_Valor(line).value_or(QString());
    const auto& row = company->first();
    values[kLineCif] = row.value(0).toString();
    values[kLineAddress] = row.value(1).toString();
    // The town value joins the CP and POBLACION columns with one blank between them.
    values[kLineTown] = row.value(2).toString() + QLatin1Char(' ') + row.value(3).toString();
    values[kLineWarranty] = QStringLiteral("1");
    values[kLineStock] = QStringLiteral(" 1");
    // mid drops any lines past the 43rd.
    return writeConfig(configPath, values.mid(0, 43));
}

}  // namespace dunvar
