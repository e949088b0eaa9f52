/*
 * Runs the document print window. The user picks one document number or a range, a printer and a
 * number of copies, and each document is loaded from the company database and printed either as
 * full pages or on the ticket roll. Form_Load fixes which tables, and so which document kind, the
 * window works on, loads the background and logo pictures and preselects a printer.
 * CmdImprimir_Click validates the copies, then printSingle or printRange validate numbers, select
 * the printer and check the database before printOne. A problem found before printing starts keeps
 * the window open; otherwise it closes.
 */
#include "docprint/FrmImprimirFacturas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include "docprint/Barcode.h"
#include "docprint/RollInvoicePrint.h"
#include "docprint/TicketFrame.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/PrintRun.h"
#include "platform/PrinterCatalog.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

const QString kPrinterMissing = QStringLiteral("No se encuentra la impresora seleccionada");
const QString kBadCopies =
    QStringLiteral("El número de copias no es válido. Escriba un número entero, por ejemplo 1.");
const QString kBadNumber =
    QStringLiteral("El código del documento no es válido. Escriba su número, por ejemplo 20240001.");
const QString kBadRange = QStringLiteral(
    "Los códigos del intervalo no son válidos. Escriba el primer y el último número que desea imprimir.");

// An empty name gives a null image without touching the disk. Otherwise the file is read from the
// program folder and turned upright according to its orientation tag; a file that cannot be read
// also gives a null image.
QImage loadPicture(const QString& fileName) {
    if (fileName.isEmpty()) return {};
    QImageReader reader(dv::programFolder() + QLatin1Char('/') + fileName);
    reader.setAutoTransform(true);
    return reader.read();
}

// Twelve characters bound the document numbers that can be typed.
QLineEdit* numberBox(QWidget* parent, const QString& name) {
    QLineEdit* box = namedBox(parent, name, true);
    box->setMaxLength(12);
    return box;
}

QProgressBar* progressBar(QWidget* parent, const QString& name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    return bar;
}

}  // namespace

// Accepts an optionally signed whole number of one to six digits with surrounding spaces. For
// example, " 3 " gives 3 and "-2" gives -2, while "1.5", an empty text or seven digits give
// nothing. Six digits keep toInt within int range.
std::optional<int> parseCopies(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^\\s*-?\\d{1,6}\\s*$"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    return text.trimmed().toInt();
}

FrmImprimirFacturas::FrmImprimirFacturas() {
    setObjectName(kDocumentPrintWindow);
    setCaption(QStringLiteral("Preparar Impresiones"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);

    Label2 = new QLabel(QStringLiteral("OPCIONES DE IMPRESIÓN"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont heading = Label2->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    Label2->setFont(heading);

    Option1 = new QRadioButton(QStringLiteral("Individual"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Intervalo"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));

    const char* captions[5] = {"Codigo", "Desde Codigo", "Hasta Codigo", "Selecciona Impresora", "Copias"};
    for (int i = 0; i < 5; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(captions[i]), Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    TxtCodigo = numberBox(Frame1, QStringLiteral("TxtCodigo"));
    TxtCodigoINI = numberBox(Frame1, QStringLiteral("TxtCodigoINI"));
    TxtCodigoFIN = numberBox(Frame1, QStringLiteral("TxtCodigoFIN"));
    CmbImpresora = new QComboBox(Frame1);
    CmbImpresora->setObjectName(QStringLiteral("CmbImpresora"));
    CmbImpresora->setMinimumWidth(260);
    TxtCopias = numberBox(Frame1, QStringLiteral("TxtCopias"));
    TxtCopias->setText(QStringLiteral("1"));
    TxtCopias->setMaxLength(6);
    Label1[0]->setBuddy(TxtCodigo);
    Label1[1]->setBuddy(TxtCodigoINI);
    Label1[2]->setBuddy(TxtCodigoFIN);
    Label1[3]->setBuddy(CmbImpresora);
    Label1[4]->setBuddy(TxtCopias);

    ChkFacturaProforma = new QCheckBox(QStringLiteral("Factura Proforma"), Frame1);
    ChkFacturaProforma->setObjectName(QStringLiteral("ChkFacturaProforma"));
    // Hidden until Form_Load finds that the window works on T_PRESUPUESTOS.
    ChkFacturaProforma->setVisible(false);
    ChkFormato = new QCheckBox(QStringLiteral("Imprimir Formato"), Frame1);
    ChkFormato->setObjectName(QStringLiteral("ChkFormato"));
    // The background form and the logo print by default.
    ChkFormato->setChecked(true);
    ChkLogo = new QCheckBox(QStringLiteral("Imprimir Logotipo"), Frame1);
    ChkLogo->setObjectName(QStringLiteral("ChkLogo"));
    ChkLogo->setChecked(true);

    CmdImprimir = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  QStringLiteral("Imprimir"), Frame1);
    CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
    CmdImprimir->setToolTip(QStringLiteral("Imprime el listado completo"));
    CmdImprimir->setDefault(true);
    CmdCerrar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"),
                                Frame1);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setToolTip(QStringLiteral("Cerrar esta Ventana"));
    setCancelButton(CmdCerrar);

    BarProg = progressBar(Frame1, QStringLiteral("BarProg"));
    BarraTotal = progressBar(Frame1, QStringLiteral("BarraTotal"));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label2, 0, 0, 1, 4);
    grid->addWidget(Option1, 1, 0);
    grid->addWidget(Label1[0], 1, 1);
    grid->addWidget(TxtCodigo, 1, 2);
    grid->addWidget(Option2, 2, 0);
    grid->addWidget(Label1[1], 2, 1);
    grid->addWidget(TxtCodigoINI, 2, 2);
    grid->addWidget(Label1[2], 3, 1);
    grid->addWidget(TxtCodigoFIN, 3, 2);
    grid->addWidget(Label1[3], 4, 0, 1, 2);
    grid->addWidget(CmbImpresora, 4, 2, 1, 2);
    grid->addWidget(Label1[4], 5, 0, 1, 2);
    grid->addWidget(TxtCopias, 5, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(ChkFacturaProforma);
    checks->addWidget(ChkFormato);
    checks->addWidget(ChkLogo);
    grid->addLayout(checks, 1, 3, 3, 1, Qt::AlignTop);
    grid->addWidget(BarProg, 6, 0, 1, 4);
    grid->addWidget(BarraTotal, 7, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdImprimir);
    buttons->addWidget(CmdCerrar);
    grid->addLayout(buttons, 8, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    // The frame stays centred across the window's width, whatever its size.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Frame1);
    row->addStretch(1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addStretch(1);

    setTabOrder(TxtCodigo, TxtCodigoINI);
    setTabOrder(TxtCodigoINI, TxtCodigoFIN);
    setTabOrder(TxtCodigoFIN, CmbImpresora);
    setTabOrder(CmbImpresora, TxtCopias);
    setTabOrder(TxtCopias, CmdImprimir);

    // Typing in a box picks its mode: the code box selects Individual, and either range box
    // selects Intervalo. Neither radio starts checked, so Imprimir with no mode chosen prints
    // nothing and closes the window.
    connect(TxtCodigo, &QLineEdit::textChanged, this, [this] { Option1->setChecked(true); });
    connect(TxtCodigoINI, &QLineEdit::textChanged, this, [this] { Option2->setChecked(true); });
    connect(TxtCodigoFIN, &QLineEdit::textChanged, this, [this] { Option2->setChecked(true); });
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmImprimirFacturas::CmdImprimir_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, &FrmImprimirFacturas::CmdCerrar_Click);
}

void FrmImprimirFacturas::Form_Load() {
    // The list window names the kind; without one the program-wide choice.
    if (FrmPrincipal* list = dv::formIfExists<FrmPrincipal>()) {
        headerTable_ = list->T_Principal;
        lineTable_ = list->T_Articulos;
    }
    // If there is no list window, or it gave an empty header table, the program state's tables are
    // used instead.
    if (headerTable_.isEmpty()) {
        headerTable_ = state().T_Principal;
        lineTable_ = state().T_Articulos;
    }
    // kind_ stays empty for tables that kindForTables does not recognise; then nothing is checked,
    // found or printed.
    kind_ = kindForTables(headerTable_, lineTable_);

    const ProgramState& s = state();
    Picture1 = loadPicture(s.formato);
    Picture2 = loadPicture(s.Logo);
    ChkFacturaProforma->setVisible(headerTable_ == QLatin1String("T_PRESUPUESTOS"));
    Tipo_Codigo = 39;

    CmbImpresora->addItems(dv::printerNames());
    // The first printer is chosen, or none when the list is empty; preselectPrinter may then move
    // to the configured one.
    CmbImpresora->setCurrentIndex(CmbImpresora->count() > 0 ? 0 : -1);
    preselectPrinter();
    // The price format follows the configured number of decimals and stays fixed while the window
    // is open.
    sdfPrice = priceFormat(s.Decimales);
    // The list has written the number: most often the user only prints.
    CmdImprimir->setFocus();
}

void FrmImprimirFacturas::preselectPrinter() {
    // Ticket-roll mode looks for the ticket printer's name, and every other case looks for the
    // default printer's.
    const QString wanted = ticketRollMode() ? state().ImpresoraTickets : state().ImpresoraDefault;
    // Exact names only: a configured printer that is not installed leaves
    // the first one chosen.
    for (int i = 0; i < CmbImpresora->count(); ++i)
        if (CmbImpresora->itemText(i) == wanted) CmbImpresora->setCurrentIndex(i);
}

bool FrmImprimirFacturas::ticketRollMode() const {
    // Roll printing needs both the setting "1" and the sales-invoice table; any other value or
    // table prints full pages.
    return state().USAR_IMPRESORA_TICKETS_EN_FACTURAS == QLatin1String("1") &&
           headerTable_ == QLatin1String("T_FactVentas");
}

void FrmImprimirFacturas::Form_Unload() {
    // Re-enables the list window, if it still exists, when this window unloads.
    if (FrmPrincipal* list = dv::formIfExists<FrmPrincipal>()) list->setEnabled(true);
}

void FrmImprimirFacturas::CmdCerrar_Click() {
    unloadForm();
}

void FrmImprimirFacturas::CmdImprimir_Click() {
    const std::optional<int> copies = parseCopies(TxtCopias->text());
    if (!copies) {
        reportPrintProblem(kBadCopies);
        TxtCopias->setFocus();
        TxtCopias->selectAll();
        return;
    }
    // Zero or negative copies pass the check but print nothing, and the window still closes.
    copies_ = *copies;
    if (copies_ >= 1) {
        // Copies and ranges written to PDF files are named in one message.
        const dv::PrintRun run;
        // Only the checked mode runs. A validation failure returns before unloadForm, so the user
        // can correct the value.
        if (Option1->isChecked() && !printSingle()) return;
        if (Option2->isChecked() && !printRange()) return;
    }
    unloadForm();
}

bool FrmImprimirFacturas::chooseSelectedPrinter() {
    const QString wanted = CmbImpresora->currentText();
    const QStringList names = dv::printerNames();
    // The name must be non-empty, must still be installed at the moment of printing, and must be
    // accepted by selectPrinter; anything else is reported as a missing printer.
    if (!wanted.isEmpty() && names.contains(wanted) && dv::selectPrinter(wanted)) return true;
    reportPrintProblem(kPrinterMissing);
    return false;
}

bool FrmImprimirFacturas::printSingle() {
    const std::optional<qint64> number = parseDocumentNumber(TxtCodigo->text().trimmed());
    if (!number) {
        reportPrintProblem(kBadNumber);
        TxtCodigo->setFocus();
        return false;
    }
    if (!chooseSelectedPrinter()) return false;
    // Without a known kind the number is taken as stored, and printOne later prints nothing for
    // it.
    const auto stored = kind_ ? documentStored(companyDb(), *kind_, *number) : dv::Result<bool>(true);
    if (!stored) {
        reportPrintProblem(dv::fullText(stored.outcome(), QStringLiteral("\n")));
        return false;
    }
    if (!*stored) {
        reportPrintProblem(QStringLiteral("No existe ningún documento con el número %1").arg(*number));
        TxtCodigo->setFocus();
        return false;
    }
    // Both bars start empty. BarProg follows the progress that printOne reports and is forced to
    // 100 at the end, while BarraTotal stays at 0 for a single document.
    BarProg->setValue(0);
    BarraTotal->setValue(0);
    printOne(*number);
    BarProg->setValue(100);
    return true;
}

bool FrmImprimirFacturas::printRange() {
    const std::optional<qint64> first = parseDocumentNumber(TxtCodigoINI->text().trimmed());
    const std::optional<qint64> last = parseDocumentNumber(TxtCodigoFIN->text().trimmed());
    if (!first || !last) {
        reportPrintProblem(kBadRange);
        (first ? TxtCodigoFIN : TxtCodigoINI)->setFocus();
        return false;
    }
    if (!chooseSelectedPrinter()) return false;
    const auto read = kind_ ? documentNumbersInRange(companyDb(), *kind_, *first, *last)
                            : dv::Result<QList<qint64>>(QList<qint64>{});
    if (!read) {
        reportPrintProblem(dv::fullText(read.outcome(), QStringLiteral("\n")));
        return false;
    }
    const QList<qint64>& numbers = *read;
    // BarraTotal counts documents. qMax keeps its maximum at least 1, so an empty range does not
    // make a 0..0 bar. With 25 numbers, each printed document moves it on by one out of 25.
    BarraTotal->setRange(0, qMax<int>(1, int(numbers.size())));
    BarraTotal->setValue(0);
    for (qint64 n : numbers) {
        BarProg->setValue(0);
        printOne(n);
        BarraTotal->setValue(BarraTotal->value() + 1);
        BarProg->setValue(100);
        // Let the bars show how far a long range has come.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void FrmImprimirFacturas::printOne(qint64 number) {
    // Each document takes exactly one route: the roll or the page printer.
    if (ticketRollMode())
        Imprimir_Factura_Ticket(number);
    else
        Imprimir_Documento(number);
}

// Built for each document from the current check boxes and the pictures loaded in Form_Load; a
// picture file that could not be read arrives here as a null image.
DocumentPrintOptions FrmImprimirFacturas::options() const {
    DocumentPrintOptions o;
    o.proforma = ChkFacturaProforma->isChecked();
    o.background = ChkFormato->isChecked();
    o.logo = ChkLogo->isChecked();
    o.backgroundPicture = Picture1;
    o.logoPicture = Picture2;
    o.priceFormat = sdfPrice;
    return o;
}

// Returns nothing in four cases: the kind is unknown, the load fails (reported), no document has
// the number (no message), or the document has no lines (reported).
std::optional<PrintedDocument> FrmImprimirFacturas::documentToPrint(qint64 number) const {
    if (!kind_) return std::nullopt;
    const auto loaded = loadPrintedDocument(companyDb(), *kind_, number);
    if (!loaded) {
        reportPrintProblem(dv::fullText(loaded.outcome(), QStringLiteral("\n")));
        return std::nullopt;
    }
    const std::optional<PrintedDocument>& doc = *loaded;
    if (doc && doc->lines.isEmpty()) {
        reportPrintProblem(kNoLinesToPrint);
        return std::nullopt;
    }
    return doc;
}

void FrmImprimirFacturas::Imprimir_Documento(qint64 number) {
    const std::optional<PrintedDocument> doc = documentToPrint(number);
    if (!doc) return;
    const DocumentPrintOptions o = options();
    // Each copy is a separate print of the same loaded document, and BarProg follows the
    // percentages that each copy reports.
    for (int copy = 1; copy <= copies_; ++copy)
        printDocumentCopy(dv::currentPrinter(), *doc, o, [this](int percent) { BarProg->setValue(percent); });
}

void FrmImprimirFacturas::Imprimir_Factura_Ticket(qint64 number) {
    // One copy on the roll, whatever the copies box says.
    const std::optional<PrintedDocument> invoice = documentToPrint(number);
    if (!invoice) return;
    // The roll print's progress percentages drive BarProg, as they do for pages.
    printRollInvoice(*invoice, sdfPrice, [this](int percent) { BarProg->setValue(percent); });
}

}  // namespace dunvar
