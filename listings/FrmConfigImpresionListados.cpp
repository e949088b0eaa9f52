/*
 * Dialog that picks a printer and a number of copies for whichever window opened it. The
 * constructor lays the widgets out in twips, and Form_Load fills the printer list and preselects
 * state().ImpresoraDefault. CmdImprimir_Click checks both choices, selects the printer, and then
 * routes the copies and the print call by the static Llamado, which the caller sets before showing
 * the dialog: straight to FrmListados, or by name through applyHandOff to the receipts window.
 */
#include "listings/FrmConfigImpresionListados.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "listings/FrmListados.h"
#include "masterdata/HandOff.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
// Geometry is written in twips and divided by 15 to get pixels: a 7695-twip frame is 513 pixels
// wide.
constexpr int kTwips = 15;
const QString kTitle = QStringLiteral("Impresiones");
}  // namespace

FrmConfigImpresionListados::FrmConfigImpresionListados() {
    setObjectName(QStringLiteral("FrmConfigImpresionListados"));
    setCaption(QStringLiteral("Configurar Impresion Listados"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(240 / kTwips, 480 / kTwips, 7695 / kTwips, 3495 / kTwips);
    Label2 = new QLabel(QStringLiteral("OPCIONES DE IMPRESIÓN"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont f = Label2->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    Label2->setFont(f);
    Label2->setGeometry(0, 0, 7695 / kTwips, 555 / kTwips);
    Label1[0] = new QLabel(QStringLiteral(" Selecciona Impresora"), Frame1);
    Label1[1] = new QLabel(QStringLiteral(" Copias"), Frame1);
    for (int i = 0; i < 2; ++i) Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[0]->setGeometry(720 / kTwips, 900 / kTwips, 4935 / kTwips, 300 / kTwips);
    Label1[1]->setGeometry(5640 / kTwips, 900 / kTwips, 855 / kTwips, 300 / kTwips);
    CmbImpresora = new QComboBox(Frame1);
    CmbImpresora->setObjectName(QStringLiteral("CmbImpresora"));
    CmbImpresora->setGeometry(720 / kTwips, 1200 / kTwips, 4815 / kTwips, 375 / kTwips);
    TxtCopias = new QLineEdit(QStringLiteral("1"), Frame1);
    TxtCopias->setObjectName(QStringLiteral("TxtCopias"));
    TxtCopias->setAlignment(Qt::AlignRight);
    TxtCopias->setGeometry(5640 / kTwips, 1200 / kTwips, 855 / kTwips, 375 / kTwips);

    CmdImprimir = new QToolButton(Frame1);
    CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
    CmdImprimir->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    CmdImprimir->setText(QStringLiteral("Imprimir"));
    CmdImprimir->setToolTip(QStringLiteral("Imprime el listado completo"));
    CmdCerrar = new QToolButton(Frame1);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    CmdCerrar->setText(QStringLiteral("Cerrar"));
    CmdCerrar->setToolTip(QStringLiteral("Cerrar sin imprimir"));
    for (QToolButton* b : {CmdImprimir, CmdCerrar}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
    }
    CmdImprimir->setGeometry(2520 / kTwips, 2160 / kTwips, 1095 / kTwips, 1095 / kTwips);
    CmdCerrar->setGeometry(3960 / kTwips, 2160 / kTwips, 1095 / kTwips, 1095 / kTwips);
    connect(CmdImprimir, &QToolButton::clicked, this, &FrmConfigImpresionListados::CmdImprimir_Click);
    connect(CmdCerrar, &QToolButton::clicked, this, [this] { unloadForm(); });
    setCancelButton(CmdCerrar);

    resize(8175 / kTwips, 4335 / kTwips);
}

void FrmConfigImpresionListados::Form_Load() {
    CmbImpresora->clear();
    CmbImpresora->addItems(dv::printerNames());
    // The first printer is the fallback, and an exact, case-sensitive match of the stored default
    // replaces it. With no printers the text stays empty and printing is refused.
    if (CmbImpresora->count() > 0) CmbImpresora->setCurrentIndex(0);
    const int preferred =
        CmbImpresora->findText(state().ImpresoraDefault, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (preferred >= 0) CmbImpresora->setCurrentIndex(preferred);
}

void FrmConfigImpresionListados::resizeEvent(QResizeEvent* e) {
    dv::Form::resizeEvent(e);
    // Keeps the frame centred horizontally and never past the left edge: a 600-pixel window and a
    // 513-pixel frame give x = 300 - 256 = 44.
    Frame1->move(std::max(0, width() / 2 - Frame1->width() / 2), Frame1->y());
}

void FrmConfigImpresionListados::CmdImprimir_Click() {
    const QString name = CmbImpresora->currentText();
    // The list is read again at click time, so a printer removed since Form_Load is refused before
    // selectPrinter is tried; both refusals keep the dialog open.
    if (!dv::printerNames().contains(name) || !dv::selectPrinter(name)) {
        dv::msgBox(QStringLiteral("No se encuentra la impresora seleccionada"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, kTitle);
        return;
    }
    // Text that toInt16 gives no value for, empty text included, is refused and the dialog stays
    // open for another try.
    const auto copies = dv::toInt16(TxtCopias->text().trimmed());
    if (!copies) {
        dv::msgBox(QStringLiteral("Escriba en Copias un número entero (por ejemplo 1)."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, kTitle);
        return;
    }
    // Any other Llamado prints nothing, and the dialog still closes below.
    if (Llamado == QLatin1String("LISTADOS")) {
        // The listing prints only while its window still shows it.
        if (FrmListados* listing = dv::formIfExists<FrmListados>(); listing && listing->isLoaded()) {
            // The copies are set first because Imprimelo_Ya passes CopiasAImprimir to the print.
            listing->CopiasAImprimir = qint16(*copies);
            listing->Imprimelo_Ya();
        } else {
            dv::msgBox(
                QStringLiteral("La ventana del listado se ha cerrado: no hay ningún listado que imprimir."),
                dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTitle);
        }
    } else if (Llamado == QLatin1String("RECIBOS")) {
        // The receipt list is below this folder: it is reached by name.
        const QString receipts = QStringLiteral("FrmPrincipalRecibos");
        // Two steps in order: write the copies into the receipts window's CopiasAImprimir, then
        // call its Imprimelo_Ya. A count under two is taken to mean the window was no longer
        // there.
        const int made = applyHandOff({{receipts, QStringLiteral("CopiasAImprimir"), HandOffWrite::Kind::Flag,
                                        QVariant::fromValue(qint16(*copies))},
                                       callStep(receipts, QStringLiteral("Imprimelo_Ya"))});
        if (made < 2)
            dv::msgBox(
                QStringLiteral("La ventana de recibos se ha cerrado: no hay ningún recibo que imprimir."),
                dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTitle);
    }
    // Reached after any dispatch, even when the target window was gone, so the dialog closes once
    // a valid printer and copy count were given.
    unloadForm();
}

}  // namespace dunvar
