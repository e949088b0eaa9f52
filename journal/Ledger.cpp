/*
 * Lists the accounts with lines in a period, reads each account's movements with a running
 * balance, and prints one block per account. Accounts come from a DISTINCT query on the journal
 * table joined to T_Cuentas. readLedgerMovements streams rows one at a time to a callback:
 * ledgerBlock keeps them and sums them, and printLedger prints them as they arrive. printLedger
 * passes the vertical position y, in millimetres, through checkPage after every advance; a block
 * that crosses the foot goes on at y 40 on a new page.
 */
#include "journal/Ledger.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/RowReader.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// Both values are millimetres, since printLedger sets that scale: the pitch of a movement line and
// the lowest y still printed on the page.
constexpr int kLedgerStep = 4;
constexpr int kLedgerFoot = 265;

// The font size goes back to 8 after the frame, so body text on every page prints at 8.
void ledgerPageHeader(const BookHeader& header, int page) {
    printHeaderFrame(header, page);
    closeHeaderFrame();
    dv::currentPrinter().setFontSize(8);
}

// Past the foot the block goes on at the top of a new page, without carry
// lines or repeated heads.
int checkPage(const BookHeader& header, int y) {
    // A y equal to the foot still prints here: 265 stays, and 266 turns the page and returns 40.
    if (y <= kLedgerFoot) return y;
    dv::Printer& p = dv::currentPrinter();
    p.newPage();
    ledgerPageHeader(header, p.page());
    // 40 matches the first-page start in printLedger, so continued blocks line up with fresh ones.
    return 40;
}

}  // namespace

dv::Result<QList<LedgerAccount>> ledgerAccounts(QSqlDatabase db, const QString& journalTable,
                                                const BookPeriod& period,
                                                const std::optional<QString>& pattern) {
    using R = dv::Result<QList<LedgerAccount>>;
    // The table name is spliced into the SQL text through arg(), so it is checked here rather than
    // bound.
    if (!isJournalTableName(journalTable))
        return R::failure(QStringLiteral("Ejercicio no valido: ") + journalTable);
    QVariantList params;
    QString where = QStringLiteral("Fecha <= ? AND Fecha >= ?");
    // The pattern condition goes in front of the dates, so its parameter is pushed first and the
    // order stays: pattern, period end, period start.
    if (pattern) {
        where = QStringLiteral("Cuenta LIKE ? AND ") + where;
        params << *pattern;
    }
    params << dv::isoDate(period.to) << dv::isoDate(period.from);
    // The DISTINCT subquery yields each account once. The LEFT JOIN keeps an account that is
    // absent from T_Cuentas; its null description becomes an empty string.
    const auto rowsRead =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT s.Cuenta, c.DESCRIPCION FROM (SELECT DISTINCT Cuenta FROM %1 "
                                      "WHERE %2) s LEFT JOIN T_Cuentas c ON c.COD_CUENTA = s.Cuenta "
                                      "ORDER BY s.Cuenta")
                           .arg(journalTable, where),
                       params);
    if (!rowsRead)
        return R::failure(QStringLiteral("No se pueden leer las cuentas del libro."),
                          dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    QList<LedgerAccount> accounts;
    for (const QSqlRecord& r : rows) accounts << LedgerAccount{r.value(0).toString(), r.value(1).toString()};
    return accounts;
}

dv::Outcome readLedgerMovements(QSqlDatabase db, const QString& journalTable, const QString& account,
                                const BookPeriod& period, const LedgerMovementSink& onMovement) {
    if (!isJournalTableName(journalTable))
        return dv::Outcome::failure(QStringLiteral("Ejercicio no valido: ") + journalTable);
    // m lives outside the row callback, so saldo carries from row to row while every other field
    // is overwritten on each row.
    LedgerMovement m;
    // One pass over the year in its own order: a busy account has lines all
    // through the year, and fetching each one through the account index
    // costs several times a plain read of the table.
    const dv::Outcome o = dv::eachRow(
        db,
        QStringLiteral("SELECT Asiento, Fecha, Descripcion, Debe, Haber FROM %1 WHERE +Cuenta = ? "
                       "AND Fecha <= ? AND Fecha >= ? ORDER BY Fecha, ID")
            .arg(journalTable),
        {account, dv::isoDate(period.to), dv::isoDate(period.from)}, [&](const dv::RowView& r) {
            m.asiento = r.integer(0);
            const QString stored = r.text(1);
            const auto d = dv::parseDate(stored);
            // A date that does not parse is shown as stored rather than dropped.
            m.fecha = d ? dv::formatDate(*d) : stored;
            m.descripcion = r.text(2);
            m.debe = dv::Money::fromDouble(r.real(3));
            m.haber = dv::Money::fromDouble(r.real(4));
            // Credit minus debit: haber 100 gives saldo 100, then debe 30 gives 70.
            m.saldo += m.haber - m.debe;
            // The same object is handed over on every row, so a sink that wants to keep it stores
            // a copy, as ledgerBlock does with push_back.
            onMovement(m);
        });
    // Rows already handed to the sink before a failure stay delivered.
    if (!o.ok())
        return dv::Outcome::failure(QStringLiteral("No se pueden leer los movimientos de la cuenta."),
                                    o.detail());
    return {};
}

dv::Result<LedgerBlock> ledgerBlock(QSqlDatabase db, const QString& journalTable, const QString& account,
                                    const BookPeriod& period) {
    // debe and haber add up every movement; saldo takes the last running balance. With no
    // movements the block keeps its default-constructed values.
    LedgerBlock b;
    const dv::Outcome o =
        readLedgerMovements(db, journalTable, account, period, [&](const LedgerMovement& m) {
            b.debe += m.debe;
            b.haber += m.haber;
            b.saldo = m.saldo;
            b.movements.push_back(m);
        });
    if (!o.ok()) return o;
    return b;
}

QString ledgerQuestion() {
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("¿Desea imprimir el listado completo?") + br + br +
           QStringLiteral("Si -> Imprime el libro de diario de todas las ") +
           QStringLiteral(" cuentas, entre las fechas indicadas.") + br + br +
           QStringLiteral("No -> Solo se imprime la cuenta seleccionada, ") +
           QStringLiteral("entre las fechas indicadas.");
}
QString ledgerQuestionTitle() {
    return QStringLiteral("Listados");
}
QString ledgerNothingMessage() {
    return QStringLiteral("No hay nada que imprimir");
}

// Each account block uses a 10 mm gap, a code line ruled 1 mm above and 4 mm below, column heads 5
// mm lower, and movements every 4 mm. A ruled total line closes the block.
dv::Outcome printLedger(const BookHeader& header, const QList<LedgerAccount>& accounts,
                        const std::function<dv::Outcome(const QString& account,
                                                        const LedgerMovementSink& onMovement)>& movementsOf) {
    dv::Printer& p = dv::currentPrinter();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    int y = 40;
    ledgerPageHeader(header, 1);
    for (const LedgerAccount& a : accounts) {
        // The font is reset at every block, so each block starts in plain size 8.
        p.setFontSize(8);
        p.setFontBold(false);
        p.setFontItalic(false);
        y = checkPage(header, y + 10);
        p.line(20, y - 1, 190, y - 1);
        bookText(20, y, QStringLiteral("CUENTA: ") + a.code, dv::AlignStartsAtX);
        bookText(60, y, QStringLiteral("DESCRIPCION: ") + a.description, dv::AlignStartsAtX);
        p.line(20, y + 4, 190, y + 4);
        y = checkPage(header, y + 5);
        bookText(20, y, QStringLiteral("ASIENTO"), dv::AlignStartsAtX);
        bookText(40, y, QStringLiteral("FECHA"), dv::AlignStartsAtX);
        bookText(60, y, QStringLiteral("CONCEPTO"), dv::AlignStartsAtX);
        bookText(140, y, QStringLiteral("DEBE"), dv::AlignEndsAtX);
        bookText(160, y, QStringLiteral("HABER"), dv::AlignEndsAtX);
        bookText(180, y, QStringLiteral("SALDO"), dv::AlignEndsAtX);
        y = checkPage(header, y + 5);
        dv::Money debe, haber, saldo;
        // The movements are printed inside the callback while they are read; y is captured by
        // reference and advances with each line.
        const dv::Outcome read = movementsOf(a.code, [&](const LedgerMovement& m) {
            debe += m.debe;
            haber += m.haber;
            saldo = m.saldo;
            bookText(20, y, QString::number(m.asiento), dv::AlignStartsAtX);
            bookText(40, y, m.fecha, dv::AlignStartsAtX);
            // The concept is cut to 40 characters to fit before the amount columns.
            bookText(60, y, m.descripcion.left(40), dv::AlignStartsAtX);
            // Zero debits and credits are left blank, while the balance is always printed.
            if (!m.debe.isZero()) bookText(140, y, bookAmount(m.debe), dv::AlignEndsAtX);
            if (!m.haber.isZero()) bookText(160, y, bookAmount(m.haber), dv::AlignEndsAtX);
            bookText(180, y, bookAmount(m.saldo), dv::AlignEndsAtX);
            y = checkPage(header, y + kLedgerStep);
        });
        if (!read.ok()) return read;
        // The rule spans the three amount columns just above the total.
        y = checkPage(header, y + 2);
        p.line(120, y, 180, y);
        y = checkPage(header, y + 1);
        bookText(60, y, QStringLiteral("TOTAL ........................"), dv::AlignStartsAtX);
        if (!debe.isZero()) bookText(140, y, bookAmount(debe), dv::AlignEndsAtX);
        if (!haber.isZero()) bookText(160, y, bookAmount(haber), dv::AlignEndsAtX);
        // The total balance is the last movement's balance, not debe minus haber recomputed.
        bookText(180, y, bookAmount(saldo), dv::AlignEndsAtX);
    }
    return {};
}

}  // namespace dunvar
