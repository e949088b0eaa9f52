// The journal window's consultations and printed books: the journal between
// two entries, the ledger of one account, the two trial balances, and the
// print of the book of the current mode.
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "journal/FrmLibroDiario.h"
#include "journal/JournalPrint.h"
#include "journal/Ledger.h"
#include "journal/TrialBalance.h"
#include "masterdata/Accounts.h"
#include "masterdata/FrmCuentas.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// The four mode words that Llamado holds. openConsultation writes them, and CmdConsultar_Click and
// CmdImprimir_Click choose their work by comparing against them. A mode word that matches none of
// them makes both buttons do nothing.
const QString kJournal = QStringLiteral("LibroDiario");
const QString kLedger = QStringLiteral("LibroMayor");
const QString kAuxiliary = QStringLiteral("Auxiliar");
const QString kBalance = QStringLiteral("Balance");

// An absent amount leaves the box empty instead of showing zero. A present amount is written as
// currency with two decimals.
QString boxText(const std::optional<dv::Money>& m) {
    return m ? m->toCurrency(2) : QString();
}

// Each refused consultation is reported in an exclamation box with only an Ok button, under the
// consultation error title.
void refuse(const QString& message) {
    dv::msgBox(message, dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, consultErrorTitle());
}

// F2 in the range boxes opens the account search; the window's own filter
// sees every other key.
class RangeKeys : public QObject {
public:
    // The callback receives the watched object cast to a QLineEdit, so this filter is installed
    // only on line edits.
    RangeKeys(QObject* parent, std::function<void(QLineEdit*)> onF2)
        : QObject(parent), onF2_(std::move(onF2)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // F2 is consumed here, so the box never sees it. Any other event returns false and goes on
        // to the box and the window's own filter.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            onF2_(static_cast<QLineEdit*>(watched));
            return true;
        }
        return false;
    }

private:
    std::function<void(QLineEdit*)> onF2_;
};

}  // namespace

// Wires the consultation controls once and creates the trial balance model that the grid switches
// to later. A single RangeKeys filter serves both range boxes and tells the search which box got
// the F2.
void FrmLibroDiario::setUpBooks() {
    balance_ = new TrialBalanceModel(this);
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
    // Every edit of the first range box refreshes the account description label. showLedgerAccount
    // shows that label only in ledger mode.
    connect(TxtCCuenta, &QLineEdit::textChanged, this, [this] { showLedgerAccount(); });
    auto* keys = new RangeKeys(this, [this](QLineEdit* box) { searchRangeAccount(box); });
    TxtCCuenta->installEventFilter(keys);
    TxtCCuentaFin->installEventFilter(keys);
}

// ---- opening the consultations -------------------------------------------------

void FrmLibroDiario::openConsultation(const QString& caption, const QString& mode) {
    // Clearing EnLibroDiario and setting Llamado decide what the consult and print buttons do from
    // now on. For a fiscal year text Y, the period boxes start at 01/01/Y and 31/12/Y.
    EnLibroDiario = false;
    Llamado = mode;
    setCaption(caption);
    FraTotales->show();
    Frame1->show();
    const QString year = state().fiscalYear();
    TxtFechaIni->setText(QStringLiteral("01/01/") + year);
    TxtFechaFin->setText(QStringLiteral("31/12/") + year);
    for (QLineEdit* box : {TxtTotalDebe, TxtTotalHaber, TxtS_Deudor, TxtS_Acreedor}) box->show();
}

void FrmLibroDiario::openLedger() {
    openConsultation(QStringLiteral("Libro Mayor"), kLedger);
    // The grid starts on an empty listing of the year's table, so it shows no lines until an
    // account is consulted. Only the first range box is used; the end box and its label are
    // hidden.
    setListing(emptySource(journalTable()));
    Label5[0]->setText(QStringLiteral("Cuenta"));
    Label5[3]->hide();
    TxtCCuentaFin->hide();
    TxtCCuenta->setFocus(Qt::OtherFocusReason);
}

void FrmLibroDiario::openTrialBalance(bool byAccount) {
    // The same title serves as the window caption and as the frame title.
    const QString title = byAccount ? QStringLiteral("Auxiliar de Comprobacion de Sumas y Saldos")
                                    : QStringLiteral("Balance de Sumas y Saldos");
    openConsultation(title, byAccount ? kAuxiliary : kBalance);
    Frame1->setTitle(title);
    // The account range boxes and their labels show only for the by-account balance. The group
    // balance hides them, but consultTrialBalance still sends their text.
    for (QWidget* w : {static_cast<QWidget*>(TxtCCuenta), static_cast<QWidget*>(TxtCCuentaFin),
                       static_cast<QWidget*>(Label5[0]), static_cast<QWidget*>(Label5[3])})
        w->setVisible(byAccount);
    // The grid shows the trial balance's rows from here on; the window is
    // opened anew for any other book.
    balance_->setRows({});
    DataGrid1->setModel(balance_);
    // Each visible width is divided by 15 to get pixels; for example, 1320 becomes 88. The first
    // two columns are hidden, so their zero widths are never applied.
    const int widths[] = {0, 0, 1320, 4095, 1350, 1350, 1350, 1350};
    for (int c = 0; c < 8; ++c) {
        DataGrid1->setColumnHidden(c, c < 2);
        if (c >= 2) DataGrid1->setColumnWidth(c, widths[c] / 15);
    }
    // The description column takes any spare width.
    DataGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    if (byAccount) TxtFechaIni->setFocus(Qt::OtherFocusReason);
}

// ---- consulting --------------------------------------------------------------

void FrmLibroDiario::CmdConsultar_Click() {
    // Ledger and journal each have their own query. Both trial balances share one query, which
    // reads the mode word again to pick the kind.
    if (Llamado == kJournal)
        consultJournal();
    else if (Llamado == kLedger)
        consultLedger();
    else if (Llamado == kAuxiliary || Llamado == kBalance)
        consultTrialBalance();
}

std::optional<BookPeriod> FrmLibroDiario::typedPeriod() {
    // When bookPeriod rejects the two dates, its message is shown and nullopt is returned, so the
    // caller simply returns.
    const auto period = bookPeriod(TxtFechaIni->text(), TxtFechaFin->text());
    if (!period.ok()) {
        refuse(period.message());
        return std::nullopt;
    }
    return *period;
}

void FrmLibroDiario::setConsultTotals(const dv::Result<ConsultTotals>& totals) {
    // On failure all four total boxes are cleared, so no totals from an earlier consultation stay
    // beside the new listing. Every message of the outcome is shown, one per line.
    if (!totals) {
        for (QLineEdit* box : {TxtTotalDebe, TxtTotalHaber, TxtS_Deudor, TxtS_Acreedor}) box->clear();
        dv::msgBox(dv::fullText(totals.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, consultErrorTitle());
        return;
    }
    const ConsultTotals& t = *totals;
    TxtTotalDebe->setText(boxText(t.debe));
    TxtTotalHaber->setText(boxText(t.haber));
    TxtS_Deudor->setText(boxText(t.saldoDeudor));
    TxtS_Acreedor->setText(boxText(t.saldoAcreedor));
}

void FrmLibroDiario::consultJournal() {
    for (QLineEdit* box : {TxtCCuentaFin, TxtCCuenta, TxtFechaFin, TxtFechaIni}) {
        // In journal mode the two range boxes hold entry numbers, and all four boxes are required.
        // entryRange checks the range before the dates are checked.
        if (box->text().isEmpty()) return refuse(consultMissingMessage());
    }
    const auto range = entryRange(TxtCCuenta->text(), TxtCCuentaFin->text());
    if (!range.ok()) return refuse(range.message());
    const auto period = typedPeriod();
    if (!period) return;
    // A line being typed or modified is cancelled before the grid's listing is replaced.
    if (mode_ != Mode::Idle) cancelLine();
    setListing(journalConsultSource(journalTable(), *range, *period));
    setConsultTotals(journalConsultTotals(companyDb(), journalTable(), *range, *period));
}

void FrmLibroDiario::consultLedger() {
    // The end box is not required here because the ledger hides it.
    for (QLineEdit* box : {TxtCCuenta, TxtFechaFin, TxtFechaIni}) {
        if (box->text().isEmpty()) return refuse(consultMissingMessage());
    }
    const auto period = typedPeriod();
    if (!period) return;
    const QString account = TxtCCuenta->text();
    setListing(ledgerSource(journalTable(), account, *period));
    // The totals follow the listed account: none while nothing is listed.
    setConsultTotals(listing_->rowCount() > 0 ? ledgerTotals(companyDb(), journalTable(), account, *period)
                                              : dv::Result<ConsultTotals>(ConsultTotals{}));
}

void FrmLibroDiario::consultTrialBalance() {
    const auto period = typedPeriod();
    if (!period) return;
    const bool byAccount = Llamado == kAuxiliary;
    const QString br = QStringLiteral("\r\n\r\n");
    const QString question =
        QStringLiteral("Desea consultar las cuentas con saldo o cuentas con saldo y sin saldo") + br +
        QStringLiteral("SI -> Cuentas con saldo") + br +
        (byAccount ? QStringLiteral("NO -> Cuentas con saldo y sin saldo")
                   : QStringLiteral("NO -> Cuentas son saldo y sin saldo"));
    // The question is asked on every consultation. Yes keeps only accounts with a balance; No or
    // closing the box lists every account.
    const bool onlyWithBalance = dv::msgBox(question, dv::MsgButtons::YesNo, dv::MsgIcon::None,
                                            QStringLiteral("Consulta")) == dv::MsgResult::Yes;
    TrialBalanceRequest request;
    request.kind = byAccount ? TrialBalanceKind::Accounts : TrialBalanceKind::Groups;
    request.period = *period;
    request.fromAccount = TxtCCuenta->text();
    request.toAccount = TxtCCuentaFin->text();
    request.onlyWithBalance = onlyWithBalance;
    const auto rows = trialBalance(companyDb(), journalTable(), request);
    if (!rows.ok()) {
        // The last trial balance stays on screen.
        dv::msgBox(rows.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, consultErrorTitle());
        return;
    }
    balance_->setRows(*rows);
    // The selection starts on the first row at column 2, the first visible column.
    if (balance_->rowCount() > 0) DataGrid1->setCurrentIndex(balance_->index(0, 2));
    // The four texts fill the boxes in this order: debit, credit, debit balance, credit balance.
    const auto totals = trialBalanceTotalTexts(*rows);
    TxtTotalDebe->setText(totals[0]);
    TxtTotalHaber->setText(totals[1]);
    TxtS_Deudor->setText(totals[2]);
    TxtS_Acreedor->setText(totals[3]);
}

// ---- the account boxes of the consultations -------------------------------------

void FrmLibroDiario::showLedgerAccount() {
    // In any other mode the label is hidden again on every change of the box.
    if (Llamado != kLedger) {
        LlbCuentaConsultar->hide();
        return;
    }
    LlbCuentaConsultar->show();
    LlbCuentaConsultar->setText(accountDescription(companyDb(), TxtCCuenta->text()));
}

void FrmLibroDiario::searchRangeAccount(QLineEdit* box) {
    // The entry numbers of the journal listing take no account.
    if (Llamado != kLedger && Llamado != kAuxiliary) return;
    if (Llamado == kLedger && box != TxtCCuenta) return;
    const QString part = dv::inputBox(QStringLiteral("Introduce el nombre o parte de la cuenta"),
                                      QStringLiteral("Busqueda de Cuenta"));
    // A separate word is passed for each of the three boxes: the ledger word, then one word each
    // for the auxiliary's start and end boxes.
    const QString word = Llamado == kLedger  ? kLedger
                         : box == TxtCCuenta ? QStringLiteral("AuxiliarCIni")
                                             : QStringLiteral("AuxiliarCFin");
    dv::form<FrmCuentas>()->pickForJournal(word, box->text(), part);
}

// ---- printing ---------------------------------------------------------------------

BookHeader FrmLibroDiario::bookHeader(const QString& title) const {
    // The header carries the date boxes' text as it stands, without checking it as typedPeriod
    // does.
    return BookHeader{title, state().Empresa, TxtFechaIni->text(), TxtFechaFin->text()};
}

void FrmLibroDiario::CmdImprimir_Click() {
    if (Llamado == kJournal)
        printJournalBook();
    else if (Llamado == kLedger)
        printLedgerBook();
    else if (Llamado == kBalance)
        printTrialBalanceBook(QStringLiteral("BALANCE DE SUMAS Y SALDOS"));
    else if (Llamado == kAuxiliary)
        printTrialBalanceBook(QStringLiteral("AUXILIAR DE COMPROBACION DE SUMAS Y SALDOS"));
}

// The journal prints the lines currently listed. An empty listing is refused before the print
// dialog opens.
void FrmLibroDiario::printJournalBook() {
    if (listing_->rowCount() == 0) {
        dv::msgBox(nothingToPrintMessage(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Impresiones"));
        return;
    }
    const auto choice = startBookPrint(this);
    if (!choice) return;
    // The chart descriptions are read once, before any copy. If they cannot be read, nothing
    // prints.
    const auto chart = chartDescriptions(companyDb());
    if (!chart.ok()) return showPrintFailure(chart.outcome());
    const BookHeader header = bookHeader(QStringLiteral("LIBRO DIARIO"));
    const dv::Outcome o = printCopies(choice->copies, [&]() -> dv::Outcome {
        // Each copy reads the listing anew. Every account missing from the chart raises its own
        // message box while printing continues.
        printJournalCopy(header, listingReader(*listing_), *chart, [](const QString& account) {
            dv::msgBox(missingAccountMessage(account), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                       missingAccountTitle());
        });
        return {};
    });
    if (!o.ok()) showPrintFailure(o);
}

void FrmLibroDiario::printLedgerBook() {
    // The ledger checks the typed period itself, because it prints from the database and not from
    // the grid.
    const auto period = typedPeriod();
    if (!period) return;
    const dv::MsgResult answer =
        dv::msgBox(ledgerQuestion(), dv::MsgButtons::YesNoCancel, dv::MsgIcon::None, ledgerQuestionTitle());
    if (answer == dv::MsgResult::Cancel) return;
    // Yes sends no account filter. No restricts the print to the account in the first range box.
    const auto accounts = ledgerAccounts(
        companyDb(), journalTable(), *period,
        answer == dv::MsgResult::Yes ? std::nullopt : std::optional<QString>(TxtCCuenta->text()));
    if (!accounts.ok()) return showPrintFailure(accounts.outcome());
    // Finding no account is refused before the print dialog opens.
    if (accounts->isEmpty()) {
        dv::msgBox(ledgerNothingMessage(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Impresiones"));
        return;
    }
    if (!startBookPrint(this)) return;
    // The ledger prints one copy, whatever the dialog asked.
    const BookPeriod p = *period;
    const dv::Outcome o = printCopies(1, [&] {
        return printLedger(bookHeader(QStringLiteral("LIBRO MAYOR")), *accounts,
                           [&](const QString& account, const LedgerMovementSink& onMovement) {
                               return readLedgerMovements(companyDb(), journalTable(), account, p,
                                                          onMovement);
                           });
    });
    if (!o.ok()) showPrintFailure(o);
}

void FrmLibroDiario::printTrialBalanceBook(const QString& title) {
    // The trial balance prints the rows of the last balance consulted. An empty model is refused
    // before the print dialog opens.
    if (balance_->rowCount() == 0) {
        dv::msgBox(nothingToPrintMessage(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Impresiones"));
        return;
    }
    const auto choice = startBookPrint(this);
    if (!choice) return;
    // The totals are taken once from the boxes as they stand, and every copy prints the same four
    // texts.
    const std::array<QString, 4> totals = {TxtTotalDebe->text(), TxtTotalHaber->text(), TxtS_Deudor->text(),
                                           TxtS_Acreedor->text()};
    printCopies(choice->copies, [&]() -> dv::Outcome {
        printTrialBalanceCopy(bookHeader(title), balance_->rows(), totals);
        return {};
    });
}

}  // namespace dunvar
