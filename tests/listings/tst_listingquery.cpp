// Listings built from the field selection on a small company: rows, totals,
// VAT breakdown, criteria, the refusals of bad input and typed SQL.
#include <QTableView>

#include "ListingsFixture.h"
#include "platform/GridView.h"

using namespace listtest;
using taxtest::exec;

namespace {

// Customer 1 has invoices 1 and 2 of 2024 and 4 of 2023, customer 2 invoice 3.
void smallInvoiceYear() {
    // Invoice 1 is 2 × 10,00 at 21 plus 5,50 at 10: base 25,50, VAT 4,20 + 0,55 = 4,75, total
    // 30,25. Invoice 2 adds to its 100,00 at 21 the two figures that show below as 5,20 of
    // surcharge and 15,00 of withholding. Invoice 4 is dated 2023, so the 2024 ranges used by the
    // tests leave it out.
    taxtest::salesInvoice(1, "2024-03-01", 1);
    taxtest::salesLine("T_artfactVent", 1, 2, 10.00, 21);
    taxtest::salesLine("T_artfactVent", 1, 1, 5.50, 10);
    taxtest::salesInvoice(2, "2024-04-15", 1);
    taxtest::salesLine("T_artfactVent", 2, 1, 100.00, 21, 5.2, 15);
    taxtest::salesInvoice(3, "2024-05-01", 2);
    taxtest::salesLine("T_artfactVent", 3, 1, 50.00, 21);
    taxtest::salesInvoice(4, "2023-12-31", 1);
    taxtest::salesLine("T_artfactVent", 4, 1, 999.00, 21);
}

// Renders each VAT breakdown row as rate|base|VAT|total, with the rate passed through
// listingCellText as the grid would show it, so a whole breakdown compares in one QCOMPARE.
QStringList vatRows(FrmListados* l) {
    QStringList out;
    for (const VatBreakdownRow& r : l->vatBreakdown())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(listingCellText(r.rate, {}), r.base.toString(), r.vat.toString(), r.total.toString());
    return out;
}

// Walks the kListingAmounts total boxes in index order and keeps only the visible ones as
// caption=value, so the result says both which totals the listing shows and what they hold.
QStringList totalTexts(FrmListados* l) {
    QStringList out;
    for (int i = 0; i < kListingAmounts; ++i)
        if (!l->TxtTotal[i]->isHidden()) out << l->Label2[i]->text() + "=" + l->TxtTotal[i]->text();
    return out;
}

}  // namespace

// init and cleanup wrap every slot in start and finish on company_, so each test inserts its own
// rows before listing them.
class TestListingQuery : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { start(company_); }
    void cleanup() { finish(company_); }

    void customersSortedDescending() {
        // Ticks fields 0 and 1 with no amounts and sorts by the second sort option; the first
        // listing is the ascending reference that the descending one must mirror row by row.
        FrmSelCampos* w = command("LstCliComp");
        tick(w, {0, 1}, {});
        w->OptOrden[1]->setChecked(true);
        FrmListados* l = list(w);
        QVERIFY(l);
        const QStringList ascending = shownRows(l);
        QVERIFY(ascending.size() >= 3);
        dvtest::click(w, "OptDescendente");
        // Listing again from the same selection window rebuilds the result, now in descending
        // order.
        l = list(w);
        QCOMPARE(l->Title, QString("LISTADO DE CLIENTES"));
        QCOMPARE(l->Condition, QString("Completo"));
        QCOMPARE(l->LblTitulo->text(), l->Title);
        QCOMPARE(l->LblCondicion->text(), l->Condition);
        QStringList reversed(ascending.rbegin(), ascending.rend());
        QCOMPARE(shownRows(l), reversed);
        // section('|', 1) takes everything after the first separator, so this compares the
        // remaining columns of the first and last rows as text.
        QVERIFY(shownRows(l).first().section('|', 1) >= shownRows(l).last().section('|', 1));
        // Master data has no totals: the blocks of an earlier listing go.
        QVERIFY(l->FraTotales->isHidden() && l->DTA_Totales->isHidden());
        QCOMPARE(l->DTA_Listado->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("Apellidos y Nombre"));
    }

    void perCustomerInvoicesWithTotalsAndVat() {
        smallInvoiceYear();
        FrmSelCampos* w = command("LstFICliente");
        // Fields 0 and 1 are number and date, and amounts 0 to 3 are base, VAT, withholding and
        // total, as the expected rows below show.
        tick(w, {0, 1}, {0, 1, 2, 3});
        setDates(w, "01/01/2024", "31/12/2024");
        // Customer code 1 keeps customer 2's invoice 3 out, and the 2024 dates keep invoice 4 out.
        dvtest::typeInto(w, "TxtCliente", "1");
        FrmListados* l = list(w);
        QVERIFY(l);
        QCOMPARE(l->Title, QString("LISTADO DE FACTURAS DE INGRESOS"));
        QCOMPARE(l->Condition, QString("Del Cliente: 1 Desde 01/01/2024 a 31/12/2024"));
        // The total carries the surcharge and takes off the withholding.
        QCOMPARE(shownRows(l), (QStringList{"1|01/03/2024|25,50|4,75|0,00|30,25",
                                            "2|15/04/2024|100,00|21,00|15,00|111,20"}));
        // The totals trace the rows: base 25,50 + 100,00 = 125,50, VAT 4,75 + 21,00 = 25,75, and
        // total 30,25 + 111,20 = 141,45, which equals 125,50 + 25,75 + 5,20 − 15,00.
        QCOMPARE(totalTexts(l),
                 (QStringList{"Base Imp=125,50", "IVA=25,75", "Retencion=15,00", "Total=141,45"}));
        // Checks the stored Money in cents, not only its formatted text.
        QCOMPARE(l->totals().at(3), dv::Money::fromCents(14145));
        QVERIFY(!l->FraTotales->isHidden() && !l->DTA_Totales->isHidden());
        // The breakdown groups by rate and leaves surcharge and withholding out: at 21 the base is
        // 20,00 + 100,00 = 120,00 with 25,20 of VAT. Its totals add up to 151,25, not the 141,45
        // above.
        QCOMPARE(vatRows(l), (QStringList{"10|5,50|0,55|6,05", "21|120,00|25,20|145,20"}));

        // Unticking amounts shrinks the grid and the totals to what is ticked.
        tick(w, {0}, {3});
        l = list(w);
        QCOMPARE(shownRows(l), (QStringList{"1|30,25", "2|111,20"}));
        QCOMPARE(totalTexts(l), QStringList{"Total=141,45"});

        // "%" lists the documents of every customer; an empty box none.
        dvtest::typeInto(w, "TxtCliente", "%");
        // Three rows and not four, because invoice 4 is dated 2023.
        QCOMPARE(shownRows(list(w)).size(), 3);
        dvtest::typeInto(w, "TxtCliente", "");
        QCOMPARE(shownRows(list(w)).size(), 0);
        // A start after the end lists nothing; the dates are not swapped.
        setDates(w, "31/12/2024", "01/01/2024");
        dvtest::typeInto(w, "TxtCliente", "1");
        QCOMPARE(shownRows(list(w)).size(), 0);
    }

    // Each row lists one document kind with only the total ticked; the expected rows and VAT lines
    // follow from the documents that the test method inserts.
    void otherDocumentKindsReadTheirOwnTables_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("vat");
        QTest::newRow("tickets") << "LstInmCompleto" << QStringList{"7|24,20"}
                                 << QStringList{"21|20,00|4,20|24,20"};
        QTest::newRow("purchases") << "LstFCComp" << QStringList{"5|106,00"}
                                   << QStringList{"21|100,00|21,00|121,00"};
        QTest::newRow("budgets") << "LstPresCompleto" << QStringList{"8|12,10"}
                                 << QStringList{"21|10,00|2,10|12,10"};
        QTest::newRow("delivery notes")
            << "LstAlbCompleto" << QStringList{"9|11,00"} << QStringList{"10|10,00|1,00|11,00"};
    }
    void otherDocumentKindsReadTheirOwnTables() {
        QFETCH(QString, item);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, vat);
        // Two tickets of 12,10 make the 24,20 row, which the breakdown splits into 20,00 of base
        // and 4,20 of VAT at 21.
        taxtest::ticket(7, "2024-06-01");
        taxtest::ticketLine(7, 2, 12.10, 21, 0);
        taxtest::purchase(5, "2024-06-02");
        // The purchase row is 100 + 21 − 15 = 106,00, while its VAT line stays at 100,00 + 21,00 =
        // 121,00.
        taxtest::purchaseLine(5, 100, 21, 21, 15);
        // Budgets and delivery notes are written with plain SQL into their own tables, and
        // salesLine is pointed at each kind's line table.
        exec("INSERT INTO T_PRESUPUESTOS (COD_FACTV, FECHA, CLIENTE, TIPO) VALUES (8, '2024-06-03', 1, 'P')");
        taxtest::salesLine("T_ARTPRESUPUESTOS", 8, 1, 10, 21);
        exec("INSERT INTO T_ALBARANES (COD_FACTV, FECHA, CLIENTE, TIPO) VALUES (9, '2024-06-04', 1, 'A')");
        taxtest::salesLine("T_ARTALBARANES", 9, 1, 10, 10);
        // command takes a C string, so the row's item is converted to Latin-1.
        FrmSelCampos* w = command(item.toLatin1().constData());
        setDates(w, "01/01/2024", "31/12/2024");
        tick(w, {0}, {3});
        FrmListados* l = list(w);
        QVERIFY(l);
        QCOMPARE(shownRows(l), rows);
        QCOMPARE(vatRows(l), vat);
    }

    void incomeBookWithATextFilter() {
        // Of the four book entries, the 2023 one falls outside the dates. The lowercase filter
        // "factura" still picks the uppercase FACTURA entry, so the match ignores case.
        exec(
            "INSERT INTO T_LIBROGI (FECHA_ES, DESC_ES, INGRESO_ES, GASTO_ES) VALUES "
            "('2024-02-01', 'FACTURA Nº 1 - García', 121, 0), ('2024-02-03', 'TICKET Nº 5 - Café', 2.5, 0), "
            "('2024-03-01', 'Compra material', 0, 50), ('2023-05-01', 'FACTURA Nº 0', 10, 0)");
        FrmSelCampos* w = command("Mnu_List_LibroGIComp");
        tick(w, {0, 1, 2, 3}, {0, 1, 2});
        setDates(w, "01/01/2024", "31/12/2024");
        dvtest::typeInto(w, "TxtCliente", "factura");
        FrmListados* l = list(w);
        QVERIFY(l);
        QCOMPARE(l->Title, QString("LISTADO DEL LIBRO DE GASTOS E INGRESOS"));
        QCOMPARE(l->Condition, QString("Completo Desde 01/01/2024 a 31/12/2024"));
        QCOMPARE(shownRows(l), QStringList{"01/02/2024|FACTURA Nº 1 - García|121,00|0,00"});
        QCOMPARE(totalTexts(l), (QStringList{"Ingresos=121,00", "Gastos=0,00", "Diferencia=121,00"}));
        QVERIFY(!l->FraTotales->isHidden());
        // The book fills the first totals block but leaves the second block hidden.
        QVERIFY(l->DTA_Totales->isHidden());
        // The book's amounts show in its totals only, not as columns.
        QCOMPARE(l->DTA_Listado->model()->columnCount(), 4);

        // With no filter, the three 2024 entries give incomes of 121 + 2,50 = 123,50, expenses of
        // 50,00 and a difference of 73,50.
        dvtest::typeInto(w, "TxtCliente", "");
        l = list(w);
        QCOMPARE(shownRows(l).size(), 3);
        QCOMPARE(totalTexts(l), (QStringList{"Ingresos=123,50", "Gastos=50,00", "Diferencia=73,50"}));
    }

    void invoicesBetweenTotals() {
        smallInvoiceYear();
        // With the default bounds of 3005,06 to 999999999,99 no customer qualifies, as the
        // condition text shows.
        FrmSelCampos* w = command("LstFICantidades");
        setDates(w, "01/01/2024", "31/12/2024");
        FrmListados* l = list(w);
        QVERIFY(l);
        QCOMPARE(shownRows(l), QStringList());  // nobody above 3005.06
        QCOMPARE(l->Condition,
                 QString("Con Totales entre 3005.06 € y 999999999.99 € Desde 01/01/2024 a 31/12/2024"));
        // Both bounds count; base plus VAT only, per customer name and tax number.
        dvtest::typeInto(w, "TxtCantIni", "60,50");
        dvtest::typeInto(w, "TxtCantFin", "100");
        l = list(w);
        // Customer 2's 50,00 + 10,50 = 60,50 sits exactly on the lower bound and is listed.
        // Customer 1's 30,25 + 121,00 = 151,25 (no surcharge or withholding) is above 100 and is
        // not.
        QCOMPARE(shownRows(l), QStringList{"Martínez Sánchez, José Antonio|33541926Z|50,00|10,50|60,50"});
        QCOMPARE(totalTexts(l), (QStringList{"Base Imp=50,00", "IVA=10,50", "Total=60,50"}));
        QVERIFY(l->DTA_Totales->isHidden());
        dvtest::typeInto(w, "TxtCantIni", "0");
        // Here "151.25" with a dot is read as a decimal, which takes customer 1 in at the upper
        // bound: 60,50 + 151,25 = 211,75.
        dvtest::typeInto(w, "TxtCantFin", "151.25");
        l = list(w);
        QCOMPARE(shownRows(l).size(), 2);
        QVERIFY(shownRows(l).first().startsWith("García López"));
        QCOMPARE(totalTexts(l).last(), QString("Total=211,75"));
    }

    // box names the input to fill, or is "untick", in which case text picks which ticks to clear;
    // message is the text that the expected refusal box must carry.
    void badInputMakesNoListing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");  // box=text, or a special step
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("quote in a date") << "LstFICompleto"
                                         << "TxtFechaIni"
                                         << "01/01/2024'"
                                         << "no es una fecha";
        QTest::newRow("impossible date") << "LstFICompleto"
                                         << "TxtFechaFin"
                                         << "31/02/2024"
                                         << "no es una fecha";
        QTest::newRow("letter in an amount") << "LstFICantidades"
                                             << "TxtCantIni"
                                             << "30o5"
                                             << "no es un importe";
        QTest::newRow("letter in a code") << "LstFCComp"
                                          << "TxtCodigoFinal"
                                          << "9x"
                                          << "no es un número";
        QTest::newRow("nothing ticked") << "LstCliComp"
                                        << "untick"
                                        << "fields"
                                        << "Marque al menos un campo";
        QTest::newRow("no amount ticked") << "LstFICompleto"
                                          << "untick"
                                          << "amounts"
                                          << "cantidades";
        QTest::newRow("sort field not ticked") << "LstCliComp"
                                               << "untick"
                                               << "sort"
                                               << "no está marcado";
    }
    void badInputMakesNoListing() {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FrmSelCampos* w = command(item.toLatin1().constData());
        if (box == "untick") {
            if (text == "fields") tick(w, {}, {});
            // Ticks field 0 with no amount at all, on a listing that needs one.
            if (text == "amounts") tick(w, {0}, {});
            // Ticks only field 1, so the field the listing sorts by is not among the ticked ones.
            if (text == "sort") tick(w, {1}, {});
        } else {
            dvtest::typeInto(w, box, text);
        }
        // Queues an Ok answer for the box that shows message; pending() back at 0 proves that box
        // appeared.
        company_->boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, "CmdListar");
        QCOMPARE(company_->boxes().pending(), 0);
        QCOMPARE(company_->boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        // No FrmListados exists afterwards, so the refusal comes before any listing window is
        // made.
        QVERIFY(!dv::formIfExists<FrmListados>());
    }

    // Each typed text would change a query if it were pasted into SQL; the test expects it to be
    // taken only as a customer code or a book filter.
    void typedSqlChangesAndRevealsNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed");
        QTest::newRow("always true") << "LstFICliente"
                                     << "1' OR '1'='1";
        QTest::newRow("drop table") << "LstFICliente"
                                    << "1'; DROP TABLE T_Clientes; --";
        QTest::newRow("union") << "LstFICliente"
                               << "' UNION SELECT NOMBRE, DNI FROM T_Proveedores --";
        QTest::newRow("book") << "Mnu_List_LibroGIComp"
                              << "%' OR 1=1 --";
    }
    void typedSqlChangesAndRevealsNothing() {
        QFETCH(QString, item);
        QFETCH(QString, typed);
        // The book row and the 2024 invoices give both listings something to reveal if the typed
        // text widened the query.
        smallInvoiceYear();
        exec(
            "INSERT INTO T_LIBROGI (FECHA_ES, DESC_ES, INGRESO_ES, GASTO_ES) VALUES ('2024-02-01', 'Venta', "
            "1, 0)");
        const QVariant customers = taxtest::scalar("SELECT COUNT(*) FROM T_Clientes");
        FrmSelCampos* w = command(item.toLatin1().constData());
        setDates(w, "01/01/2024", "31/12/2024");
        dvtest::typeInto(w, "TxtCliente", typed);
        FrmListados* l = list(w);
        QVERIFY(l);
        QCOMPARE(shownRows(l), QStringList());
        // Customer listings echo the typed text in their condition, but the book's condition does
        // not carry its filter, hence the exception for Mnu items.
        QVERIFY(l->Condition.contains(typed) || item.startsWith("Mnu"));
        for (const QString& t : totalTexts(l)) QVERIFY2(t.endsWith("=0,00"), qPrintable(t));
        // The unchanged customer count and the four invoices show that nothing was dropped or
        // changed.
        QCOMPARE(taxtest::scalar("SELECT COUNT(*) FROM T_Clientes"), customers);
        QCOMPARE(taxtest::scalar("SELECT COUNT(*) FROM T_FactVentas").toInt(), 4);
    }

    // Each column adds 2 mm plus its twips divided by 50, rounded half to even, to a base of 20.
    // So 3050 gives 61 + 2 = 63 and a width of 83; 1225 gives 24,5 → 24, so 46; 1275 gives 25,5 →
    // 26, so 48.
    void widthRuleAndHints_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("mm");
        QTest::newRow("no columns") << QList<int>{} << 20;
        QTest::newRow("one column counts") << QList<int>{3050} << 83;
        QTest::newRow("three wide columns") << QList<int>{3050, 3050, 3050} << 209;
        QTest::newRow("a half goes to even, down") << QList<int>{1225} << 46;
        QTest::newRow("a half goes to even, up") << QList<int>{1275} << 48;
        QTest::newRow("50 twips a millimetre") << QList<int>{1250, 50} << 20 + 27 + 3;
    }
    void widthRuleAndHints() {
        QFETCH(QList<int>, widths);
        QFETCH(int, mm);
        QCOMPARE(listingPrintedWidth(widths), mm);
        // Widths up to 202 mm print in portrait, 203 to 284 in landscape, and 285 or more do not
        // fit.
        QCOMPARE(orientationHint(202), QString("Impresion en Vertical"));
        QCOMPARE(orientationHint(203), QString("Impresion en Horizontal"));
        QCOMPARE(orientationHint(284), QString("Impresion en Horizontal"));
        QCOMPARE(orientationHint(285), QString("Fuera del area de impresion"));
    }

    // The screen shows every value in view whole (a NIF, a name) whatever
    // width the print gives its column; the print widths stay as designed.
    void gridShowsTheValuesInViewWhole() {
        FrmSelCampos* w = command("LstCliComp");
        tick(w, {0, 1, 2, 3, 4, 5}, {});
        FrmListados* l = list(w);
        QVERIFY(l);
        QTableView* grid = l->DTA_Listado;
        // fittedColumnWidth is taken as the width that shows a column's values whole, and every
        // column must be at least that wide.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QVERIFY2(grid->columnWidth(c) >= dv::fittedColumnWidth(grid, c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
    }

    void hintFollowsTheColumnsAndTheirWidths() {
        FrmSelCampos* w = command("LstCliComp");
        tick(w, {0, 1}, {});
        FrmListados* l = list(w);
        // 600 and 4000 twips: 20 + 14 + 82.
        QCOMPARE(l->LblMaxOrientacion->text(), QString("116"));
        QCOMPARE(l->LblOrientacion->text(), QString("Impresion en Vertical"));
        // Widening any column, the first too, moves the width.
        l->DTA_Listado->setColumnWidth(0, l->DTA_Listado->columnWidth(0) + 10);
        QVERIFY(l->columnWidths().at(0) > 600);
        QVERIFY(l->LblMaxOrientacion->text().toInt() > 116);
        // The label is exactly listingPrintedWidth of the widths now on screen, so it follows user
        // resizing.
        QCOMPARE(l->LblMaxOrientacion->text(), QString::number(listingPrintedWidth(l->columnWidths())));
        // Ticking field 3 as well goes past 202 mm, and all eight fields go past 284.
        tick(w, {0, 1, 3}, {});
        l = list(w);
        QCOMPARE(l->LblOrientacion->text(), QString("Impresion en Horizontal"));
        tick(w, {0, 1, 2, 3, 4, 5, 6, 7}, {});
        l = list(w);
        QCOMPARE(l->LblOrientacion->text(), QString("Fuera del area de impresion"));
    }

    void layoutGivesTheRowsWhatTheBlocksLeave() {
        // The arguments are the area's width and height and whether each of the two blocks shows.
        // With both blocks the rows get 700 of the 5000 height, and the blocks start at 1800 and
        // 2850.
        const ListingLayout both = listingLayout(15000, 5000, true, true);
        QCOMPARE(both.width, 14200);
        QCOMPARE(both.listHeight, 700);
        QCOMPARE(both.totalsTop, 1800);
        QCOMPARE(both.vatTop, 2850);
        QCOMPARE(both.vatHeight, 1400);
        QCOMPARE(listingLayout(15000, 5000, false, true).listHeight, 2000);
        QCOMPARE(listingLayout(15000, 5000, false, true).totalsTop, 3300);
        // With no blocks the rows get 3000 of 5000. A height of 1000 with both blocks yields 0
        // rows, not a negative height.
        QCOMPARE(listingLayout(15000, 5000, false, false).listHeight, 3000);
        QCOMPARE(listingLayout(15000, 1000, true, true).listHeight, 0);
    }
};

DV_TEST_CLASS(TestListingQuery)
#include "tst_listingquery.moc"
