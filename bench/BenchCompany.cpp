/*
 * Builds, checks and opens the benchmark company. The file carries a BENCH_INFO row with a key and
 * a fingerprint. The key is a SHA-1 over the schema text and every size field. The fingerprint is
 * a SHA-1 over row counts and number sums. openBenchCompany compares both with fresh values. On
 * any difference it deletes the file and remakes it: first the schema and year journal tables
 * through the program, then bulk raw inserts in one transaction, then chart accounts through the
 * program's own code, and finally the seal. Afterwards it points the program state at the file.
 * highestId and idsAbove let a measure remove only the rows it added.
 */
#include "BenchCompany.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "BareSqlite.h"
#include "journal/YearTables.h"
#include "masterdata/Parties.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Money.h"
#include "platform/Transaction.h"
#include "shell/Configuracion.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramState.h"

namespace bench {

namespace {

// The company file's name inside the bench folder; benchDatabasePath joins the two.
const char* kWorkingCopy = "BENCH.mdb";

QString folder() {
    return QString::fromUtf8(DUNVAR_BENCH_DATA);
}

// The cache is valid for one schema and one size.
QString cacheKey(const CompanySize& s) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(dunvar::companySchemaSql().toUtf8());
    // This fixed text enters the key just like the schema does, so changing it changes every key
    // and every cached company is made again.
    h.addData("customer accounts in the chart, fingerprint of rows and numbers/");
    h.addData(QStringLiteral("journal %1/").arg(s.journalLinesPerYear).toUtf8());
    h.addData(QStringLiteral("%1/%2/%3/%4/")
                  .arg(s.ticketsPerYear)
                  .arg(s.linesPerTicket)
                  .arg(s.purchasesPerYear)
                  .arg(s.ratesPerPurchase)
                  .toUtf8());
    // The "/" separators keep neighbouring numbers apart: without them the sizes 1 and 23 would
    // hash the same as 12 and 3.
    h.addData(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                  .arg(s.years)
                  .arg(s.firstYear)
                  .arg(s.invoicesPerYear)
                  .arg(s.linesPerInvoice)
                  .arg(s.budgets)
                  .arg(s.deliveryNotes)
                  .arg(s.linesPerOtherDocument)
                  .arg(s.customers)
                  .arg(s.articles)
                  .toUtf8());
    h.addData(QStringLiteral("/%1/%2").arg(s.tickets).arg(s.linesPerTicket).toUtf8());
    // A SHA-1 result is 20 bytes, so the key is 40 hex characters and never empty.
    return QString::fromLatin1(h.result().toHex());
}

// Prints the failing SQL and SQLite's message; err may be left null, which is why "?" is printed.
// sqlite3_free on null does nothing.
bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bench: %s: %s\n", sql, err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}

// A NULL column gives a null pointer here, which QString::fromUtf8 turns into an empty string.
QString columnText(sqlite3_stmt* st, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// Whether a declared column type gives numbers (SQLite's affinity rules).
bool numericType(const QString& declared) {
    // For example, "INTEGER" and "DOUBLE" count as numbers, "VARCHAR(50)" does not because it
    // contains CHAR, and an empty declared type does not either.
    const QString t = declared.toUpper();
    return !t.isEmpty() && !t.contains(QLatin1String("CHAR")) && !t.contains(QLatin1String("CLOB")) &&
           !t.contains(QLatin1String("TEXT")) && !t.contains(QLatin1String("BLOB"));
}

// What the company holds, in short: for every table its rows, their row ids
// and the sum of every number column. A bench that leaves a line behind,
// deletes one or moves a stock changes it (reading every text would take
// seconds on each start).
QString fingerprint(sqlite3* db) {
    // Tables are taken in name order, so the hash sees them in a fixed order. BENCH_INFO is left
    // out because sealCompany creates it before the fingerprint is taken and fills it afterwards.
    QStringList tables;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "AND name <> 'BENCH_INFO' ORDER BY name",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) tables << columnText(st, 0);
        sqlite3_finalize(st);
    }
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& table : tables) {
        // The row count and the rowid total are always present, so a table without number columns
        // still changes the hash when rows are added or deleted.
        QStringList sums{QStringLiteral("count(*)"), QStringLiteral("total(rowid)")};
        sqlite3_stmt* st = nullptr;
        const QByteArray info = "SELECT name, type FROM pragma_table_info('" + table.toUtf8() + "')";
        sqlite3_prepare_v2(db, info.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            if (numericType(columnText(st, 1)))
                sums << QStringLiteral("total(\"%1\")").arg(columnText(st, 0));
        sqlite3_finalize(st);
        const QByteArray sql =
            "SELECT " + sums.join(QLatin1Char(',')).toUtf8() + " FROM \"" + table.toUtf8() + '"';
        // The table name is hashed even when its sums cannot be read, so the table still counts.
        h.addData(table.toUtf8());
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                h.addData(QByteArray::number(sqlite3_column_double(st, c), 'g', 17) + '/');
        sqlite3_finalize(st);
    }
    return QString::fromLatin1(h.result().toHex());
}

struct StoredInfo {
    QString key;
    QString fingerprint;
};

// The key and fingerprint the company was made with, and the fingerprint of
// what it holds now.
StoredInfo storedInfo(const QString& path, QString* now) {
    // A missing file gives an empty key, which never equals a 40-character cacheKey, so the
    // company counts as not made.
    if (!QFileInfo::exists(path)) return {};
    sqlite3* db = nullptr;
    StoredInfo info;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // A file without a BENCH_INFO row leaves info empty, the same as a missing file. The table
        // scan for the current fingerprint runs only when a key was found.
        if (sqlite3_prepare_v2(db, "SELECT KEY, FINGERPRINT FROM BENCH_INFO", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            info = {columnText(st, 0), columnText(st, 1)};
        sqlite3_finalize(st);
        if (now && !info.key.isEmpty()) *now = fingerprint(db);
    }
    // Called even after a failed open, because sqlite3_open_v2 may still hand back a handle; on
    // null it does nothing.
    sqlite3_close(db);
    return info;
}

// Wraps one prepared statement that is bound and run many times. It is finalized when it goes out
// of scope.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Statement() { sqlite3_finalize(st); }
    void text(int i, const QByteArray& v) {
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    void integer(int i, qint64 v) { sqlite3_bind_int64(st, i, v); }
    void real(int i, double v) { sqlite3_bind_double(st, i, v); }
    // Only SQLITE_DONE counts as success. sqlite3_reset keeps the bound values, so a parameter
    // that is not bound again reuses its last value.
    bool run() {
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    }
};

// The shop's tickets (prices with VAT, a few with a discount) and its
// purchase invoices with their rate lines, spread evenly over each year.
bool fillTicketsAndPurchases(sqlite3* db, const CompanySize& s) {
    // A fixed seed, separate from fill's, gives the same rows for the same size on every rebuild.
    std::mt19937 rng(20240202);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const double vatRates[] = {21, 21, 10, 4};
    Statement t(
        db, "INSERT INTO T_TICKETS (COD_FAC, FEC_FAC, HOR_FAC, FPAGO_FAC) VALUES (?, ?, '12:00', 'Contado')");
    Statement tl(db,
                 "INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART) "
                 "VALUES (?, ?, 'ARTICULO', ?, ?, ?, ?)");
    Statement p(db,
                "INSERT INTO T_FACTCOMPRAS (COD_FACTC, FECHA, PROVEEDOR, NFACT, GASTO) VALUES (?, ?, 1, ?, "
                "'Compras')");
    Statement pl(db,
                 "INSERT INTO T_ARTFACTCOMP (COD_ART, BASE, IVA, C_IVA, RET, C_RET, REFC, C_REFC) "
                 "VALUES (?, ?, ?, ?, 0, ?, 0, 0)");
    bool ok = true;
    // These ticket numbers start at 1 and run on across years, far below the counter tickets that
    // fill numbers from (firstYear % 100) × 1,000,000.
    qint64 ticketNumber = 0, purchaseNumber = 0;
    for (int y = s.firstYear; ok && y < s.firstYear + s.years; ++y) {
        const QDate first(y, 1, 1);
        for (int i = 0; ok && i < s.ticketsPerYear; ++i) {
            // Dates are spread as i × daysInYear / perYear, with the product taken in 64 bits.
            // With 15,000 tickets in a 365-day year, ticket 7,500 falls on day 182, that is 2
            // July.
            const QDate date = first.addDays(qint64(i) * first.daysInYear() / s.ticketsPerYear);
            t.integer(1, ++ticketNumber);
            t.text(2, date.toString(Qt::ISODate).toUtf8());
            ok = t.run();
            for (int n = 0; ok && n < s.linesPerTicket; ++n) {
                tl.integer(1, ticketNumber);
                // References run from 100001 to 100000 + articles, the codes fill gives T_Almacen.
                tl.text(2, QByteArray::number(100001 + pick(s.articles)));
                tl.real(3, 1 + pick(3));
                // Prices run from 0.05 to 50.00 in steps of 0.05; about one line in ten gets a
                // discount of 10.
                tl.real(4, 0.05 * (1 + pick(1000)));
                tl.real(5, pick(10) == 0 ? 10 : 0);
                tl.real(6, vatRates[pick(4)]);
                ok = tl.run();
            }
        }
        for (int i = 0; ok && i < s.purchasesPerYear; ++i) {
            const QDate date = first.addDays(qint64(i) * first.daysInYear() / s.purchasesPerYear);
            p.integer(1, ++purchaseNumber);
            p.text(2, date.toString(Qt::ISODate).toUtf8());
            p.text(3, "F-" + QByteArray::number(purchaseNumber));
            ok = p.run();
            for (int n = 0; ok && n < s.ratesPerPurchase; ++n) {
                // Bases run from 1.00 to 2000.99 in cents.
                const double base = 0.01 * (100 + pick(200000));
                const double vat = vatRates[pick(4)];
                pl.integer(1, purchaseNumber);
                pl.real(2, base);
                pl.real(3, vat);
                // The VAT is rounded to cents. For example, base 123.45 at 21 gives 25.9245, which
                // becomes 25.92; the one in ten lines with a 15 withholding is rounded the same
                // way.
                pl.real(4, std::round(base * vat) / 100.0);
                pl.real(5, pick(10) == 0 ? std::round(base * 15) / 100.0 : 0);
                ok = pl.run();
            }
        }
    }
    return ok;
}

bool fill(const QString& path, const CompanySize& s) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    std::mt19937 rng(20240101);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    // No rollback journal, no syncing and a single transaction make the bulk load fast. A failed
    // fill is never repaired: openBenchCompany removes the file.
    bool ok = exec(db, "PRAGMA journal_mode=OFF") && exec(db, "PRAGMA synchronous=OFF") && exec(db, "BEGIN");
    const char* givenNames[] = {"María", "José", "Carmen", "Antonio", "Lucía", "Francisco", "Laura", "Pablo"};
    const char* surnames[] = {"García",    "López", "Martínez", "Sánchez",
                              "Fernández", "Ruiz",  "Jiménez",  "Romero"};
    {
        Statement c(db,
                    "INSERT INTO T_Clientes (COD_CLI, NOMBRE, DNI, DOMICILIO, CP, POBLACION, CUENTA, RE) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Customer codes run from 1 to customers; document headers later pick 1 + pick(customers).
        for (int i = 1; ok && i <= s.customers; ++i) {
            c.integer(1, i);
            // The trailing number makes every name unique, for example "García López, Lucía 17".
            c.text(2, QStringLiteral("%1 %2, %3 %4")
                          .arg(QString::fromUtf8(surnames[pick(8)]), QString::fromUtf8(surnames[pick(8)]),
                               QString::fromUtf8(givenNames[pick(8)]))
                          .arg(i)
                          .toUtf8());
            c.text(3, QByteArray::number(10000000 + i) + 'X');
            c.text(4, "C/ Mayor, " + QByteArray::number(i % 200));
            c.text(5, QByteArray::number(28000 + i % 900));
            c.text(6, "Madrid (Madrid)");
            // This stored account is what fillCustomerAccounts later reads back to add to the
            // chart.
            c.text(7, dunvar::partyAccount(dunvar::customerTable().accountBase, i).toUtf8());
            c.integer(8, i % 20 == 0 ? 1 : 0);
            ok = c.run();
        }
    }
    {
        Statement a(db,
                    "INSERT INTO T_Almacen (COD_ART, DES_ART, FAM_ART, PVD_ART, MAR1_ART, PVP1_ART, STK_ART, "
                    "STKM_ART, IVA_ART) VALUES (?, ?, 'Familia', ?, 25, ?, 100, 5, 21)");
        for (int i = 1; ok && i <= s.articles; ++i) {
            a.text(1, QByteArray::number(100000 + i));
            a.text(2, "ARTICULO " + QByteArray::number(i));
            a.real(3, 1 + i % 500);
            // The sale price is cost × 1.25 × 1.21, matching the margin of 25 and the VAT of 21 in
            // the statement. For i = 1 the cost is 2 and the price is 3.025.
            a.real(4, (1 + i % 500) * 1.25 * 1.21);
            ok = a.run();
        }
    }
    // Three of the five entries are 21, so about 60% of lines take that rate.
    const double vatRates[] = {21, 21, 21, 10, 4};
    // Prepares its two statements on each call, inserts the header and then its lines, and stops
    // at the first failed insert. It draws from the same rng as the rest of fill, so the order of
    // calls fixes every value.
    auto document = [&](const char* headerSql, const char* lineSql, qint64 number, const QDate& date,
                        int lines) {
        Statement h(db, headerSql);
        h.integer(1, number);
        h.text(2, date.toString(Qt::ISODate).toUtf8());
        h.integer(3, 1 + pick(s.customers));
        h.text(4, pick(10) == 0 ? "Alquiler" : "Venta");
        bool good = h.run();
        Statement l(db, lineSql);
        for (int n = 1; good && n <= lines; ++n) {
            l.integer(1, number);
            // One line in eight binds an empty text as its reference, not NULL.
            l.text(2, pick(8) == 0 ? QByteArray() : QByteArray::number(100001 + pick(s.articles)));
            l.text(3, "LINEA " + QByteArray::number(n));
            l.real(4, 1 + pick(5));
            l.real(5, 0.5 * (1 + pick(2000)));
            l.real(6, vatRates[pick(5)]);
            l.real(7, pick(10) == 0 ? 15 : 0);
            l.real(8, pick(20) == 0 ? 5.2 : 0);
            l.integer(9, n);
            good = l.run();
        }
        return good;
    };
    const char* lineCols =
        " (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART, NLINEA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?)";
    const char* headerCols = " (COD_FACTV, FECHA, CLIENTE, TIPO, FORMA_PAGO) VALUES (?, ?, ?, ?, 'Contado')";
    // budgets and deliveryNotes are totals over all years, so the per-year count is integer
    // division: 20,000 / 10 = 2,000, and any remainder is dropped.
    const struct {
        QByteArray header, lines;
        int perYear, lineCount;
    } kinds[] = {
        {"T_FactVentas", "T_artfactVent", s.invoicesPerYear, s.linesPerInvoice},
        {"T_PRESUPUESTOS", "T_ARTPRESUPUESTOS", s.budgets / s.years, s.linesPerOtherDocument},
        {"T_ALBARANES", "T_ARTALBARANES", s.deliveryNotes / s.years, s.linesPerOtherDocument},
    };
    for (const auto& k : kinds) {
        const QByteArray hs = "INSERT INTO " + k.header + headerCols;
        const QByteArray ls = "INSERT INTO " + k.lines + lineCols;
        for (int y = s.firstYear; ok && y < s.firstYear + s.years; ++y) {
            const QDate first(y, 1, 1);
            for (int i = 1; ok && i <= k.perYear; ++i) {
                // Numbers rise with the dates through the year.
                const QDate date = first.addDays(qint64(i - 1) * first.daysInYear() / k.perYear);
                // Numbers are yyyy × 10000 + i; for example, the fifth invoice of 2015 is
                // 20150005. With the default counts, at most 5,000 a year, they stay inside their
                // year's block.
                ok = document(hs.constData(), ls.constData(), qint64(y) * 10000 + i, date, k.lineCount);
            }
        }
    }
    // The counter's tickets: numbers rise with the dates over the ten years.
    {
        Statement h(
            db, "INSERT INTO T_TICKETS (COD_FAC, FEC_FAC, HOR_FAC, FPAGO_FAC) VALUES (?, ?, '12:00:00', ?)");
        Statement l(db,
                    "INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART, "
                    "STOCK_TAKEN) VALUES (?, ?, 'ARTICULO', ?, ?, ?, ?, ?)");
        const QDate first(s.firstYear, 1, 1);
        // For 2015 to 2024 this is 3,653 days, since it includes three leap days.
        const qint64 days = first.daysTo(QDate(s.firstYear + s.years, 1, 1));
        // For 2015 the base is 15,000,000, so the tickets run from 15000001 to 15500000.
        const qint64 base = qint64(s.firstYear % 100) * 1000000;
        for (int i = 1; ok && i <= s.tickets; ++i) {
            h.integer(1, base + i);
            // Ticket 250,001 lands 250,000 × 3,653 / 500,000 = 1,826 days in, on 2020-01-01.
            h.text(2, first.addDays(qint64(i - 1) * days / s.tickets).toString(Qt::ISODate).toUtf8());
            h.text(3, pick(3) == 0 ? "Tarjeta" : "Contado");
            ok = h.run();
            for (int n = 1; ok && n <= s.linesPerTicket; ++n) {
                const double units = 1 + pick(3);
                l.integer(1, base + i);
                l.text(2, QByteArray::number(100001 + pick(s.articles)));
                l.real(3, units);
                l.real(4, 0.5 * (1 + pick(200)));
                l.real(5, pick(10) == 0 ? 10 : 0);
                l.real(6, vatRates[pick(5)]);
                // STOCK_TAKEN is bound to the same units as the line.
                l.real(7, units);
                ok = l.run();
            }
        }
    }
    // The journal of each year: sales entries (customer, sales, VAT) dated
    // through the year, numbered in date order.
    for (int y = s.firstYear; ok && y < s.firstYear + s.years; ++y) {
        const QByteArray insert =
            "INSERT INTO T_" + QByteArray::number(y) +
            " (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) VALUES (?, ?, ?, ?, ?, ?)";
        Statement j(db, insert.constData());
        const QDate first(y, 1, 1);
        // Each entry has three lines, so 100,000 lines a year give 33,333 entries, or 99,999
        // lines.
        const int entries = s.journalLinesPerYear / 3;
        for (int e = 1; ok && e <= entries; ++e) {
            const QByteArray date =
                first.addDays(qint64(e - 1) * first.daysInYear() / entries).toString(Qt::ISODate).toUtf8();
            // The number in the text wraps after 9,999, so texts repeat within a busy year.
            const QByteArray text = "N/FRA. " + QByteArray::number(qint64(y) * 10000 + e % 10000);
            const double base = 0.5 * (1 + pick(4000));
            // The VAT is rounded with the program's Money type, so the debit base + vat equals the
            // two credits to the cent.
            const double vat = dv::Money::fromDouble(base * 0.21).roundedToCents().toDouble();
            const struct {
                QByteArray account;
                double debe, haber;
            } lines[] = {{QByteArray::number(430000001 + pick(s.customers)), base + vat, 0},
                         {"700000000", 0, base},
                         {"477000000", 0, vat}};
            for (const auto& l : lines) {
                j.integer(1, e);
                j.text(2, date);
                j.text(3, l.account);
                j.text(4, text);
                j.real(5, l.debe);
                j.real(6, l.haber);
                // After the first failure no further line is run.
                ok = ok && j.run();
            }
        }
    }
    // Tickets and purchases share the open transaction and are written before COMMIT.
    ok = ok && fillTicketsAndPurchases(db, s);
    ok = ok && exec(db, "COMMIT");
    // On failure the connection closes without COMMIT; the caller then removes the file.
    sqlite3_close(db);
    return ok;
}

// Each customer's account in the chart under the customer's name, as the
// customer window stores it.
bool fillCustomerAccounts(const QString& path) {
    // Runs after fill, because it reads the customers fill inserted. Any account not reported as
    // Stored stops it before commit.
    QSqlDatabase db = dv::database(path);
    dv::Transaction tx(db);
    const auto customers =
        dv::sqlRecords(db, QStringLiteral("SELECT CUENTA, NOMBRE FROM T_Clientes ORDER BY COD_CLI"));
    if (!customers) {
        std::fprintf(stderr, "bench: the customers were not read: %s\n",
                     qPrintable(dv::cause(customers.outcome())));
        return false;
    }
    for (const QSqlRecord& r : *customers) {
        const auto stored = dunvar::savePartyAccount(db, r.value(0).toString(), r.value(1).toString());
        if (!stored || *stored != dunvar::AccountStep::Stored) {
            std::fprintf(stderr, "bench: the account %s was not stored\n", qPrintable(r.value(0).toString()));
            return false;
        }
    }
    return tx.commit();
}

// Marks the company as made for this size, with what it holds.
bool sealCompany(const QString& path, const CompanySize& s) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    // The table exists before the fingerprint is taken, and fingerprint skips it, so the stored
    // value matches what storedInfo computes later.
    bool ok = exec(db, "CREATE TABLE BENCH_INFO (KEY TEXT, FINGERPRINT TEXT)");
    if (ok) {
        Statement info(db, "INSERT INTO BENCH_INFO (KEY, FINGERPRINT) VALUES (?, ?)");
        info.text(1, cacheKey(s).toUtf8());
        info.text(2, fingerprint(db).toUtf8());
        ok = info.run();
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace

namespace {

// The ids a measure takes away again are read, never guessed: a read that
// fails stops the run, as taking it for no rows would remove rows the measure
// never added.
[[noreturn]] void stopOnFailedRead(const dv::Outcome& failure) {
    // Prints every cause of the failure joined by " :: ", then ends the process with status 1.
    std::fprintf(stderr, "bench: %s\n", qPrintable(dv::fullText(failure, QStringLiteral(" :: "))));
    std::exit(1);
}

}  // namespace

// COALESCE makes an empty table give 0, so idsAbove with it returns every row added later. The
// table and column names go into the SQL text as given.
qint64 highestId(const QString& table, const QString& idColumn) {
    const auto highest = dv::sqlValue(
        dunvar::companyDb(), QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(idColumn, table));
    if (!highest) stopOnFailedRead(highest.outcome());
    return highest->value_or(0).toLongLong();
}

// The highest id is bound as a parameter.
QList<qint64> idsAbove(const QString& table, const QString& idColumn, qint64 highest) {
    const auto rows =
        dv::sqlRecords(dunvar::companyDb(),
                       QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?").arg(idColumn, table), {highest});
    if (!rows) stopOnFailedRead(rows.outcome());
    QList<qint64> ids;
    for (const QSqlRecord& r : *rows) ids << r.value(0).toLongLong();
    return ids;
}

// Also false when no fingerprint is stored, for example when there is no file or no BENCH_INFO
// row.
bool companyUnchanged() {
    QString now;
    const StoredInfo stored = storedInfo(benchDatabasePath(), &now);
    return !stored.fingerprint.isEmpty() && stored.fingerprint == now;
}

QString benchDatabasePath() {
    return QDir(folder()).filePath(QString::fromLatin1(kWorkingCopy));
}

QString openBenchCompany(const CompanySize& size) {
    // The folder is made first, so the program-folder check and creation below work on an existing
    // directory.
    QDir().mkpath(folder());
    dunvar::registerYearTables();  // as the program registers it at start-up
    const QString path = benchDatabasePath();
    if (!dunvar::isProgramFolder(folder()) && !dunvar::createProgramFolder(folder(), false)) {
        std::fprintf(stderr, "bench: cannot make the program folder %s\n", qPrintable(folder()));
        return {};
    }
    QString now;
    const StoredInfo stored = storedInfo(path, &now);
    // A company counts as made only when its key matches this size's key.
    const bool made = stored.key == cacheKey(size);
    if (made && stored.fingerprint != now)
        std::fprintf(stderr, "bench: the company in %s has changed since it was made\n", qPrintable(path));
    // The company is rebuilt when the key differs or the contents have moved since sealing.
    if (!made || stored.fingerprint != now) {
        std::fprintf(stderr, "bench: generating the ten-year company in %s (once)...\n", qPrintable(path));
        // The program's connection to the old file is closed before the file is deleted.
        dv::closeDatabase(path);
        QFile::remove(path);
        if (const dv::Outcome created = dunvar::createCompanyDatabase(path); !created) {
            std::fprintf(stderr, "bench: %s\n", qPrintable(created.message()));
            return {};
        }
        // The journal tables as the program makes them, indexes included.
        for (int y = size.firstYear; y < size.firstYear + size.years; ++y)
            dunvar::Crear_Tabla_Ejercicio(dv::database(path), QStringLiteral("T_%1").arg(y));
        // Closed again so fill can open its own raw connection with the journal turned off.
        dv::closeDatabase(path);
        // On failure the file is removed, so the next start begins afresh.
        if (!fill(path, size) || !fillCustomerAccounts(path)) {
            dv::closeDatabase(path);
            QFile::remove(path);
            return {};
        }
        dv::closeDatabase(path);
        // Sealing comes last: a file carries a key only once everything was written, so an
        // interrupted build is never taken as made.
        if (!sealCompany(path, size)) {
            QFile::remove(path);
            return {};
        }
    }
    dv::setProgramFolder(folder());
    auto& st = dunvar::state();
    st.Ruta_Programa = folder();
    st.DB_FILE = QStringLiteral("BENCH.UDL");  // its working copy is BENCH.mdb
    st.CFG_FILE = QStringLiteral("BENCH.CFG");
    // With the defaults this is 2015 + 10 / 2 = 2020, so AnoActual becomes "T_2020".
    const QString year = QString::number(size.firstYear + size.years / 2);
    st.AnoActual = QStringLiteral("T_") + year;
    st.CONTROL_STOCK = QStringLiteral("0");
    st.Decimales = 2;
    if (!dunvar::companyDb().isOpen()) {
        std::fprintf(stderr, "bench: cannot open %s\n", qPrintable(path));
        return {};
    }
    return year;
}

// A writable plain connection with the program's journal and sync settings.
sqlite3* bareWritableDb() {
    // Opened once per process and kept open.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(bench::benchDatabasePath().toUtf8().constData(), &d, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(d, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// Runs one statement on the writable connection; returns the first column of
// the first row (or the rows read when `rows`).
qint64 bareStep(const QString& sql, const QVariantList& params, int* rows) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(bareWritableDb(), text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    bareBind(st, params);
    qint64 first = 0;
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Only column 0 of the first row is kept. No rows gives 0; a prepare failure returns -1
        // and leaves *rows untouched.
        if (n == 0 && sqlite3_column_count(st) > 0) first = sqlite3_column_int64(st, 0);
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    if (rows) *rows = n;
    return first;
}

}  // namespace bench
