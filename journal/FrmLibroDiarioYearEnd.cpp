// The journal window's year-end procedures: closing, opening and the
// depreciation entries, and the opening of the window on one entry.
#include <QGroupBox>

#include "journal/DepreciationEntries.h"
#include "journal/FrmLibroDiario.h"
#include "journal/JournalTools.h"
#include "journal/YearClosing.h"
#include "journal/YearOpening.h"
#include "platform/Dialogs.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// Shows the outcome's full text, its parts separated by line breaks, in one box with an
// exclamation icon under the procedure's title.
void tellFailure(const dv::Outcome& o, const QString& title) {
    dv::msgBox(dv::fullText(o, QStringLiteral("\n")), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, title);
}

}  // namespace

void FrmLibroDiario::unloadIfOpen() {
    // Unloads the journal window only when formIfExists finds one already created; otherwise
    // nothing happens.
    if (auto* open = dv::formIfExists<FrmLibroDiario>()) open->unloadForm();
}

void FrmLibroDiario::showEntry(int asiento) {
    EnLibroDiario = true;
    Llamado = QStringLiteral("LibroDiario");
    FraInformacion->show();
    FraTotales->show();
    // The entry number is bound to the placeholder rather than pasted into the SQL, and the base
    // source keeps its columns and its ORDER BY, which the listing appends after this WHERE.
    JournalListing::Source source = journalSource(journalTable());
    source.where = QStringLiteral(" WHERE Asiento = ?");
    source.params = {asiento};
    setListing(source);
    // The panel shows at once what the entry misses.
    updateInformation(true);
}

void FrmLibroDiario::Cierre_de_Ejercicio() {
    const QString title = QStringLiteral("Cierre de Ejercicio");
    const auto closing = closeYear(companyDb(), journalTable());
    if (!closing.ok()) {
        // The message the user knows for the result account keeps its own box.
        if (closing.is(ClosingRefusal::NoResultAccount))
            dv::msgBox(closing.message());
        else
            tellFailure(closing.outcome(), title);
        return;
    }
    // The journal window is unloaded only after a successful closing, so its listing, read before
    // the change, is not left on screen.
    unloadIfOpen();
    dv::msgBox(describeClosing(*closing), dv::MsgButtons::Ok, dv::MsgIcon::Information, title);
}

void FrmLibroDiario::Apertura_de_Ejercicio() {
    const QString title = QStringLiteral("Apertura de Ejercicio");
    const QString table = journalTable();
    const QString next = nextJournalTable(table);
    bool replace = false;
    // With no name for the next year's table the database is not asked and no opening counts as
    // stored; a failed read stops before anything is asked or written.
    const auto existing = next.isEmpty() ? dv::Result<bool>(false) : openingEntryStored(companyDb(), next);
    if (!existing) {
        tellFailure(existing.outcome(), title);
        return;
    }
    if (*existing) {
        if (dv::msgBox(
                QStringLiteral("El ejercicio %1 ya tiene asiento de apertura. ¿Desea sustituirlo por uno "
                               "nuevo con los saldos actuales del ejercicio %2?")
                    .arg(next.mid(2), table.mid(2)),
                dv::MsgButtons::YesNo, dv::MsgIcon::Question, title) != dv::MsgResult::Yes)
            return;
        // Only an explicit Yes reaches this point; replace tells openNextYear to substitute the
        // stored opening entry.
        replace = true;
    }
    const auto opening = openNextYear(companyDb(), table, replace);
    if (!opening.ok()) {
        tellFailure(opening.outcome(), title);
        return;
    }
    unloadIfOpen();
    // A table name that yields no year makes the summary show year 0.
    dv::msgBox(describeOpening(*opening, journalYear(table).value_or(0)), dv::MsgButtons::Ok,
               dv::MsgIcon::Information, title);
}

void FrmLibroDiario::Insertar_BInversion() {
    const QString title = QStringLiteral("Amortizaciones");
    // Any answer but Yes ends the task before the journal is read.
    if (dv::msgBox(
            QStringLiteral("Antes de realizar esta tarea, debe estar seguro de que todos los bienes estan "
                           "calculados para la fecha de fin de ejercicio. ¿Estan Calculados?"),
            dv::MsgButtons::YesNo, dv::MsgIcon::None, QStringLiteral("Advertencia")) != dv::MsgResult::Yes)
        return;
    const QString table = journalTable();
    bool replace = false;
    // The entry numbers already posted as depreciation for this year; a read failure ends the
    // procedure before anything is written.
    const auto earlier = depreciationEntries(companyDb(), table);
    if (!earlier) {
        tellFailure(earlier.outcome(), title);
        return;
    }
    if (!earlier->isEmpty()) {
        QStringList numbers;
        // Listed for the user, e.g. entries 12 and 15 read "12, 15".
        for (int e : *earlier) numbers << QString::number(e);
        if (dv::msgBox(
                QStringLiteral("Las amortizaciones del ejercicio %1 ya estan contabilizadas (asientos %2). "
                               "¿Desea sustituirlas por las que tienen ahora los bienes?")
                    .arg(table.mid(2), numbers.join(QStringLiteral(", "))),
                dv::MsgButtons::YesNo, dv::MsgIcon::Question, title) != dv::MsgResult::Yes)
            return;
        replace = true;
    }
    const auto posting = postDepreciation(companyDb(), table, replace);
    if (!posting.ok()) {
        tellFailure(posting.outcome(), title);
        return;
    }
    unloadIfOpen();
    dv::msgBox(describeDepreciation(*posting, journalYear(table).value_or(0)), dv::MsgButtons::Ok,
               dv::MsgIcon::Information, title);
}

}  // namespace dunvar
