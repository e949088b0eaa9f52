// A line accepted at the counter by article code, on the ten-year company
// with its half a million tickets: the code typed and Enter (the article
// fills the line), the units, accept: the line, its stock movement and the
// reload of the ticket's lines and sums. Stock control on; each line is
// deleted again outside the measure, so the ticket keeps its size.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "BenchCompany.h"
#include "masterdata/ArticleLookup.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "pos/FrmTickets.h"
#include "pos/TicketStore.h"
#include "shell/ProgramState.h"

namespace {

const QString kArticleCode = QStringLiteral("112345");

qint64 lastTicket() {
    return bench::highestId(QStringLiteral("T_TICKETS"), QStringLiteral("COD_FAC"));
}

// The lines a measure added (above the highest before it), taken away again.
int dropLinesAbove(qint64 lastKept) {
    const auto added = bench::idsAbove(QStringLiteral("T_ARTTICK"), QStringLiteral("ID_ART"), lastKept);
    for (qint64 id : added) dunvar::deleteTicketLine(dunvar::companyDb(), id, true);
    return int(added.size());
}

qint64 lastLineId() {
    return bench::highestId(QStringLiteral("T_ARTTICK"), QStringLiteral("ID_ART"));
}

void BM_TicketLine_Program(benchmark::State& s) {
    auto previous = dv::setDialogs(std::make_unique<dv::ScriptedDialogs>());
    dunvar::state().CONTROL_STOCK = QStringLiteral("1");
    dunvar::state().AUTOMATIZARTICKETS = QStringLiteral("0");
    auto* pos = dv::form<dunvar::FrmTickets>();
    pos->ensureLoaded();  // shows the last ticket
    const qint64 ticket = lastTicket();
    const qint64 lastKept = lastLineId();
    const qsizetype linesBefore = pos->lines().size();
    if (pos->TxtFinal[0]->text() != QString::number(ticket)) s.SkipWithError("not on the last ticket");
    for (auto _ : s) {
        pos->Command1_Click();
        pos->TxtArticulo[1]->setText(kArticleCode);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(pos->TxtArticulo[1], &press);
        pos->TxtArticulo[3]->setText(QStringLiteral("2,5"));
        pos->AceptarArticuloManual_Click();
        s.PauseTiming();
        const bool stored = pos->lines().size() == linesBefore + 1 && dropLinesAbove(lastKept) == 1;
        pos->Actualizar_Datos(QString::number(ticket));
        if (!stored) {
            s.SkipWithError("line not stored");
            break;
        }
        s.ResumeTiming();
    }
    dropLinesAbove(lastKept);
    pos->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dv::setDialogs(std::move(previous));
}
BENCHMARK(BM_TicketLine_Program)->Unit(benchmark::kMicrosecond);

// The same statements on a plain connection.
void bare(const char* sql, const QVariantList& params = {}) {
    bench::bareStep(QString::fromUtf8(sql), params);
}

void BM_TicketLine_Bare(benchmark::State& s) {
    const qint64 ticket = lastTicket();
    const qint64 lastKept = lastLineId();
    const auto code = dunvar::articleCodeQuery(kArticleCode);
    const QByteArray codeSql = code.sql.toUtf8();
    const char* article =
        "rowid = (SELECT rowid FROM T_Almacen WHERE COD_ART = ? COLLATE NOCASE ORDER BY COD_ART = ? DESC "
        "LIMIT 1)";
    const QByteArray take =
        QByteArray("UPDATE T_Almacen SET STK_ART = ROUND(COALESCE(STK_ART, 0) - ?, 6) WHERE ") + article;
    const QByteArray minimum = QByteArray("SELECT STK_ART <= STKM_ART FROM T_Almacen WHERE ") + article;
    for (auto _ : s) {
        bare(codeSql.constData(), code.params);
        bare("BEGIN");
        bare(take.constData(), {2.5, kArticleCode, kArticleCode});
        bare(minimum.constData(), {kArticleCode, kArticleCode});
        bare(
            "INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART, "
            "STOCK_TAKEN) "
            "VALUES (?, ?, 'ARTICULO 12345', 2.5, 10.0, 0.0, 21.0, 2.5)",
            {ticket, kArticleCode});
        bare("COMMIT");
        bare(
            "SELECT ID_ART, COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART FROM T_ARTTICK "
            "WHERE COD_ART = ? ORDER BY ID_ART",
            {ticket});
        s.PauseTiming();
        if (dropLinesAbove(lastKept) != 1) {
            s.SkipWithError("line not stored");
            break;
        }
        s.ResumeTiming();
    }
    dropLinesAbove(lastKept);
}
BENCHMARK(BM_TicketLine_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
