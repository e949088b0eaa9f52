#pragma once
// The listing window ("Listados"): the rows of the listing the field selection
// built, its totals row and its VAT breakdown, and whether the chosen columns
// print on A4 portrait, landscape or not at all. Widening a column updates
// that hint; the print button asks for the printer and the copies.
#include <QList>
#include <QRect>

#include "listings/ListingPrint.h"
#include "listings/ListingQuery.h"
#include "platform/Form.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace dv {
class DataControl;
}

namespace dunvar {

class ListingGridModel;

// Where the grids and the totals frame go in a window of this size (twips),
// so that the rows get the room the blocks shown leave.
struct ListingLayout {
    int width = 0;
    int listHeight = 0;
    int totalsTop = 0;
    int vatTop = 0;
    int vatHeight = 0;
};
ListingLayout listingLayout(int windowWidth, int windowHeight, bool vatShown, bool totalsShown);

class FrmListados : public dv::Form {
    Q_OBJECT
public:
    FrmListados();

    QString Title;
    QString Condition;
    qint16 CopiasAImprimir = 1;
    bool TicketDetallado = false;

    QTableView* DTA_Listado;
    dv::DataControl* ADO_Listado;
    QGroupBox* FraTotales;
    QLineEdit* TxtTotal[kListingAmounts];
    QLabel* Label2[kListingAmounts];
    dv::DataControl* Ado_TotalListado;
    QTableView* DTA_Totales;
    dv::DataControl* ADO_Totales;
    dv::DataControl* ADO_Detalle;
    QLabel* LblTitulo;
    QLabel* LblCondicion;
    QLabel* LblOrientacion;
    QLabel* LblMaxOrientacion;
    QCheckBox* Check1;
    QToolButton* CmdImprimir;
    QToolButton* CmdCerrar;
    QLabel* Label1[2];
    QFrame* Line1[2];

    // Runs the listing's statements and shows it; false (with a message) when
    // the database refused one of them.
    bool showListing(const ListingStatements& listing);
    // Recomputes the printed width and the orientation hint.
    void DTA_Listado_ColResize(int column = 0, int cancel = 0);
    void Actualizar_Tamanos();
    // Prints CopiasAImprimir copies on the current printer.
    void Imprimelo_Ya();
    void Check1_Click();
    void CmdImprimir_Click();

    // The grid column widths in twips, as the width rule reads them.
    QList<int> columnWidths() const;
    // The totals as amounts, in the order of their boxes.
    QList<dv::Money> totals() const { return totals_; }
    QList<VatBreakdownRow> vatBreakdown() const;
    // What the print draws.
    PrintedListing printedListing() const;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void columnResized(int column, int newSize);
    int resultColumns() const;

    ListingGridModel* rowsModel_ = nullptr;
    ListingGridModel* vatModel_ = nullptr;
    QList<ListingColumn> columns_;
    QList<int> widths_;
    QList<dv::Money> totals_;
    bool layingOut_ = false;
    double pxPerTwip_ = 1.0 / 15;
};

}  // namespace dunvar
