// The line side of the document editor: the panel in which a line is entered
// or changed, its checks and stock movement (rules in DocumentLines), the
// line order, deletion, the VAT-inclusive price, and the article taken by
// code or from the article lookup.
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "masterdata/ArticleLookup.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "masterdata/Stock.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

QString valueText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}
QString numberText(const QVariant& v, const QString& format) {
    return v.isNull() ? QString() : dv::formatNumber(v.toDouble(), format);
}
const QString kUnitsFormat = QStringLiteral("#,##0.00");

// The box names what failed, then why (the rule's message when it says more,
// then the database's own text).
void showError(const QString& what, const dv::Outcome& why) {
    QStringList text{what};
    if (why.message() != what) text << why.message();
    if (!why.detail().isEmpty()) text << why.detail();
    dv::msgBox(text.join(QStringLiteral("\r\n")), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
               QStringLiteral("Lineas del documento"));
}

// The surcharge box and its label, for a customer under the surcharge only.
void showSurchargeEntry(FrmAgregar* f) {
    const bool recargo = f->ChkRE->isChecked();
    f->TxtArticulo[7]->setVisible(recargo);
    f->Label1[8]->setVisible(recargo);
}

}  // namespace

void FrmAgregar::wireLineArea() {
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(AceptarArticuloManual, &QPushButton::clicked, this, [this] { AceptarArticuloManual_Click(); });
    connect(CmdSubirLinea, &QPushButton::clicked, this, [this] { CmdSubirLinea_Click(); });
    connect(CmdBajarLinea, &QPushButton::clicked, this, [this] { CmdBajarLinea_Click(); });

    // The panel's boxes show the current line while no line is being entered.
    connect(ADO_Facturas, &dv::DataControl::currentChanged, this, [this] {
        if (!lineEntryOpen()) showCurrentLine();
    });
    connect(TxtArticulo[2], &QLineEdit::textChanged, TxtArticulo[2], &QLineEdit::setToolTip);
    dv::installCommaForDot(TxtArticulo[4]);
    // Enter goes from box to box; from the VAT box to the accept button, and
    // after the warranty back to the code.
    dv::setEnterChain({TxtArticulo[1], TxtArticulo[2], TxtArticulo[3], TxtArticulo[4], TxtArticulo[5],
                       TxtArticulo[6], AceptarArticuloManual});
    dv::setEnterChain({TxtArticulo[7], TxtArticulo[8], TxtArticulo[1]});
    dv::onEnter(TxtArticulo[1], [this] { return !lookUpTypedCode(); });
    // Enter on the accept button, where the VAT box sends the user, accepts.
    AceptarArticuloManual->setAutoDefault(true);
    Command1->installEventFilter(this);
    Bloquear_Panel_Linea();
}

void FrmAgregar::showCurrentLine() {
    const bool any = ADO_Facturas->currentRow() >= 0 && !ADO_Facturas->isNewRow();
    auto field = [this, any](const char* name) {
        return any ? ADO_Facturas->field(QLatin1String(name)) : QVariant();
    };
    TxtArticulo[0]->setText(valueText(field("COD_ART")));
    TxtArticulo[1]->setText(valueText(field("REF")));
    TxtArticulo[2]->setText(valueText(field("CONCEPTO")));
    TxtArticulo[3]->setText(numberText(field("UNID"), kUnitsFormat));
    TxtArticulo[4]->setText(
        numberText(field("PREUNID"), FormatoPrecio.isEmpty() ? priceFormat(2) : FormatoPrecio));
    TxtArticulo[5]->setText(storedNumberText(field("RETENCION")));
    TxtArticulo[6]->setText(storedNumberText(field("IVA")));
    TxtArticulo[7]->setText(storedNumberText(field("REQ")));
    TxtArticulo[8]->setText(valueText(field("GAR_ART")));
    TxtNlinea->setText(valueText(field("NLINEA")));
    TxtUltimo_Art_Ins->setText(valueText(field("ID")));
}

qint64 FrmAgregar::currentLineId() const {
    if (ADO_Facturas->currentRow() < 0 || ADO_Facturas->isNewRow()) return 0;
    return ADO_Facturas->field(QStringLiteral("ID")).toLongLong();
}

void FrmAgregar::Bloquear_Panel_Linea() {
    for (int i = 1; i <= 8; ++i) TxtArticulo[i]->setReadOnly(true);
    TxtFinal[0]->setEnabled(true);
    TxtFinal[1]->setEnabled(true);
}

void FrmAgregar::Desbloquear_Panel_Linea() {
    for (int i = 1; i <= 8; ++i) TxtArticulo[i]->setReadOnly(false);
    TxtFinal[0]->setEnabled(false);
    TxtFinal[1]->setEnabled(false);
}

void FrmAgregar::setLineCommandsEnabled(bool enabled) {
    for (auto* b : {Command1, Command2, Command3, Command4, Command5}) b->setEnabled(enabled);
    DTA_Articulos->setEnabled(enabled);
}

void FrmAgregar::Command1_Click() {
    // Only a document that may be stored takes lines: a lookup left open from
    // another document must not add lines to one without a customer.
    if (!kind_ || !holdsDocument_ || !ValidoParaModificar) return;
    if (!documentDate()) return;
    // A line already open (the lookup can start a new one meanwhile) is kept
    // when it passes the checks, as on closing, and dropped otherwise.
    if (lineEntryOpen()) {
        storePanelLine(true);
        endLineEntry();
        Actualizar_Datos2(QString::number(linesNumber_));
    }
    // The grid shows the new, empty line and the boxes follow it (the panel
    // shows the current line while no entry is open).
    ADO_Facturas->addNew();
    lineEntry_ = LineEntry::Adding;
    ModificandoLinea = false;
    changingId_ = 0;
    UnidadesAnteriores = 0;
    TxtArticulo[5]->setText(valueText(RetencionPorDefecto));
    TxtArticulo[6]->setText(valueText(IvaPorDefecto));
    TxtArticulo[7]->setText(QStringLiteral("0"));
    TxtArticulo[0]->setText(TxtFinal[0]->text());
    TxtArticulo[8]->setText(GarantiaPorDefecto);
    LblTitulo2->setText(QStringLiteral("INSERTAR LINEA"));
    FraInsertar->setVisible(true);
    showSurchargeEntry(this);
    TxtArticulo[1]->setFocus();
    setLineCommandsEnabled(false);
    Desbloquear_Panel_Linea();
}

void FrmAgregar::Command2_Click() {
    // Nothing to change in a document without lines.
    if (lineEntryOpen() || currentLineId() == 0) return;
    ModificandoLinea = true;
    lineEntry_ = LineEntry::Changing;
    changingId_ = currentLineId();
    showCurrentLine();
    Desbloquear_Panel_Linea();
    LblTitulo2->setText(QStringLiteral("MODIFICAR LINEA"));
    storedUnits_ = ADO_Facturas->field(QStringLiteral("UNID"));
    storedPrice_ = ADO_Facturas->field(QStringLiteral("PREUNID"));
    shownUnits_ = TxtArticulo[3]->text();
    shownPrice_ = TxtArticulo[4]->text();
    UnidadesAnteriores = storedUnits_.isNull() ? 0.0 : storedUnits_.toDouble();
    FraInsertar->setVisible(true);
    showSurchargeEntry(this);
    TxtArticulo[2]->setFocus();
    for (auto* b : {Command1, Command2, Command3}) b->setEnabled(false);
}

LineBoxes FrmAgregar::panelBoxes() const {
    return {TxtArticulo[1]->text(), TxtArticulo[2]->text(), TxtArticulo[3]->text(), TxtArticulo[4]->text(),
            TxtArticulo[5]->text(), TxtArticulo[6]->text(), TxtArticulo[7]->text(), TxtArticulo[8]->text()};
}

bool FrmAgregar::storePanelLine(bool quiet) {
    if (!lineEntryOpen() || !kind_) return false;
    if (!documentDate(quiet)) return false;
    LineProblem problem;
    auto line = checkLine(panelBoxes(), &problem);
    if (!line) {
        if (!quiet) dv::msgBox(problem.message, dv::MsgButtons::Ok, problem.icon, problem.title);
        return false;
    }
    TxtArticulo[1]->setText(line->ref);
    TxtArticulo[2]->setText(line->concepto);
    TxtArticulo[8]->setText(line->garantia);
    const bool stock = state().stockControlOn();
    LineResult r = dv::Outcome::failure(QString());
    if (lineEntry_ == LineEntry::Adding) {
        r = insertLine(companyDb(), *kind_, linesNumber_, *line, stock);
    } else {
        if (TxtArticulo[3]->text() == shownUnits_ && !storedUnits_.isNull())
            line->unid = storedUnits_.toDouble();
        if (TxtArticulo[4]->text() == shownPrice_ && !storedPrice_.isNull())
            line->preunid = storedPrice_.toDouble();
        r = updateLine(companyDb(), *kind_, changingId_, *line, stock);
    }
    if (!r) {
        showError(QStringLiteral("No se ha podido guardar la linea."), r.outcome());
        return false;
    }
    TxtNlinea->setText(QString::number(r->nlinea));
    TxtUltimo_Art_Ins->setText(QString::number(r->id));
    if (r->warnMinimum) showMinimumStockWarning();
    return true;
}

void FrmAgregar::endLineEntry() {
    lineEntry_ = LineEntry::None;
    ModificandoLinea = false;
    changingId_ = 0;
    FraInsertar->setVisible(false);
    Bloquear_Panel_Linea();
}

void FrmAgregar::leavePanel() {
    // The focus goes to the new-line button before the panel hides, so that
    // it never falls on the first box of the header (the date), where the
    // next article code typed would replace the document's date.
    setLineCommandsEnabled(true);
    Command1->setFocus(Qt::OtherFocusReason);
    endLineEntry();
    Actualizar_Datos2(QString::number(linesNumber_));
}

void FrmAgregar::escapePressed() {
    if (lineEntryOpen()) Command9_Click();
}

bool FrmAgregar::eventFilter(QObject* watched, QEvent* event) {
    // Typing on the new-line button, where the focus rests after a line,
    // starts the next line with what was typed as its article code.
    if (watched == Command1 && event->type() == QEvent::KeyPress && Command1->isEnabled()) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Command1_Click();
            if (lineEntryOpen()) {
                TxtArticulo[1]->insert(text);
                return true;
            }
        }
    }
    return dv::Form::eventFilter(watched, event);
}

bool FrmAgregar::AceptarArticuloManual_Click() {
    if (!storePanelLine(false)) return false;
    leavePanel();
    return true;
}

void FrmAgregar::Command9_Click() {
    if (!lineEntryOpen()) return;
    leavePanel();
}

void FrmAgregar::Command3_Click() {
    if (!kind_ || lineEntryOpen()) return;
    if (dv::msgBox(
            QStringLiteral("¿Deseas borrar el articulo ") + TxtArticulo[2]->text() + QStringLiteral(" ?"),
            dv::MsgButtons::YesNo, dv::MsgIcon::None,
            QStringLiteral("Borrar Articulo")) != dv::MsgResult::Yes)
        return;
    const qint64 id = currentLineId();
    if (ADO_Facturas->recordCount() == 0 || id == 0) {
        dv::msgBox(QStringLiteral("No hay articulos que borrar"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("Error en Borrado"));
        return;
    }
    const int position = ADO_Facturas->currentRow();
    const LineResult r = deleteLine(companyDb(), *kind_, id, state().stockControlOn());
    if (!r) {
        showError(QStringLiteral("No se ha podido borrar la linea."), r.outcome());
        return;
    }
    Actualizar_Datos2(QString::number(linesNumber_));
    // The line that followed the deleted one becomes current.
    const int left = ADO_Facturas->recordCount();
    if (left == 1)
        ADO_Facturas->moveTo(0);
    else if (position < left)
        ADO_Facturas->moveTo(position);
}

void FrmAgregar::Command4_Click() {
    FrmBuscarArticulo::Llamado = QStringLiteral("Facturas");
    FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
    lookup->showAndActivate();
    lookup->TxtBuscarRef->setFocus();
}

void FrmAgregar::Command8_Click() {
    if (!lineEntryOpen() || TxtArticulo[4]->text().isEmpty()) return;
    const auto price = dv::parseNumber(TxtArticulo[4]->text());
    const auto vat = dv::parseNumber(TxtArticulo[6]->text());
    if (!price || *price <= 0 || !vat) return;
    if (const auto net = netOfVat(*price, *vat)) TxtArticulo[4]->setText(storedNumberText(*net));
}

void FrmAgregar::moveCurrentLine(LineMove move) {
    if (!kind_ || lineEntryOpen()) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    const MoveResult r = moveLine(companyDb(), *kind_, linesNumber_, id, move);
    if (!r) {
        showError(QStringLiteral("No se ha podido mover la linea."), r.outcome());
        return;
    }
    if (!r->changed) return;
    Actualizar_Datos2(QString::number(linesNumber_));
    if (r->position >= 0) ADO_Facturas->moveTo(r->position);
}

void FrmAgregar::CmdSubirLinea_Click() {
    moveCurrentLine(LineMove::Up);
}

void FrmAgregar::CmdBajarLinea_Click() {
    moveCurrentLine(LineMove::Down);
}

bool FrmAgregar::lookUpTypedCode() {
    const QString code = TxtArticulo[1]->text();
    if (code.isEmpty() || !lineEntryOpen()) return false;
    const auto handed = FrmBuscarArticulo::handOffByCode(QStringLiteral("FacturasAuto"), code);
    if (!handed) {
        dv::msgBox(handed.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical);
        return false;
    }
    if (*handed) return true;
    dv::msgBox(QStringLiteral("Articulo no encontrado"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
               QStringLiteral("Articulo no encontrado"));
    return false;
}

}  // namespace dunvar
