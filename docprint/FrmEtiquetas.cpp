/*
 * A window for filling in and printing a shipping label, with one text box per label field in
 * three groups (sender, recipient, shipment) and a preview of the label form. Form_Load fills the
 * boxes from the saved values file and dates the label today. Closing through the Cerrar button
 * first writes the boxes back to that file, so they come back on the next opening. Printing asks
 * for a printer and copies, reads the whole positions file, and switches printer if needed. It
 * then hands the box texts, the positions and, when the check box is on, the form picture to
 * printShippingLabel.
 */
#include "docprint/FrmEtiquetas.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "docprint/ShippingLabel.h"
#include "docprint/TicketFrame.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/PrintDialog.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

// The title of the window and of the error box when saving fails.
const QString kCaption = QStringLiteral("Impresion Etiquetas Envios");

struct Field {
    const char* caption;  // UTF-8; empty for the second box of a row
    int maxLength;        // 0: no limit
};
// A field's position here is its box's index and its place in values(). Entry 7 has no caption
// because its box is the town, set beside the postcode box 6. The limits cap the postcode at 5
// characters, packages and weight at 3, and the date at 10.
const Field kFields[kShippingLabelFields] = {
    {"Remite", 0},       {"Direccion", 0}, {"CP y Ciudad", 0}, {"Telefono", 0},
    {"Destinatario", 0}, {"Direccion", 0}, {"CP y Ciudad", 5}, {"", 0},
    {"Provincia", 0},    {"Telefono", 0},  {"Bultos", 3},      {"Envio por", 0},
    {"Peso Kg", 3},      {"Fecha", 10},    {"Ref.", 0},
};

}  // namespace

FrmEtiquetas::FrmEtiquetas() {
    setObjectName(QStringLiteral("FrmEtiquetas"));
    setCaption(kCaption);

    LblTitulo = windowHeading(this, QStringLiteral("LblTitulo"), QStringLiteral("IMPRESION DE ETIQUETAS"));
    for (int i = 0; i < kShippingLabelFields; ++i) {
        TxtDatos[i] = new QLineEdit(this);
        TxtDatos[i]->setObjectName(QStringLiteral("TxtDatos_%1").arg(i));
        // A zero limit leaves the line edit's own default length.
        if (kFields[i].maxLength > 0) TxtDatos[i]->setMaxLength(kFields[i].maxLength);
    }
    // Short values get short boxes, so the window says how much fits.
    for (int i : {6, 10, 12}) TxtDatos[i]->setFixedWidth(70);
    // The date box is wider and gets a calendar to pick from.
    TxtDatos[13]->setFixedWidth(130);
    dv::attachCalendar(TxtDatos[13]);

    // Each caption is created inside its group and set as its box's buddy.
    auto caption = [this](int i, QWidget* parent) {
        auto* label = new QLabel(QString::fromUtf8(kFields[i].caption), parent);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setBuddy(TxtDatos[i]);
        return label;
    };
    // One group per block of the label, laid out as the label has them.
    auto group = [this](const QString& title, const QString& name) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        // Column 3 takes the spare width, so whole-row boxes (spanning 1 to 3) and the second box
        // of a pair grow with the window.
        grid->setColumnStretch(3, 1);
        return std::pair{box, grid};
    };
    // A caption and its box across the rest of the row.
    auto wholeRow = [this, caption](QGridLayout* grid, int row, int i) {
        grid->addWidget(caption(i, grid->parentWidget()), row, 0);
        grid->addWidget(TxtDatos[i], row, 1, 1, 3);
    };
    // Two captions and boxes side by side.
    auto pairRow = [this, caption](QGridLayout* grid, int row, int first, int second) {
        grid->addWidget(caption(first, grid->parentWidget()), row, 0);
        grid->addWidget(TxtDatos[first], row, 1);
        // The second caption is right-aligned in column 2, next to its box.
        grid->addWidget(caption(second, grid->parentWidget()), row, 2, Qt::AlignRight);
        grid->addWidget(TxtDatos[second], row, 3);
    };

    auto [sender, senderGrid] = group(QStringLiteral("Remitente"), QStringLiteral("FraRemite"));
    // Boxes 0 to 3 each take a row of the sender group.
    for (int i = 0; i < 4; ++i) wholeRow(senderGrid, i, i);

    auto [recipient, recipientGrid] = group(QStringLiteral("Destinatario"), QStringLiteral("FraDestino"));
    CmdBuscarCliente =
        pictureButton(recipient, QStringLiteral("CmdBuscarCliente"), QStyle::SP_FileDialogContentsView,
                      QStringLiteral("Elegir el destinatario entre los clientes"));
    wholeRow(recipientGrid, 0, 4);
    // The search button goes in column 4, beside the recipient's name.
    recipientGrid->addWidget(CmdBuscarCliente, 0, 4);
    wholeRow(recipientGrid, 1, 5);
    // Postcode and town share a row.
    recipientGrid->addWidget(caption(6, recipient), 2, 0);
    recipientGrid->addWidget(TxtDatos[6], 2, 1);
    // The town box spans columns 2 and 3 and has no caption of its own.
    recipientGrid->addWidget(TxtDatos[7], 2, 2, 1, 2);
    wholeRow(recipientGrid, 3, 8);
    wholeRow(recipientGrid, 4, 9);

    auto [shipment, shipmentGrid] = group(QStringLiteral("Envío"), QStringLiteral("FraEnvio"));
    // Packages and weight share a row, the carrier gets a row, and the date and reference share
    // the last row.
    pairRow(shipmentGrid, 0, 10, 12);
    wholeRow(shipmentGrid, 1, 11);
    pairRow(shipmentGrid, 2, 13, 14);

    // Picture1 is kept at full size for printing; only the preview is scaled, to 330 px wide.
    Picture1 = shippingLabelForm();
    PictureBox = new QLabel(this);
    PictureBox->setObjectName(QStringLiteral("Picture1"));
    PictureBox->setPixmap(QPixmap::fromImage(Picture1).scaledToWidth(330, Qt::SmoothTransformation));
    PictureBox->setToolTip(QStringLiteral("Formato de la etiqueta"));
    Check1 = new QCheckBox(QStringLiteral("Imprimir Formato"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    CmdPrincipal = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                   QStringLiteral("Imprimir"), this);
    CmdPrincipal->setObjectName(QStringLiteral("CmdPrincipal"));
    CmdPrincipal->setToolTip(QStringLiteral("Imprimir la etiqueta"));
    CmdCancelar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setToolTip(QStringLiteral("Cerrar esta ventana"));
    setCancelButton(CmdCancelar);

    auto* left = new QVBoxLayout;
    left->addWidget(sender);
    left->addWidget(recipient);
    left->addWidget(shipment);
    auto* right = new QVBoxLayout;
    right->addWidget(PictureBox);
    right->addWidget(Check1);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdPrincipal);
    buttons->addWidget(CmdCancelar);
    right->addLayout(buttons);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->addWidget(LblTitulo, 0, Qt::AlignHCenter);
    main->addLayout(columns);

    // Tab and Enter follow box index order and end on Imprimir. This is not the visual order: from
    // packages (10), focus goes to the carrier (11) and then to the weight (12) on the row above.
    QList<QWidget*> chain;
    for (QLineEdit* box : TxtDatos) chain << box;
    chain << CmdPrincipal;
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
    dv::setEnterChain(chain);
    dv::installFocusColours(this);

    connect(CmdBuscarCliente, &QPushButton::clicked, this, &FrmEtiquetas::CmdBuscarCliente_Click);
    connect(CmdPrincipal, &QPushButton::clicked, this, &FrmEtiquetas::CmdPrincipal_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmEtiquetas::CmdCancelar_Click);
}

void FrmEtiquetas::Form_Load() {
    const LabelValuesRead read = readLabelValues(dv::resolvePath(kLabelValuesFile));
    // Only as many boxes as there are values read are filled; the rest keep their text.
    for (int i = 0; i < read.values.size(); ++i) TxtDatos[i]->setText(read.values[i]);
    // A file that could not be read whole leaves the date as it was.
    if (read.complete) TxtDatos[kLabelDate]->setText(dv::formatDate(QDate::currentDate()));
    // The sender stays from one label to the next: the recipient is what
    // changes.
    (TxtDatos[kLabelSenderName]->text().isEmpty() ? TxtDatos[kLabelSenderName]
                                                  : TxtDatos[kLabelRecipientName])
        ->setFocus();
}

QStringList FrmEtiquetas::values() const {
    QStringList v;
    for (const QLineEdit* box : TxtDatos) v << box->text();
    return v;
}

void FrmEtiquetas::CmdBuscarCliente_Click() {
    // The finder learns its caller and table through static fields, which must be set before it is
    // shown.
    FrmBuscarCliente::Llamado = QStringLiteral("Etiquetas");
    FrmBuscarCliente::Tabla = QStringLiteral("T_Clientes");
    dv::form<FrmBuscarCliente>()->showAndActivate();
}

void FrmEtiquetas::CmdPrincipal_Click() {
    const std::optional<dv::PrintChoice> choice = dv::choosePrint(this);
    // A cancelled dialog prints nothing.
    if (!choice) return;
    // The whole layout is read before the job starts: a bad file prints
    // nothing rather than half a label.
    const auto positions = readLabelPositions(dv::resolvePath(kLabelLayoutFile));
    if (!positions) {
        dv::msgBox(positions.outcome().message(), dv::MsgButtons::Ok, dv::MsgIcon::None, dv::programTitle());
        return;
    }
    // The printer is switched only when the chosen name differs; if it cannot be selected, the
    // problem is reported and nothing prints.
    if (choice->printer != dv::currentPrinter().deviceName() && !dv::selectPrinter(choice->printer)) {
        reportPrintProblem(QStringLiteral("No se encuentra la impresora seleccionada"));
        return;
    }
    dv::Printer& p = dv::currentPrinter();
    // Copies are set before drawing, and endDoc after drawing ends the job.
    p.setCopies(choice->copies);
    // With the check box off, an empty image is passed, so only the values are printed.
    printShippingLabel(p, values(), positions.value(), Check1->isChecked() ? Picture1 : QImage());
    p.endDoc();
}

void FrmEtiquetas::CmdCancelar_Click() {
    const dv::Outcome saved = writeLabelValues(dv::resolvePath(kLabelValuesFile), values());
    // If saving fails, the window stays open after the message, so the entered values are not
    // lost.
    if (!saved) {
        dv::msgBox(dv::fullText(saved), dv::MsgButtons::Ok, dv::MsgIcon::Critical, kCaption);
        return;
    }
    // The window is unloaded only after the values were saved.
    unloadForm();
}

}  // namespace dunvar
