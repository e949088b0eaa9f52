/*
 * Shows a listing in a grid with an optional totals block and VAT breakdown, and prepares it for
 * printing. showListing runs the three statements of a ListingStatements on their DataControls,
 * builds the grid's columns through ListingGridModel and fills the total boxes. Each column's
 * printed width is kept in twips in widths_. Dragging a header converts the new pixel width back
 * through columnResized, and the summed width drives the orientation labels, whose hidden figure
 * Imprimelo_Ya checks before printListing. CmdImprimir_Click opens FrmConfigImpresionListados,
 * which sets CopiasAImprimir and calls Imprimelo_Ya back.
 */
#include "listings/FrmListados.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "listings/FrmConfigImpresionListados.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
// Twips per pixel of the design's coordinates: 240 / kTwips puts the grid 16 pixels from the left.
constexpr int kTwips = 15;
// A column shows its printed width plus room for the cell's own margins.
constexpr int kCellMargin = 6;
const QString kWindowTitle = QStringLiteral("Listados");
}  // namespace

// Shows chosen columns of a data control under their captions, aligned and
// formatted as the listing's catalogue says.
class ListingGridModel : public QAbstractTableModel {
public:
    // A grid column: source is the data control's column index, and a negative one shows an empty
    // cell; right picks the alignment, and format is handed to listingCellText.
    struct Column {
        int source = -1;
        QString caption;
        bool right = false;
        QString format;
    };
    // The control is not owned; the row count and values are read from it on every request.
    ListingGridModel(dv::DataControl* control, QObject* parent)
        : QAbstractTableModel(parent), control_(control) {}
    void setColumns(QList<Column> columns) {
        beginResetModel();
        columns_ = std::move(columns);
        endResetModel();
    }
    // An empty reset makes attached views ask again for the row count and values after the
    // control's data has changed.
    void reload() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: only the invisible root has rows, so a valid parent has none.
        return parent.isValid() ? 0 : control_->recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_.size();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An invalid index or a column beyond the list returns nothing rather than reading
        // columns_ out of range.
        if (!index.isValid() || index.column() >= columns_.size()) return {};
        const Column& c = columns_[index.column()];
        if (role == Qt::DisplayRole)
            return c.source < 0 ? QVariant()
                                : listingCellText(control_->valueAt(index.row(), c.source), c.format);
        if (role == Qt::TextAlignmentRole)
            return QVariant((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Only horizontal captions are given; the vertical header is hidden in both grids.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
            return columns_[section].caption;
        return {};
    }

private:
    dv::DataControl* control_;
    QList<Column> columns_;
};

// All values are in twips. Example for a 15135 by 9600 window: with totals only, the grid is 14335
// wide and 6600 high, with the totals at 7900. With the VAT grid as well, the grid is 5300 high,
// the totals sit at 6400 and the VAT grid at 7450. Heights never go below zero.
ListingLayout listingLayout(int windowWidth, int windowHeight, bool vatShown, bool totalsShown) {
    ListingLayout l;
    l.width = windowWidth - 800;
    if (vatShown) {
        l.listHeight = std::max(0, windowHeight - 4300);
        l.totalsTop = windowHeight - 3200;
    } else if (totalsShown) {
        l.listHeight = std::max(0, windowHeight - 3000);
        l.totalsTop = windowHeight - 1700;
    } else {
        l.listHeight = std::max(0, windowHeight - 2000);
        l.totalsTop = windowHeight - 1700;
    }
    // The VAT grid's place is computed in every case, and Actualizar_Tamanos applies it even while
    // that grid is hidden.
    l.vatTop = windowHeight - 2150;
    l.vatHeight = 1400;
    return l;
}

FrmListados::FrmListados() {
    setObjectName(QStringLiteral("FrmListados"));
    setCaption(kWindowTitle);

    // Each control asks companyDb for its connection through a callback.
    auto connectTo = [this](const char* name) {
        auto* c = new dv::DataControl(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setConnection([] { return companyDb(); });
        return c;
    };
    ADO_Listado = connectTo("ADO_Listado");
    Ado_TotalListado = connectTo("Ado_TotalListado");
    ADO_Totales = connectTo("ADO_Totales");
    ADO_Detalle = connectTo("ADO_Detalle");

    LblTitulo = new QLabel(kWindowTitle, this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont big = LblTitulo->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 3);
    LblTitulo->setFont(big);
    LblCondicion = new QLabel(this);
    LblCondicion->setObjectName(QStringLiteral("LblCondicion"));
    LblOrientacion = new QLabel(this);
    LblOrientacion->setObjectName(QStringLiteral("LblOrientacion"));
    QFont bold = LblOrientacion->font();
    bold.setBold(true);
    LblOrientacion->setFont(bold);
    LblMaxOrientacion = new QLabel(this);
    LblMaxOrientacion->setObjectName(QStringLiteral("LblMaxOrientacion"));
    // Hidden: it holds the summed printed width as text, which Imprimelo_Ya reads back.
    LblMaxOrientacion->hide();
    Check1 = new QCheckBox(QStringLiteral("Mostrar Cuadriculas"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    connect(Check1, &QCheckBox::clicked, this, &FrmListados::Check1_Click);

    CmdImprimir = new QToolButton(this);
    CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
    CmdImprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    CmdImprimir->setText(QStringLiteral("Imprimir"));
    CmdImprimir->setToolTip(QStringLiteral("Imprime el listado completo"));
    CmdCerrar = new QToolButton(this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    CmdCerrar->setText(QStringLiteral("Cerrar"));
    CmdCerrar->setToolTip(QStringLiteral("Cerrar esta ventana"));
    for (QToolButton* b : {CmdImprimir, CmdCerrar}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(false);
    }
    connect(CmdImprimir, &QToolButton::clicked, this, &FrmListados::CmdImprimir_Click);
    connect(CmdCerrar, &QToolButton::clicked, this, [this] { unloadForm(); });
    setCancelButton(CmdCerrar);

    DTA_Listado = new QTableView(this);
    DTA_Listado->setObjectName(QStringLiteral("DTA_Listado"));
    rowsModel_ = new ListingGridModel(ADO_Listado, this);
    DTA_Listado->setModel(rowsModel_);
    DTA_Listado->setSelectionBehavior(QAbstractItemView::SelectRows);
    DTA_Listado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DTA_Listado->verticalHeader()->setDefaultSectionSize(DTA_Listado->fontMetrics().height() + 4);
    DTA_Listado->verticalHeader()->hide();
    QFont small = DTA_Listado->font();
    small.setPointSizeF(8);
    DTA_Listado->setFont(small);
    DTA_Listado->horizontalHeader()->setFont(small);
    // The widths are kept in twips for the print; on screen a twip is as wide
    // as the grid's digits make it (a digit was 90 twips), between the
    // design's 15 to the pixel and what keeps the landscape mark inside a
    // window that fits a 1024-pixel screen.
    const double byDigits = QFontMetricsF(small).horizontalAdvance(QLatin1Char('0')) / 90.0;
    // Example: a digit 6 pixels wide gives 6 / 90 = 0.0667 pixels per twip; 5 pixels would give
    // 0.0556, raised to 1/15, and 7 pixels would give 0.0778, cut to 0.071.
    pxPerTwip_ = std::clamp(byDigits, 1.0 / kTwips, 0.071);
    // Every header resize, whether the user's or the code's own, reaches columnResized, where the
    // layingOut_ flag filters it.
    connect(DTA_Listado->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { columnResized(column, newSize); });

    FraTotales = new QGroupBox(QStringLiteral("Totales"), this);
    FraTotales->setObjectName(QStringLiteral("FraTotales"));
    // Left edges in twips of the total boxes; the box with index 7 is 1335 twips wide instead of
    // 1215.
    const int left[kListingAmounts] = {720, 2040, 3360, 4720, 6040, 7320, 8640, 9960};
    for (int i = 0; i < kListingAmounts; ++i) {
        Label2[i] = new QLabel(FraTotales);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setGeometry(left[i] / kTwips, 240 / kTwips, 1215 / kTwips, 240 / kTwips);
        TxtTotal[i] = new QLineEdit(FraTotales);
        TxtTotal[i]->setObjectName(QStringLiteral("TxtTotal_%1").arg(i));
        TxtTotal[i]->setReadOnly(true);
        TxtTotal[i]->setGeometry(left[i] / kTwips, 480 / kTwips, (i == 7 ? 1335 : 1215) / kTwips,
                                 375 / kTwips);
    }

    DTA_Totales = new QTableView(this);
    DTA_Totales->setObjectName(QStringLiteral("DTA_Totales"));
    vatModel_ = new ListingGridModel(ADO_Totales, this);
    DTA_Totales->setModel(vatModel_);
    DTA_Totales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DTA_Totales->verticalHeader()->hide();
    DTA_Totales->verticalHeader()->setDefaultSectionSize(DTA_Totales->fontMetrics().height() + 4);
    // Hidden until a listing with a VAT statement shows it.
    DTA_Totales->hide();

    // Guide marks: where the columns stop fitting a portrait and a landscape
    // page, measured from the grid's left edge.
    const char* guides[2] = {"A4 Vertical", "A4 Horizontal"};
    const int limits[2] = {kPortraitLimit, kLandscapeLimit};
    for (int i = 0; i < 2; ++i) {
        // The mark depends on pxPerTwip_, so it lines up with columns sized on the same scale;
        // each label ends 3 pixels left of its line.
        const int x = 240 / kTwips + int((limits[i] - 20) * 50 * pxPerTwip_);
        Label1[i] = new QLabel(QString::fromLatin1(guides[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->adjustSize();
        Label1[i]->move(x - Label1[i]->width() - 3, 720 / kTwips);
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QStringLiteral("Line1_%1").arg(i));
        Line1[i]->setFrameShape(QFrame::VLine);
        Line1[i]->setGeometry(x - 1, 720 / kTwips, 3, 360 / kTwips);
    }

    LblTitulo->setGeometry(3360 / kTwips, 0, 8055 / kTwips, 495 / kTwips);
    LblCondicion->setGeometry(3360 / kTwips, 360 / kTwips, 7695 / kTwips, 375 / kTwips);
    LblOrientacion->setGeometry(11160 / kTwips, 60 / kTwips, 3615 / kTwips, 300 / kTwips);
    Check1->setGeometry(11160 / kTwips, 360 / kTwips, 3615 / kTwips, 330 / kTwips);
    CmdImprimir->setGeometry(240 / kTwips, 120 / kTwips, 1455 / kTwips, 555 / kTwips);
    CmdCerrar->setGeometry(1800 / kTwips, 120 / kTwips, 1455 / kTwips, 555 / kTwips);
    DTA_Listado->move(240 / kTwips, 1080 / kTwips);
    FraTotales->setGeometry(240 / kTwips, 6720 / kTwips, 14415 / kTwips, 975 / kTwips);
    DTA_Totales->move(240 / kTwips, 8160 / kTwips);

    // 1009 by 640 pixels.
    resize(15135 / kTwips, 9600 / kTwips);
}

void FrmListados::Form_Load() {
    // Brings the grid lines and the check box text into line with the box's state at load.
    Check1_Click();
}

void FrmListados::Check1_Click() {
    const bool lines = Check1->isChecked();
    DTA_Listado->setShowGrid(lines);
    Check1->setText(lines ? QStringLiteral("Ocultar Cuadriculas") : QStringLiteral("Mostrar Cuadriculas"));
}

void FrmListados::resizeEvent(QResizeEvent* e) {
    dv::Form::resizeEvent(e);
    Actualizar_Tamanos();
}

// Pixels go to twips (times 15) for listingLayout and come back (divided by 15); the visibility of
// both blocks decides the grid's height.
void FrmListados::Actualizar_Tamanos() {
    const ListingLayout l =
        listingLayout(width() * kTwips, height() * kTwips, !DTA_Totales->isHidden(), !FraTotales->isHidden());
    const int w = std::max(0, l.width / kTwips);
    DTA_Listado->resize(w, l.listHeight / kTwips);
    FraTotales->setGeometry(FraTotales->x(), l.totalsTop / kTwips, w, FraTotales->height());
    // The VAT grid is never wider than 9495 twips, which is 633 pixels.
    DTA_Totales->setGeometry(DTA_Totales->x(), l.vatTop / kTwips, std::min(w, 9495 / kTwips),
                             l.vatHeight / kTwips);
}

// Catalogue columns past the statement's result columns are neither shown, measured nor printed.
int FrmListados::resultColumns() const {
    return std::min<int>(columns_.size(), ADO_Listado->columns().size());
}

QList<int> FrmListados::columnWidths() const {
    return widths_.mid(0, resultColumns());
}

// The arguments are ignored: the width is recomputed from all result columns each time.
void FrmListados::DTA_Listado_ColResize(int, int) {
    const int w = listingPrintedWidth(columnWidths());
    LblMaxOrientacion->setText(QString::number(w));
    LblOrientacion->setText(orientationHint(w));
}

void FrmListados::columnResized(int column, int newSize) {
    // While showListing sets widths itself, layingOut_ stops the fitted screen widths from
    // overwriting the catalogue's printed widths.
    if (layingOut_ || column < 0 || column >= widths_.size()) return;
    // Pixels go back to twips without the cell margin: 100 pixels at 0.0667 give (100 - 6) /
    // 0.0667, about 1410 twips; the result is never below zero.
    widths_[column] = std::max(0, int(std::lround((newSize - kCellMargin) / pxPerTwip_)));
    DTA_Listado_ColResize(column, 0);
}

bool FrmListados::showListing(const ListingStatements& listing) {
    // The widgets must be loaded before their texts and statements are set.
    ensureLoaded();
    Title = listing.title;
    Condition = listing.condition;
    LblTitulo->setText(Title);
    LblCondicion->setText(Condition);

    // The blocks first, as the listing's kind has them, so that a listing
    // without totals never shows an earlier listing's.
    const bool hasTotals = !listing.totals.sql.isEmpty();
    const bool hasVat = !listing.vat.sql.isEmpty();
    DTA_Totales->setHidden(!hasVat);
    FraTotales->setHidden(!hasTotals);
    // Only the last failing statement's error is kept; a failure still lets the window show what
    // was read.
    QString failure;
    // Emptied here so that totals_ holds exactly the sums of this listing's boxes.
    totals_.clear();
    if (hasTotals) {
        Ado_TotalListado->setRecordSource(listing.totals.sql, listing.totals.params);
        if (!Ado_TotalListado->refresh()) failure = Ado_TotalListado->lastError();
    }
    if (hasVat) {
        ADO_Totales->setRecordSource(listing.vat.sql, listing.vat.params);
        if (!ADO_Totales->refresh()) failure = ADO_Totales->lastError();
    }
    ADO_Listado->setRecordSource(listing.rows.sql, listing.rows.params);
    if (!ADO_Listado->refresh()) failure = ADO_Listado->lastError();

    // The grid: one column per result column, in the statement's order.
    layingOut_ = true;
    // widths_ takes a width for every catalogue column, while the model gets only the columns the
    // result has, in the same order.
    columns_ = listing.columns;
    widths_.clear();
    QList<ListingGridModel::Column> shown;
    for (int k = 0; k < columns_.size(); ++k) {
        const ListingColumn& c = columns_[k];
        widths_ << c.widthTwips;
        if (k < ADO_Listado->columns().size())
            shown << ListingGridModel::Column{k, c.caption, c.right, c.format};
    }
    // Example for the widths set next: a 1500-twip column at 0.0667 pixels per twip is 100 + 6 =
    // 106 pixels, unless the fitted width of the rows in view is larger.
    rowsModel_->setColumns(shown);
    // The screen never cuts a value the rows in view show (a NIF, a total),
    // whatever width the print gives the column.
    for (int k = 0; k < shown.size(); ++k)
        DTA_Listado->setColumnWidth(k, std::max(int(std::lround(widths_[k] * pxPerTwip_)) + kCellMargin,
                                                dv::fittedColumnWidth(DTA_Listado, k)));
    // From here on, header resizes come from the user and change widths_.
    layingOut_ = false;

    const QString vatFormat = QStringLiteral("###,##0.00 ");
    auto vatColumn = [this](const char* name) { return ADO_Totales->columnIndex(QString::fromLatin1(name)); };
    // Columns are found by name in the VAT statement's result; a missing one gets a negative index
    // and shows blank.
    vatModel_->setColumns({{vatColumn("S_BASE"), QStringLiteral("Suma Base"), true, vatFormat},
                           {vatColumn("IVA"), QStringLiteral("% IVA"), true, {}},
                           {vatColumn("S_IVA"), QStringLiteral("Suma IVA"), true, vatFormat},
                           {vatColumn("S_TOTAL"), QStringLiteral("Total"), true, vatFormat}});

    // The totals block: one box per ticked amount, as exact amounts.
    for (int i = 0; i < kListingAmounts; ++i) {
        // Boxes without a ticked amount are hidden, and amounts beyond the available boxes are not
        // shown.
        const bool used = i < listing.totalBoxes.size();
        Label2[i]->setVisible(used);
        TxtTotal[i]->setVisible(used);
        if (!used) continue;
        const ListingColumn& c = listing.totalBoxes[i];
        // Read by field name from the totals statement's current record; without a totals
        // statement, every box shows zero.
        const dv::Money sum =
            hasTotals ? dv::Money::fromVariant(Ado_TotalListado->field(c.field)) : dv::Money();
        totals_ << sum;
        Label2[i]->setText(c.caption);
        // The box shows the sum through a double with the column's format, while totals_ keeps the
        // exact Money.
        TxtTotal[i]->setText(dv::formatNumber(sum.toDouble(), c.format));
        TxtTotal[i]->setAlignment(c.right ? Qt::AlignRight : Qt::AlignLeft);
    }

    // Order: show the window, set the orientation labels from the widths, then lay out the blocks
    // according to the visibility set above.
    showAndActivate();
    DTA_Listado_ColResize(0, 0);
    Actualizar_Tamanos();
    DTA_Listado->setFocus();
    // A failed statement still leaves the window open with whatever was read, and the caller
    // learns of it from false.
    if (!failure.isEmpty()) {
        dv::msgBox(QStringLiteral("No se ha podido obtener el listado. Compruebe los datos de la selección."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, kWindowTitle);
        return false;
    }
    return true;
}

QList<VatBreakdownRow> FrmListados::vatBreakdown() const {
    QList<VatBreakdownRow> rows;
    // A listing without a VAT statement gives an empty breakdown.
    if (DTA_Totales->isHidden()) return rows;
    const int rate = ADO_Totales->columnIndex(QStringLiteral("IVA"));
    const int base = ADO_Totales->columnIndex(QStringLiteral("S_BASE"));
    const int vat = ADO_Totales->columnIndex(QStringLiteral("S_IVA"));
    const int total = ADO_Totales->columnIndex(QStringLiteral("S_TOTAL"));
    // If any of the four columns is missing, the breakdown is empty rather than partial.
    if (rate < 0 || base < 0 || vat < 0 || total < 0) return rows;
    for (int r = 0; r < ADO_Totales->recordCount(); ++r)
        rows << VatBreakdownRow{ADO_Totales->valueAt(r, rate),
                                dv::Money::fromVariant(ADO_Totales->valueAt(r, base)),
                                dv::Money::fromVariant(ADO_Totales->valueAt(r, vat)),
                                dv::Money::fromVariant(ADO_Totales->valueAt(r, total))};
    return rows;
}

PrintedListing FrmListados::printedListing() const {
    PrintedListing p;
    p.title = Title;
    p.condition = Condition;
    p.company = state().Empresa;
    // Uses the catalogue's captions and the current twip widths, including any the user dragged.
    for (int k = 0; k < resultColumns(); ++k)
        p.columns << PrintedColumn{columns_[k].caption, widths_[k], columns_[k].right, columns_[k].format};
    p.rowCount = ADO_Listado->recordCount();
    const dv::DataControl* rows = ADO_Listado;
    // The row reader keeps a pointer to ADO_Listado and reads at call time, so the printed values
    // are the ones the control holds when printing runs.
    p.value = [rows](int r, int k) { return rows->valueAt(r, k); };
    if (TicketDetallado) {
        dv::DataControl* detail = ADO_Detalle;
        // Each call points ADO_Detalle at one ticket's lines and reads them by position, 0 to 5,
        // in the SELECT's column order.
        p.ticketLines = [detail](qint32 ticket) {
            detail->setRecordSource(
                QStringLiteral("SELECT REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART "
                               "FROM T_ARTTICK WHERE COD_ART = ? ORDER BY ID_ART"),
                {ticket});
            detail->refresh();
            QList<TicketDetailLine> lines;
            for (int r = 0; r < detail->recordCount(); ++r)
                lines << TicketDetailLine{detail->valueAt(r, 0), detail->valueAt(r, 1),
                                          detail->valueAt(r, 2), detail->valueAt(r, 3),
                                          detail->valueAt(r, 4), detail->valueAt(r, 5)};
            return lines;
        };
    }
    p.showTotals = !FraTotales->isHidden();
    for (int i = 0; i < kListingAmounts; ++i)
        if (!Label2[i]->isHidden()) p.totals << qMakePair(Label2[i]->text(), TxtTotal[i]->text());
    p.showVat = !DTA_Totales->isHidden();
    p.vat = vatBreakdown();
    return p;
}

void FrmListados::Imprimelo_Ya() {
    // The width the window shows decides before anything is printed.
    if (LblMaxOrientacion->text().toInt() >= kLandscapeLimit) {
        dv::msgBox(kTooWideMessage, dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTooWideTitle);
        return;
    }
    const dv::Outcome printed = printListing(printedListing(), CopiasAImprimir);
    // A print failure shows printListing's own message.
    if (!printed) dv::msgBox(printed.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTooWideTitle);
}

void FrmListados::CmdImprimir_Click() {
    // Set before the dialog is shown, so its confirmation routes back to this window's
    // Imprimelo_Ya.
    FrmConfigImpresionListados::Llamado = QStringLiteral("LISTADOS");
    dv::form<FrmConfigImpresionListados>()->showAndActivate();
}

}  // namespace dunvar
