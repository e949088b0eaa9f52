/*
 * Edits the open company's configuration file through a window of boxes, combo boxes and check
 * boxes. The constructor builds the controls and then maps each of the 43 file lines to a control
 * by looking up the object name that the configuration table gives for that line. Form_Load reads
 * the file line by line through that map. On accept, the number boxes are trimmed, given defaults
 * and checked as whole numbers. Then all 43 values are written back in line order, the
 * program-wide state is reloaded from the new file, and the window unloads.
 */
#include "shell/FrmCfgImp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "platform/TextFile.h"
#include "shell/ConfigFile.h"
#include "shell/ConfigTable.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

const QString kLogoTooltipW =
    QStringLiteral("Ponga aqui el ancho que quiere que ocupe la imagen del logotipo, sino hay imagen, ponga un 0.");
const QString kLogoTooltipH =
    QStringLiteral("Ponga aqui el alto que quiere que ocupe la imagen del logotipo, sino hay imagen, ponga un 0.");

// The number boxes: what an empty one becomes on accept, and how a message
// names it (several of them share the caption "Ancho" or "Alto").
struct NumberBox {
    int index;
    const char* emptyValue;
    const char* name;
};
// Each entry's index points into TxtCfgImp; every listed index must be a QLineEdit, because box()
// returns nullptr for index 12.
constexpr NumberBox kNumberBoxes[] = {
    {1, "0", "Ancho del logotipo"},
    {2, "0", "Alto del logotipo"},
    {4, "0", "Ancho del formato"},
    {5, "0", "Alto del formato"},
    {17, "21", "IVA por defecto"},
    {19, "0", "Lineas al final del Ticket"},
    {22, "0", "Ancho del logotipo para tickets"},
    {23, "0", "Alto del logotipo para tickets"},
    // Written empty, the next load would stop at this line and leave the
    // last two settings at their old values; the recommended size is better.
    {24, "10", "Tamaño de la fuente de tickets"},
};

QFrame* newFrame(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QLabel* newLabel(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

FrmCfgImp::FrmCfgImp() {
    setObjectName(QStringLiteral("FrmCfgImp"));
    setCaption(QStringLiteral("Configuracion General"));

    // Index 12 is the only multi-line control, for the legal text; every other index is a
    // single-line box. The object names built here are the ones that configTable() looks up, so
    // renaming them breaks the line-to-control map.
    for (int i = 0; i < 25; ++i) {
        QWidget* w = (i == 12) ? static_cast<QWidget*>(new QPlainTextEdit(this)) : new QLineEdit(this);
        w->setObjectName(QStringLiteral("TxtCfgImp_%1").arg(i));
        dv::installFocusColour(w);
        TxtCfgImp[i] = w;
    }
    for (int i = 0; i < 6; ++i) {
        TxtDatoEmp[i] = new QLineEdit(this);
        TxtDatoEmp[i]->setObjectName(QStringLiteral("TxtDatoEmp_%1").arg(i));
    }
    // The FTP password is also the backups' archive password: never in clear.
    box(16)->setEchoMode(QLineEdit::Password);

    box(0)->setToolTip(QStringLiteral("Inserte aqui el nombre del fichero de la imagen del logotipo, debe estar en el "
                                      "directorio de la aplicacion, p.e. LOGOTIPO.JPG"));
    box(1)->setToolTip(kLogoTooltipW);
    box(2)->setToolTip(kLogoTooltipH);
    box(3)->setToolTip(QStringLiteral("Inserte el fichero que contiene el formato de los documentos."));
    box(4)->setToolTip(QStringLiteral(
        "Ponga aqui el ancho que quiere que ocupe la imagen del formato, sino hay imagen, ponga un 0."));
    box(5)->setToolTip(QStringLiteral(
        "Ponga aqui el alto que quiere que ocupe la imagen del formato, sino hay imagen, ponga un 0."));
    box(22)->setToolTip(kLogoTooltipW);
    box(23)->setToolTip(kLogoTooltipH);
    box(24)->setToolTip(QStringLiteral("Recomendado es 10"));

    CmbFuenteTickets = new QComboBox(this);
    CmbFuenteTickets->setObjectName(QStringLiteral("CmbFuenteTickets"));
    CmbFuenteTickets->setEditable(true);
    CmbFuenteTickets->addItems({QStringLiteral("Arial"), QStringLiteral("Calibri"), QStringLiteral("Courier New"),
                                QStringLiteral("Tahoma"), QStringLiteral("Verdana")});
    CmbFuenteTickets->setCurrentText(QStringLiteral("Arial"));

    CmbAperturaCajon = new QComboBox(this);
    CmbAperturaCajon->setObjectName(QStringLiteral("CmbAperturaCajon"));
    CmbAperturaCajon->setEditable(true);
    CmbAperturaCajon->addItems({QStringLiteral("BIXOLON SRP275"), QStringLiteral("BIXOLON SRP350"),
                                QStringLiteral("EPSON"), QStringLiteral("EPSON GENERICO"),
                                QStringLiteral("EPSON TM-T70")});
    // With no item selected and the text cleared, the drawer sequence starts blank instead of
    // showing the first printer in the list.
    CmbAperturaCajon->setCurrentIndex(-1);
    CmbAperturaCajon->setEditText(QString());

    // Each check box's object name must equal the name in configTable() for its line, or the
    // lookup below finds nothing.
    auto check = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    ChkGarantia = check("ChkGarantia", "Control de Garantias");
    ChkControlStock = check("ChkControlStock", "Control de Stock");
    ChkCodigoBarras = check("ChkCodigoBarras", "Imprimir Codigo de Barras");
    ChkInicioTactil = check("ChkInicioTactil", "Iniciar TPV Tactil al inicio");
    ChkUsarImpresoraTicketsFacturas =
        check("ChkUsarImpresoraTicketsFacturas", "Usar Impresora de Tickets para Facturas");
    ChkParchearPuerto = check("ChkParchearPuerto", "Parchear Puerto Impresora");
    ChkPrecioIVA = check("ChkPrecioIVA", "Imprimir Precios con IVA Incluido en Tickets");
    ChkTicketsAuto = check("ChkTicketsAuto", "Insersion automatica de articulos en Tickets");
    ChkIndicarUnidadesTPVBAR =
        check("ChkIndicarUnidadesTPVBAR", "Indicar unidades despues de selecionar articulo en TPV Tactil");

    CmdAceptar = new QPushButton(this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setToolTip(QStringLiteral("Aceptar los cambios"));
    CmdAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    CmdCancelar = new QPushButton(this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setToolTip(QStringLiteral("Cerrar esta ventana"));
    CmdCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmCfgImp::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmCfgImp::CmdCancelar_Click);
    setCancelButton(CmdCancelar);

    // Which control each file line comes from, as the configuration table says.
    for (int i = 0; i < 43; ++i) {
        const char* name = configTable()[i].control;
        lineControls_[i] = name ? findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        Q_ASSERT(!name || lineControls_[i]);
    }

    // Layout: five framed groups around the title, buttons at the bottom right.
    auto* title = newLabel(QStringLiteral("CONFIGURACION GENERAL"), this);
    title->setObjectName(QStringLiteral("LbLTitulo"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);

    // Puts the caption on the given row and the control on the row below, which is why the grids
    // step their rows by two.
    auto labelled = [this](QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int span = 1) {
        g->addWidget(newLabel(caption, this), row, col, 1, span);
        g->addWidget(w, row + 1, col, 1, span);
    };

    auto* pictures = newFrame(this);
    auto* gp = new QGridLayout(pictures);
    labelled(gp, 0, 0, QStringLiteral("Imagen Logotipo de la Empresa"), TxtCfgImp[0]);
    labelled(gp, 0, 1, QStringLiteral("Ancho"), TxtCfgImp[1]);
    labelled(gp, 0, 2, QStringLiteral("Alto"), TxtCfgImp[2]);
    gp->addWidget(newLabel(QStringLiteral("En mm"), this), 1, 3);
    labelled(gp, 2, 0, QStringLiteral("Formato de los Documentos"), TxtCfgImp[3]);
    labelled(gp, 2, 1, QStringLiteral("Ancho"), TxtCfgImp[4]);
    labelled(gp, 2, 2, QStringLiteral("Alto"), TxtCfgImp[5]);
    gp->addWidget(newLabel(QStringLiteral("En mm"), this), 3, 3);

    auto* company = newFrame(this);
    auto* gc = new QGridLayout(company);
    const char* companyCaptions[] = {"Nombre de la Empresa", "Actividad", "NIF/CIF", "Direccion",
                                     "CP - Poblacion - Provincia", "Telefono - Fax"};
    // Lays out two boxes per row: for example, i = 3 gives caption row 2 and column 1, with its
    // box on row 3.
    for (int i = 0; i < 6; ++i) labelled(gc, (i / 2) * 2, i % 2, QString::fromUtf8(companyCaptions[i]), TxtDatoEmp[i]);

    auto* footers = newFrame(this);
    auto* gf = new QGridLayout(footers);
    gf->addWidget(newLabel(QStringLiteral("Pie de Pagina en Facturas y Albaranes"), this), 0, 0);
    gf->addWidget(TxtCfgImp[6], 1, 0);
    gf->addWidget(TxtCfgImp[7], 2, 0);
    gf->addWidget(newLabel(QStringLiteral("Pie de Pagina en Presupuestos"), this), 3, 0);
    gf->addWidget(TxtCfgImp[8], 4, 0);
    gf->addWidget(TxtCfgImp[9], 5, 0);
    gf->addWidget(newLabel(QStringLiteral("Pie de Pagina en Tickets"), this), 6, 0);
    gf->addWidget(TxtCfgImp[10], 7, 0);
    gf->addWidget(TxtCfgImp[11], 8, 0);
    gf->addWidget(newLabel(QStringLiteral("Texto de Ley de Proteccion de Datos"), this), 9, 0);
    gf->addWidget(TxtCfgImp[12], 10, 0);
    // The footer captions may take two lines: the switches beside them need
    // the width for their long captions.
    for (QLabel* l : footers->findChildren<QLabel*>()) l->setWordWrap(true);
    // Room for four lines of the legal text; it takes what the column has left.
    TxtCfgImp[12]->setMinimumHeight(4 * fontMetrics().lineSpacing() + 10);
    gf->setRowStretch(10, 1);

    auto* tickets = newFrame(this);
    auto* gt = new QGridLayout(tickets);
    labelled(gt, 0, 0, QStringLiteral("Logotipo para Tickets"), TxtCfgImp[21]);
    labelled(gt, 0, 1, QStringLiteral("Ancho"), TxtCfgImp[22]);
    labelled(gt, 0, 2, QStringLiteral("Alto"), TxtCfgImp[23]);
    gt->addWidget(newLabel(QStringLiteral("En mm"), this), 1, 3);
    labelled(gt, 2, 0, QStringLiteral("Fuente usada en Tickets"), CmbFuenteTickets);
    labelled(gt, 2, 1, QStringLiteral("Tamaño"), TxtCfgImp[24]);

    // Printers and drawer on the left, figures and the server account on the
    // right, the switches under them: the window fits a 1024 x 768 screen.
    auto* devices = newFrame(this);
    auto* gd = new QGridLayout(devices);
    labelled(gd, 0, 0, QStringLiteral("Impresora para Facturas"), TxtCfgImp[13]);
    labelled(gd, 2, 0, QStringLiteral("Impresora para Tickets"), TxtCfgImp[14]);
    labelled(gd, 4, 0, QStringLiteral("Impresora PDF"), TxtCfgImp[20]);
    labelled(gd, 6, 0, QStringLiteral("Puerto Cajon Monedas (p.e. LPT1)"), TxtCfgImp[18]);
    labelled(gd, 8, 0, QStringLiteral("Secuencia Apertura Cajon"), CmbAperturaCajon);
    labelled(gd, 0, 1, QStringLiteral("IVA por defecto"), TxtCfgImp[17]);
    labelled(gd, 2, 1, QStringLiteral("Lineas al final del Ticket"), TxtCfgImp[19]);
    labelled(gd, 4, 1, QStringLiteral("Usuario"), TxtCfgImp[15]);
    labelled(gd, 6, 1, QStringLiteral("Contraseña"), TxtCfgImp[16]);
    auto* checks = new QVBoxLayout;
    for (auto* c : {ChkGarantia, ChkControlStock, ChkCodigoBarras, ChkInicioTactil, ChkUsarImpresoraTicketsFacturas,
                    ChkParchearPuerto, ChkPrecioIVA, ChkTicketsAuto, ChkIndicarUnidadesTPVBAR})
        checks->addWidget(c);
    gd->addLayout(checks, 10, 0, 1, 2);
    gd->setRowStretch(11, 1);  // the boxes stay together at the top
    gd->setColumnStretch(0, 3);
    gd->setColumnStretch(1, 2);

    // Three columns: the pictures, the company and the ticket settings; the
    // footers and the legal text; the devices and the switches.
    auto* left = new QVBoxLayout;
    left->addWidget(pictures);
    left->addWidget(company);
    left->addWidget(tickets);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 4);
    columns->addWidget(footers, 3);
    columns->addWidget(devices, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdAceptar);
    buttons->addWidget(CmdCancelar);
    // Tab goes through the boxes in the order they stand on screen.
    QList<QWidget*> tabs;
    // Each step links one control to the next, so this list alone sets the full Tab order from the
    // picture boxes to the cancel button.
    for (int i : {0, 1, 2, 3, 4, 5}) tabs << TxtCfgImp[i];
    for (auto* d : TxtDatoEmp) tabs << d;
    for (int i : {6, 7, 8, 9, 10, 11, 12, 21, 22, 23}) tabs << TxtCfgImp[i];
    tabs << CmbFuenteTickets << TxtCfgImp[24];
    for (int i : {13, 14, 20, 18}) tabs << TxtCfgImp[i];
    tabs << CmbAperturaCajon;
    for (int i : {17, 19, 15, 16}) tabs << TxtCfgImp[i];
    tabs << ChkGarantia << ChkControlStock << ChkCodigoBarras << ChkInicioTactil << ChkUsarImpresoraTicketsFacturas
         << ChkParchearPuerto << ChkPrecioIVA << ChkTicketsAuto << ChkIndicarUnidadesTPVBAR << CmdAceptar
         << CmdCancelar;
    for (int i = 0; i + 1 < tabs.size(); ++i) setTabOrder(tabs[i], tabs[i + 1]);
    // Enter moves on in the same order, as in every record window; in the
    // legal text it starts a new line, and on the accept button it accepts.
    tabs.removeLast();
    dv::setEnterChain(tabs);

    auto* top = new QVBoxLayout(this);
    top->addWidget(title, 0, Qt::AlignHCenter);
    top->addLayout(columns);
    top->addLayout(buttons);
}

// The dunvar:: qualification finds the namespace-level function; an unqualified call would resolve
// to this static member and call itself.
void FrmCfgImp::Cargar_Valores() { dunvar::Cargar_Valores(); }

// qobject_cast gives nullptr for index 12, which holds a QPlainTextEdit.
QLineEdit* FrmCfgImp::box(int index) const { return qobject_cast<QLineEdit*>(TxtCfgImp[index]); }

QPlainTextEdit* FrmCfgImp::legalTextBox() const { return qobject_cast<QPlainTextEdit*>(TxtCfgImp[12]); }

// Picks the value by the control's actual type: text for boxes, the current text for combo boxes,
// and "1" or "0" for check boxes. A null control matches no cast and falls through to the last
// return.
QString FrmCfgImp::valueOf(QWidget* control) {
    if (auto* le = qobject_cast<QLineEdit*>(control)) return le->text();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) return pe->toPlainText();
    if (auto* cb = qobject_cast<QComboBox*>(control)) return cb->currentText();
    if (auto* ch = qobject_cast<QCheckBox*>(control))
        return ch->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("TRUE");  // line 13
}

bool FrmCfgImp::setValueOf(QWidget* control, const QString& value) {
    if (auto* le = qobject_cast<QLineEdit*>(control)) {
        le->setText(value);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) {
        pe->setPlainText(value);
    } else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        // The combo boxes are editable, so a value that is not among the items is still shown as
        // typed.
        cb->setEditText(value);
    } else if (auto* ch = qobject_cast<QCheckBox*>(control)) {
        // A check box line holds a number from 0 to 2 (" 1" for stock
        // control); "1" ticks it, 0 and the greyed 2 leave it clear.
        auto n = dv::parseNumber(value);
        if (!n) return false;
        // The value is floored before the range check. For example, "1.7" becomes 1 and ticks the
        // box, "2" leaves it clear, and "-0.5" becomes -1 and is rejected.
        const double whole = std::floor(*n);
        if (whole < 0 || whole > 2) return false;
        ch->setChecked(whole == 1);
    }
    return true;
}

void FrmCfgImp::Form_Load() {
    // A missing file or a line that does not fit its control leaves the rest
    // of the boxes as they were designed, without a message.
    auto lines = dv::readTextLines(dv::resolvePath(state().CFG_FILE));
    // Without a readable file, the boxes keep the defaults set in the constructor.
    if (!lines) return;
    // Lines beyond 43 are ignored. A shorter file fills only the lines it has.
    for (int i = 0; i < lines->size() && i < 43; ++i) {
        auto value = Obtener_Valor(lines->at(i));
        // Stopping here leaves the controls of earlier lines filled and the later ones untouched.
        if (!value) return;
        QWidget* control = lineControls_[i];
        if (control && !setValueOf(control, *value)) return;
    }
}

bool FrmCfgImp::prepareNumberBoxes() {
    // The first pass trims and fills every box before any check. This way, even when a later box
    // fails, the earlier ones already show their cleaned values; for example, an empty IVA box
    // becomes "21" and " 7 " becomes "7".
    for (const auto& nb : kNumberBoxes) {
        QLineEdit* b = box(nb.index);
        // Blanks around a number would stop the next load at this line.
        QString t = b->text().trimmed();
        if (t.isEmpty()) t = QString::fromLatin1(nb.emptyValue);
        b->setText(t);
    }
    for (const auto& nb : kNumberBoxes) {
        QLineEdit* b = box(nb.index);
        // A box counts as a whole number only when dv::toInt16 accepts its trimmed text. The first
        // box that fails receives the focus with its text selected, so the user can retype it
        // straight away.
        if (!dv::toInt16(b->text())) {
            dv::msgBox(QStringLiteral("El campo \"%1\" debe ser un número entero.").arg(QString::fromUtf8(nb.name)),
                       dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Error en datos"));
            b->setFocus();
            b->selectAll();
            return false;
        }
    }
    return true;
}

QStringList FrmCfgImp::fileValues() const {
    QStringList values;
    // Gives one value per file line, in line order, so the list always has 43 entries in the order
    // that writeConfig receives them.
    for (QWidget* control : lineControls_) values << valueOf(control);
    return values;
}

void FrmCfgImp::CmdAceptar_Click() {
    // Nothing is written while any number box is invalid.
    if (!prepareNumberBoxes()) return;
    // The file is replaced as a whole: a failed write leaves the old one.
    if (const dv::Outcome written = writeConfig(dv::resolvePath(state().CFG_FILE), fileValues()); !written) {
        dv::msgBox(QStringLiteral("No se ha podido guardar la configuración. Se mantiene la anterior.\n%1")
                       .arg(written.message()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    // Reloading after the write makes the program-wide state match the file just saved; when the
    // write fails, the state is left as it was.
    Cargar_Valores();
    unloadForm();
}

void FrmCfgImp::CmdCancelar_Click() { unloadForm(); }

}  // namespace dunvar
