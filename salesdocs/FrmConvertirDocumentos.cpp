/*
 * Merges a list of source documents into a new one. openConversion stores the four table names on
 * the shared window, then loads, captions and shows it. Preparar_Textos turns T_Origen into the
 * label texts and the word used in messages, and it runs on load and again on every button click.
 * add accepts a typed number only when that document is stored for the source kind found by
 * kindForTables. convert resolves the source and target kinds and passes every listed number, with
 * the fiscal year, today's date and the stock setting, to convertDocuments in a single call.
 */
#include "salesdocs/FrmConvertirDocumentos.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "platform/Dialogs.h"
#include "salesdocs/DocumentCopies.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

FrmConvertirDocumentos::FrmConvertirDocumentos() {
    setObjectName(QStringLiteral("FrmConvertirDocumentos"));
    QGroupBox* panel = centredPanel(this, QStringLiteral("CONVERTIR DOCUMENTOS"));
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    LblCodigo = new QLabel(panel);
    LblCodigo->setObjectName(QStringLiteral("LblCodigo"));
    TxtCodigo = new QLineEdit(panel);
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    LblCodigo->setBuddy(TxtCodigo);
    LblLista = new QLabel(panel);
    LblLista->setObjectName(QStringLiteral("LblLista"));
    LstConv = new QListWidget(panel);
    LstConv->setObjectName(QStringLiteral("LstConv"));
    LblLista->setBuddy(LstConv);
    // Entries are indexed like CmdCliente: 0 close, 1 convert, 2 add. CmdCliente_Click dispatches
    // on that same index, so reordering this table changes what each button does.
    const struct {
        QStyle::StandardPixmap icon;
        const char* text;
    } buttons[] = {{QStyle::SP_DialogCloseButton, "Cerrar"},
                   {QStyle::SP_DialogApplyButton, "Convertir"},
                   {QStyle::SP_ArrowDown, "Agregar"}};
    for (int i = 0; i < 3; ++i) {
        CmdCliente[i] = new QPushButton(style()->standardIcon(buttons[i].icon),
                                        QString::fromLatin1(buttons[i].text), panel);
        CmdCliente[i]->setObjectName(QStringLiteral("CmdCliente_%1").arg(i));
        connect(CmdCliente[i], &QPushButton::clicked, this, [this, i] { CmdCliente_Click(i); });
    }
    setCancelButton(CmdCliente[0]);
    Command1 = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Quitar"), panel);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Enter in the code box adds the number to the list (index 2). Conversion starts only from its
    // own button.
    connect(TxtCodigo, &QLineEdit::returnPressed, this, [this] { CmdCliente_Click(2); });
    grid->addWidget(LblCodigo, 1, 0);
    grid->addWidget(TxtCodigo, 2, 0);
    grid->addWidget(CmdCliente[2], 2, 1);
    grid->addWidget(LblLista, 3, 0);
    grid->addWidget(LstConv, 4, 0);
    grid->addWidget(Command1, 4, 1, Qt::AlignTop);
    grid->addWidget(CmdCliente[1], 5, 0);
    grid->addWidget(CmdCliente[0], 5, 1);
}

void FrmConvertirDocumentos::Form_Load() {
    Preparar_Textos();
}

void FrmConvertirDocumentos::Preparar_Textos() {
    // Tipo_Documento is shown lowercased in the "no existe" messages of add and convert.
    Tipo_Documento = conversionSourceWord(T_Origen);
    // Only the exact name "T_PRESUPUESTOS" gives budget labels; any other origin gets the
    // delivery-note labels.
    const bool budgets = T_Origen == QLatin1String("T_PRESUPUESTOS");
    LblCodigo->setText(budgets ? QStringLiteral(" Cod.Presupuesto") : QStringLiteral(" Cod. Albarán"));
    LblLista->setText(budgets ? QStringLiteral(" Lista de Presupuestos")
                              : QStringLiteral(" Lista de Albaranes"));
}

// Indices outside 0..2 are ignored.
void FrmConvertirDocumentos::CmdCliente_Click(int index) {
    if (index < 0 || index > 2) return;
    ensureLoaded();
    // The texts are rebuilt on each click, so they follow tables that were set after the window
    // first loaded.
    Preparar_Textos();
    if (index == 0)
        unloadForm();
    else if (index == 1)
        convert();
    else
        add();
}

void FrmConvertirDocumentos::Command1_Click() {
    // Only an item that is both current and selected is removed. Deleting a QListWidgetItem also
    // takes it out of the list.
    if (QListWidgetItem* item = LstConv->currentItem(); item && item->isSelected()) delete item;
}

void FrmConvertirDocumentos::add() {
    // source is null when the two tables name no known kind.
    const DocumentKind* source = kindForTables(T_Origen, T_OrigenArt);
    // One document, named by its exact number: a pattern or a part of a
    // number never brings in several.
    const auto number = parseDocumentNumber(TxtCodigo->text());
    // Without a source kind or a parsable number there is no database call. The result is a
    // successful false, so the user sees "no existe" rather than an error box.
    const auto stored =
        (source && number) ? documentStored(companyDb(), *source, *number) : dv::Result<bool>(false);
    // A failed existence query shows its full outcome text, with its parts on separate lines.
    if (!stored) {
        dv::msgBox(dv::fullText(stored.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, QStringLiteral("Duplicacion de Presupuestos"));
        return;
    }
    if (!*stored) {
        dv::msgBox(QStringLiteral("El numero de ") + Tipo_Documento.toLower() + QStringLiteral(" no existe"),
                   dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Duplicacion de Presupuestos"));
        return;
    }
    // The list holds the parsed number written back as text, which convert reads again with
    // toLongLong.
    LstConv->addItem(QString::number(*number));
}

void FrmConvertirDocumentos::convert() {
    // With an empty list nothing happens and no message is shown.
    if (LstConv->count() == 0) return;
    const DocumentKind* source = kindForTables(T_Origen, T_OrigenArt);
    const DocumentKind* target = kindForTables(T_Destino, T_DestinoArt);
    const QString title = QStringLiteral("Conversion Finalizada");
    // Unknown tables, or the same kind as both source and target, stop the conversion before
    // anything is written.
    if (!source || !target || source == target) {
        dv::msgBox(QStringLiteral("Los documentos de origen y destino de la conversion no son validos."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, title);
        return;
    }
    QList<qint64> numbers;
    // The numbers go to convertDocuments in the list's top-to-bottom order.
    for (int i = 0; i < LstConv->count(); ++i) numbers << LstConv->item(i)->text().toLongLong();
    LstConv->setCurrentRow(0);
    const CopyResult r = convertDocuments(companyDb(), *source, *target, numbers, state().fiscalYear(),
                                          QDate::currentDate(), state().stockControlOn());
    // missingSource gives the number of a listed source that is no longer stored, or zero. It is
    // checked before the general failure, so that case gets its own message.
    if (const qint64 missing = missingSource(r)) {
        // Removed since it was listed: nothing is written.
        dv::msgBox(QStringLiteral("El numero de %1 %2 no existe").arg(Tipo_Documento.toLower()).arg(missing),
                   dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Duplicacion de Presupuestos"));
        return;
    }
    // Any other failure shows the cause text after the fixed sentence.
    if (!r) {
        dv::msgBox(QStringLiteral("No se ha podido convertir: ") + dv::cause(r.outcome()), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, title);
        return;
    }
    dv::msgBox(QStringLiteral("Proceso Concluido Correctamente"), dv::MsgButtons::Ok,
               dv::MsgIcon::Information, title);
}

void openConversion(const QString& origen, const QString& origenArt, const QString& destino,
                    const QString& destinoArt, const QString& caption) {
    // The window is the shared form instance, so the tables set here replace those of any earlier
    // opening.
    FrmConvertirDocumentos* w = dv::form<FrmConvertirDocumentos>();
    // The four tables are set before the window is loaded and shown. CmdCliente_Click reads them
    // again on every click.
    w->T_Origen = origen;
    w->T_OrigenArt = origenArt;
    w->T_Destino = destino;
    w->T_DestinoArt = destinoArt;
    w->ensureLoaded();  // the caption loads the window
    w->setCaption(caption);
    w->showAndActivate();
}

}  // namespace dunvar
