#pragma once
// Shared set-up of the listing tests: the demo company with empty documents
// and books (the tax-book fixture's), the listing commands registered, and
// the listing windows closed after each test.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include "listings/FrmConfigImpresionListados.h"
#include "listings/FrmListados.h"
#include "listings/FrmSelCampos.h"
#include "listings/ListingCommands.h"
#include "listings/Registration.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "support/TestMain.h"
#include "taxbooks/TaxbooksFixture.h"

namespace listtest {

using namespace dunvar;

inline void start(std::unique_ptr<dvtest::CompanyScope>& scope) {
    taxtest::startCompany(scope);
    registerListingsCommands();
}

inline void finish(std::unique_ptr<dvtest::CompanyScope>& scope) {
    taxtest::closeWindow(dv::formIfExists<FrmConfigImpresionListados>());
    taxtest::closeWindow(dv::formIfExists<FrmListados>());
    taxtest::closeWindow(dv::formIfExists<FrmBuscarCliente>());
    taxtest::closeWindow(dv::formIfExists<FrmSelCampos>());
    DV_CLOSE_COMPANY(scope);
}

// Runs a "Listados" menu command as the menu does and returns the window.
inline FrmSelCampos* command(const char* menuItem) {
    runCommand(QString::fromLatin1(menuItem));
    return dv::formIfExists<FrmSelCampos>();
}

// Ticks exactly these fields and amounts (offered boxes only).
inline void tick(FrmSelCampos* w, const QList<int>& fields, const QList<int>& amounts) {
    for (int i = 0; i < kListingFields; ++i) w->Campo[i]->setChecked(fields.contains(i));
    for (int j = 0; j < kListingAmounts; ++j) w->Cantidades[j]->setChecked(amounts.contains(j));
}

inline void setDates(FrmSelCampos* w, const QString& from, const QString& to) {
    dvtest::typeInto(w, QStringLiteral("TxtFechaIni"), from);
    dvtest::typeInto(w, QStringLiteral("TxtFechaFin"), to);
}

// Presses the list button; the listing window, or nullptr when none shows.
inline FrmListados* list(FrmSelCampos* w) {
    dvtest::click(w, QStringLiteral("CmdListar"));
    return dv::formIfExists<FrmListados>();
}

// The listing's rows as the grid shows them, cells joined by "|".
inline QStringList shownRows(FrmListados* l) {
    QStringList rows;
    auto* m = l->DTA_Listado->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The captions of the boxes of an array that are not hidden.
template <class Box, int N>
QStringList shownCaptions(Box* const (&boxes)[N]) {
    QStringList out;
    for (Box* b : boxes)
        if (!b->isHidden()) out << b->text();
    return out;
}

}  // namespace listtest
