/*
 * Shows the purchase invoices of a date range as a paged list and prints it. Cargar_Valores loads
 * an ExpenseSummary into summary_, fills the category totals and calls showPage(0). showPage fills
 * the fifteen label rows from summary_ and moves each amount label under its category column. The
 * Anterior and Siguiente buttons step through the pages within summary_.rows, and the event filter
 * on the amount labels turns a mouse release into a tooltip. Imprimir sets landscape, asks for a
 * printer and prints summary_ as it was last loaded.
 */
#include "taxbooks/FrmConsultaIrpf.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// The window was laid out in twips; a pixel is 15.
constexpr int px(int twips) {
    // Integer division truncates, so 855 twips give 57 pixels and 5640 give 376.
    return twips / 15;
}
// Every amount column is 855 twips wide and starts 840 after the one before it, so neighbouring
// columns overlap by 15 twips.
constexpr int kAmountWidth = 855;
constexpr int kFirstAmountLeft = 5640;
constexpr int kColumnStep = 840;
constexpr int kTotalLeft = 14160;
// The totals frame starts 120 twips left of the first amount column, so the frame's inner offset
// of 120 lines its boxes up with the columns above.
constexpr int kFrameLeft = kFirstAmountLeft - 120;

// Left edge of category column k in twips; category 3 gives 5640 + 3 × 840 = 8160 twips, or 544
// pixels.
int amountLeft(int category) {
    return kFirstAmountLeft + kColumnStep * category;
}

// A function-local static that holds the test replacement for the printer dialog; it stays empty,
// and so tests false, until setPrintDialogForTesting assigns one.
FrmConsultaIrpf::PrintDialog& printDialogHook() {
    static FrmConsultaIrpf::PrintDialog hook;
    return hook;
}

// The printer choice before a print: the printers the program knows, the
// current one selected.
bool choosePrinter(QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Imprimir"));
    auto* combo = new QComboBox(&d);
    combo->setObjectName(QStringLiteral("CmbImpresora"));
    combo->addItems(dv::printerNames());
    combo->setCurrentText(dv::currentPrinter().deviceName());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Imprimir"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Impresora (el listado sale en horizontal):"), &d));
    layout->addWidget(combo);
    layout->addWidget(buttons);
    // Cancelling returns false before any printer change is tried.
    if (d.exec() != QDialog::Accepted) return false;
    // The program selects a printer only when the choice differs from the current one; if
    // selecting fails, the user is told and nothing prints.
    if (combo->currentText() != dv::currentPrinter().deviceName() &&
        !dv::selectPrinter(combo->currentText())) {
        dv::msgBox(QStringLiteral("No se encuentra la impresora seleccionada"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, QStringLiteral("Impresiones"));
        return false;
    }
    return true;
}

// Builds one 300-twip-high list cell; the geometry is given in twips and converted through px.
QLabel* rowLabel(QWidget* parent, const QString& name, int left, int top, int width, bool right) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(px(left), px(top), px(width), px(300));
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

}  // namespace

// An empty function restores the real dialog, because CmdImprimir_Click tests the hook before
// calling it.
void FrmConsultaIrpf::setPrintDialogForTesting(PrintDialog dialog) {
    printDialogHook() = std::move(dialog);
}

FrmConsultaIrpf::FrmConsultaIrpf() {
    setObjectName(QStringLiteral("FrmConsultaIrpf"));
    setCaption(QStringLiteral("IRPF"));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto* title = new QLabel(QStringLiteral("CONSULTA IRPF"), this);
    title->setObjectName(QStringLiteral("Label6"));
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(true);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(12);
    title->setFont(tf);
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, QColor(0, 0, 128));
    tp.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(tp);
    // The title band spans the full design width of 15060 twips, 1004 pixels.
    title->setGeometry(0, 0, px(15060), px(480));

    // Column headings.
    auto heading = [this](const QString& text, int left, int width, bool right) {
        auto* l = new QLabel(text, this);
        l->setGeometry(px(left), px(600), px(width), px(300));
        l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    };
    heading(QStringLiteral("CODIGO"), 0, 1000, false);
    heading(QStringLiteral("FECHA"), 1080, 1150, false);
    heading(QStringLiteral("PROVEEDOR"), 2280, 2100, false);
    heading(QStringLiteral("NIF"), 4440, 1150, false);
    // Each category heading sits over the column that amountLeft gives for its index.
    for (int k = 0; k < kExpenseCategoryCount; ++k)
        heading(QString::fromUtf8(expenseCategories()[k].screenHeader), amountLeft(k), kAmountWidth, true);
    heading(QStringLiteral("Total"), kTotalLeft, kAmountWidth, true);

    for (int i = 0; i < kRows; ++i) {
        // Rows start at 960 twips and are 360 apart: row 0 at 960, row 14 at 960 + 5040 = 6000.
        const int top = 960 + 360 * i;
        Label1[i] = rowLabel(this, QStringLiteral("Label1_%1").arg(i), 0, top, 1000, false);
        Label2[i] = rowLabel(this, QStringLiteral("Label2_%1").arg(i), 1080, top, 1150, false);
        Label3[i] = rowLabel(this, QStringLiteral("Label3_%1").arg(i), 2280, top, 2100, false);
        Label4[i] = rowLabel(this, QStringLiteral("Label4_%1").arg(i), 4440, top, 1150, false);
        Label5[i] =
            rowLabel(this, QStringLiteral("Label5_%1").arg(i), kFirstAmountLeft, top, kAmountWidth, true);
        // Only the amount-column labels get the filter, so only they show their value as a tooltip
        // on click.
        Label5[i]->installEventFilter(this);
        Label16[i] = rowLabel(this, QStringLiteral("Label16_%1").arg(i), kTotalLeft, top, kAmountWidth, true);
    }

    // The first twip below the last row plus a 120 gap: 960 + 360 × 15 + 120 = 6480.
    const int below = 960 + 360 * kRows + 120;
    Frame1 = new QGroupBox(QStringLiteral("Totales de Gastos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The width runs from the frame's left edge to just past the total column: 14160 + 855 + 60 −
    // 5520 = 9555 twips.
    Frame1->setGeometry(px(kFrameLeft), px(below), px(kTotalLeft + kAmountWidth + 60 - kFrameLeft), px(780));
    // Slot 0 stays null so that Total[k] holds category k−1 for k from 1 to 10 and the grand total
    // at 11.
    Total[0] = nullptr;
    for (int k = 1; k <= 11; ++k) {
        Total[k] = new QLineEdit(QStringLiteral("0"), Frame1);
        Total[k]->setObjectName(QStringLiteral("Total%1").arg(k));
        Total[k]->setReadOnly(true);
        Total[k]->setAlignment(Qt::AlignRight);
        // Boxes 1 to 10 sit at 120 + 840 × (k−1) inside a frame that starts at 5520, so box k
        // lands at amountLeft(k−1). Box 11 at 8640 lands at 14160, under the total column.
        const int left = k <= 10 ? 120 + kColumnStep * (k - 1) : 8640;
        Total[k]->setGeometry(px(left), px(330), px(kAmountWidth - 15), px(330));
    }

    auto button = [this](const QString& name, const QString& text, const QString& tip,
                         QStyle::StandardPixmap icon, int left) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        // All three buttons share one top edge of 6600 twips, 120 below the totals frame's top
        // edge.
        b->setGeometry(px(left), px(960 + 360 * kRows + 240), px(1650), px(560));
        return b;
    };
    CmdAnterior = button(QStringLiteral("CmdAnterior"), QStringLiteral("Anterior"),
                         QStringLiteral("Muestra la pagina anterior"), QStyle::SP_ArrowBack, 0);
    CmdSiguiente = button(QStringLiteral("CmdSiguiente"), QStringLiteral("Siguiente"),
                          QStringLiteral("Muestra la siguiente pagina"), QStyle::SP_ArrowForward, 1740);
    CmdImprimir = button(QStringLiteral("CmdImprimir"), QStringLiteral("Imprimir"),
                         QStringLiteral("Imprime el listado completo"), QStyle::SP_FileIcon, 3480);
    // The buttons stay off until showPage finds a page to move to.
    CmdAnterior->setEnabled(false);
    CmdSiguiente->setEnabled(false);
    connect(CmdAnterior, &QPushButton::clicked, this, &FrmConsultaIrpf::CmdAnterior_Click);
    connect(CmdSiguiente, &QPushButton::clicked, this, &FrmConsultaIrpf::CmdSiguiente_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmConsultaIrpf::CmdImprimir_Click);

    LblAyuda = new QLabel(
        QStringLiteral("Pulsando sobre una cantidad, se muestra bajo el puntero del ratón."), this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    LblAyuda->setAutoFillBackground(true);
    QPalette hp = LblAyuda->palette();
    hp.setColor(QPalette::Window, QColor(255, 255, 200));
    LblAyuda->setPalette(hp);
    LblAyuda->setGeometry(0, px(below + 900), px(15060), px(300));

    // The height adds the totals frame, the buttons and the help strip: 6480 + 1200 = 7680 twips,
    // 512 pixels.
    resize(px(15060), px(below + 1200));
}

void FrmConsultaIrpf::Cargar_Valores(const QDate& from, const QDate& to) {
    const auto loaded = loadExpenseSummary(companyDb(), from, to);
    // A failed load leaves an empty summary, so the totals read 0 and the list shows blank rows
    // before the error is shown.
    summary_ = loaded ? loaded.value() : ExpenseSummary{};
    // Zero amounts are shown as a bare "0" rather than in the formatted amount text.
    for (int k = 1; k <= 10; ++k)
        Total[k]->setText(summary_.totals.category[k - 1].isZero()
                              ? QStringLiteral("0")
                              : expenseAmountText(summary_.totals.category[k - 1]));
    Total[11]->setText(summary_.totals.grand.isZero() ? QStringLiteral("0")
                                                      : expenseAmountText(summary_.totals.grand));
    // Every load, failed or not, returns to the first page and resets the navigation buttons.
    showPage(0);
    if (!loaded) {
        dv::msgBox(dv::fullText(loaded.outcome()), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("IRPF"));
        return;
    }
    // The missing-category warning is given only after a successful load.
    if (summary_.anyWithoutCategory)
        dv::msgBox(
            QStringLiteral("Hay facturas de compras que no tienen un TIPO DE GASTO establecido, por favor "
                           "revise las facturas."),
            dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("AVISO IMPORTANTE"));
}

void FrmConsultaIrpf::showPage(int page) {
    page_ = page;
    // A short last page shows empty rows below its invoices, never the
    // invoices of the page before.
    for (int i = 0; i < kRows; ++i) {
        const int n = page * kRows + i;
        const bool has = n < summary_.rows.size();
        // Rows past the end of summary_.rows use a default row, so their supplier and NIF cells
        // are filled from its empty fields.
        const ExpenseRow row = has ? summary_.rows.at(n) : ExpenseRow{};
        const QString amount = has ? expenseAmountText(row.total) : QString();
        Label1[i]->setText(has ? QString::number(row.number) : QString());
        Label2[i]->setText(has && row.date.isValid() ? dv::formatDate(row.date) : QString());
        Label3[i]->setText(row.supplier);
        Label4[i]->setText(row.nif);
        // An invoice with no category, which has a negative category, shows its amount only in the
        // total column.
        Label5[i]->setText(row.category >= 0 ? amount : QString());
        // Clears any tooltip from an earlier page, so a stale value never shows over a new amount.
        Label5[i]->setToolTip(QString());
        // Moves the single amount label of the row under its category column; a negative category
        // is clamped to the first column, where the label shows no text.
        Label5[i]->move(px(amountLeft(std::max(row.category, 0))), Label5[i]->y());
        Label16[i]->setText(amount);
    }
    CmdAnterior->setEnabled(page_ > 0);
    // With 30 invoices, page 0 enables Siguiente because 15 < 30, and page 1 disables it because
    // 30 < 30 is false. With no invoices, both buttons are off.
    CmdSiguiente->setEnabled((page_ + 1) * kRows < summary_.rows.size());
}

void FrmConsultaIrpf::CmdSiguiente_Click() {
    // The guard repeats the enable test, so a call made while the button is off does nothing.
    if ((page_ + 1) * kRows < summary_.rows.size()) showPage(page_ + 1);
}

void FrmConsultaIrpf::CmdAnterior_Click() {
    if (page_ > 0) showPage(page_ - 1);
}

void FrmConsultaIrpf::CmdImprimir_Click() {
    // Landscape is set before the dialog, so it stays set even when the user cancels.
    dv::currentPrinter().setOrientation(dv::Printer::Orientation::Landscape);
    // The test hook, when one is set, replaces the interactive printer choice.
    const bool go = printDialogHook() ? printDialogHook()(this) : choosePrinter(this);
    if (!go) return;
    printExpenseSummary(summary_, {state().Empresa, QDate::currentDate()});
}

// The program passes every event on to the base class, so the filter never consumes the click;
// Total boxes are line edits and so never match the cast.
bool FrmConsultaIrpf::eventFilter(QObject* watched, QEvent* event) {
    // Releasing the mouse over an amount shows it under the pointer.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* l = qobject_cast<QLabel*>(watched)) l->setToolTip(l->text());
    return dv::Form::eventFilter(watched, event);
}

}  // namespace dunvar
