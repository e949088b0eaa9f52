// The "Listados" commands preparing the field selection, and what the
// window keeps and resets between them.
#include "ListingsFixture.h"

using namespace listtest;

// Each test function gets a new demo company from init, which runs before every function and every
// data row. It drives one FrmSelCampos through the "Listados" menu commands, so a window left open
// by one command is the one the next command prepares. cleanup closes the listing windows and the
// company.
class TestFieldSelection : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { start(company_); }
    void cleanup() { finish(company_); }

    // One row per "Listados" command: the listing key it sets, the captions of the field and
    // amount boxes it offers in box order, whether the date frame shows, the object name of the
    // only criteria frame shown ("" for none), the caption and the ticket-detail flag. The two
    // ticket rows share the key "TICKETS" and differ only in that flag. The income book reuses the
    // customer frame under other captions.
    void eachCommandPreparesItsListing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("criteria");  // the one criteria frame shown, or ""
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("detail");
        const QStringList sales{"Codigo", "Fecha", "C.Cliente", "Cliente", "NIF/CIF", "Tipo"};
        const QStringList salesAmounts{"Base Imp", "IVA", "Retencion", "Total"};
        const QStringList ticketAmounts{"Base Imp", "IVA", "Descuento", "Total"};
        const QStringList purchases{"Codigo",       "Fecha",   "N.Factura", "Cod. Prov.",
                                    "Razon Social", "NIF/CIF", "Gasto"};
        QTest::newRow("customers") << "LstCliComp"
                                   << "CLIENTES"
                                   << QStringList{"Codigo", "Apellidos y Nombre",    "DNI/CIF",  "Domicilio",
                                                  "C.P.",   "Poblacion y Provincia", "Telefono", "Nº Cuenta"}
                                   << QStringList{} << false << ""
                                   << "Listado de Clientes - Completo" << false;
        QTest::newRow("suppliers") << "LstProComp"
                                   << "PROVEEDORES"
                                   << QStringList{"Codigo",    "Razon Social", "DNI/CIF",
                                                  "Domicilio", "C.P.",         "Poblacion y Provincia",
                                                  "Telefono",  "Nº Cuenta",    "Tipo"}
                                   << QStringList{} << false << ""
                                   << "Listado de Proveedores - Completo" << false;
        QTest::newRow("articles") << "Lst_Art_Comp"
                                  << "ARTICULOS"
                                  << QStringList{"Codigo",   "Articulo", "Familia", "Proveedor", "P.Compra",
                                                 "Margen %", "I.V.A. %", "P.Venta", "Stock",     "Stock Min."}
                                  << QStringList{} << false << ""
                                  << "Listado de Articulos - Completo" << false;
        QTest::newRow("purchases") << "LstFCComp"
                                   << "FCCOMP" << purchases
                                   << QStringList{"Base Imp", "IVA", "Retencion", "Total"} << true
                                   << "Fra_Codigos"
                                   << "Listado de Facturas de Compras - Completo" << false;
        QTest::newRow("purchases of a supplier")
            << "LstFcProv"
            << "FCPROVEEDOR" << purchases << QStringList{"Base Imp", "IVA", "Retencion", "Total"} << true
            << "FraProveedor"
            << "Listado de Facturas de Compras - Por Proveedor" << false;
        QTest::newRow("invoices") << "LstFICompleto"
                                  << "FICOMP" << sales << salesAmounts << true << ""
                                  << "Listado de Facturas de Ingresos - Completo" << false;
        // This listing offers only two fields and three amounts, which are the five boxes it later
        // ticks and locks.
        QTest::newRow("invoices between totals")
            << "LstFICantidades"
            << "FICANTIDAD" << QStringList{"Cliente", "NIF/CIF"} << QStringList{"Base Imp", "IVA", "Total"}
            << true << "FraCantidades"
            << "Listado de Facturas de Ingresos - Entre Cantidades" << false;
        QTest::newRow("invoices of a customer")
            << "LstFICliente"
            << "FICLIENTE" << sales << salesAmounts << true << "FraCliente"
            << "Listado de Facturas de Ingresos - Por Cliente" << false;
        QTest::newRow("budgets") << "LstPresCompleto"
                                 << "PRESCOMP" << sales << salesAmounts << true << ""
                                 << "Listado de Presupuestos - Completo" << false;
        QTest::newRow("budgets of a customer")
            << "LstPresCliente"
            << "PRESCLIENTE" << sales << salesAmounts << true << "FraCliente"
            << "Listado de Presupuestos - Por Clientes" << false;
        QTest::newRow("delivery notes") << "LstAlbCompleto"
                                        << "ALBCOMP" << sales << salesAmounts << true << ""
                                        << "Listado de Albaranes - Completo" << false;
        QTest::newRow("delivery notes of a customer")
            << "LstAlbCliente"
            << "ALBCLIENTE" << sales << salesAmounts << true << "FraCliente"
            << "Listado de Albaranes - Por Cliente" << false;
        QTest::newRow("tickets") << "LstInmCompleto"
                                 << "TICKETS" << QStringList{"Codigo", "Fecha"} << ticketAmounts << true << ""
                                 << "Listado de Facturas Simplificadas" << false;
        QTest::newRow("tickets in detail")
            << "ListadoTicketsDetallado"
            << "TICKETS" << QStringList{"Codigo", "Fecha"} << ticketAmounts << true << ""
            << "Listado de Facturas Simplificadas" << true;
        QTest::newRow("income book") << "Mnu_List_LibroGIComp"
                                     << "LIBROGI" << QStringList{"Fecha", "Descripcion", "Ingresos", "Gastos"}
                                     << QStringList{"Ingresos", "Gastos", "Diferencia"} << true
                                     << "FraCliente"
                                     << "Listado de Libro de Gastos/Ingresos" << false;
    }
    // Checks what a command sets up on a window loaded for it, then the defaults of a fresh
    // window.
    void eachCommandPreparesItsListing() {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, amounts);
        QFETCH(bool, dates);
        QFETCH(QString, criteria);
        QFETCH(QString, title);
        QFETCH(bool, detail);
        // The fixture's command takes a C string, so the row's item goes back through Latin-1.
        FrmSelCampos* w = command(item.toLatin1().constData());
        QVERIFY(w && w->isLoaded());
        QCOMPARE(w->Tipo_Listado, key);
        // shownCaptions keeps array order and skips hidden boxes, so this checks both which boxes
        // are offered and the order they come in.
        QCOMPARE(shownCaptions(w->Campo), fields);
        QCOMPARE(shownCaptions(w->Cantidades), amounts);
        QCOMPARE(w->LblListado->text(), title);
        QCOMPARE(w->TicketDetallado, detail);
        QCOMPARE(!w->FraFecha->isHidden(), dates);
        // Each of the four criteria frames must be visible exactly when its name matches the row.
        // With criteria "" all four must be hidden.
        for (QGroupBox* f : {w->Fra_Codigos, w->FraCliente, w->FraCantidades, w->FraProveedor})
            QCOMPARE(!f->isHidden(), f->objectName() == criteria);
        // Only FraCliente is shared between listings, and its captions depend on the key:
        // "LIBROGI" gets the other-data wording, every other listing gets the customer wording.
        if (criteria == "FraCliente") {
            const bool book = key == "LIBROGI";
            QCOMPARE(w->FraCliente->title(),
                     book ? QString("Seleccione otro dato") : QString("Seleccione Cliente"));
            QCOMPARE(w->Label7->text(), book ? QString("Otro Dato") : QString("Codigo Cliente"));
        }
        // A fresh window: the first field and every amount ticked, ascending,
        // the year's first and last day.
        QVERIFY(w->Campo[0]->isChecked());
        // The first sort option must be selected and visible, and it must carry the caption of the
        // first offered field.
        QVERIFY(w->OptOrden[0]->isChecked() && !w->OptOrden[0]->isHidden());
        QCOMPARE(w->OptOrden[0]->text(), fields.first());
        for (int j = 0; j < amounts.size(); ++j) QVERIFY(w->Cantidades[j]->isChecked());
        QVERIFY(w->OptAscendente->isChecked());
        // The default range is the current calendar year, for example 2024 gives "01/01/2024" to
        // "31/12/2024".
        const int year = QDate::currentDate().year();
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("01/01/%1").arg(year));
        QCOMPARE(w->TxtFechaFin->text(), QStringLiteral("31/12/%1").arg(year));
        // TCampos must hold one entry per offered amount, so it is 0 for the master-data listings.
        QCOMPARE(w->TCampos.size(), amounts.size());
    }

    // One window goes through several commands in a row. Each step checks what survives the switch
    // and what is rebuilt.
    void openWindowKeepsTheUsersChoicesAndResetsTheLayout() {
        FrmSelCampos* w = command("LstCliComp");
        // On the customer listing, fields 0, 5 and 7 are ticked and all amounts cleared. Field 7
        // ("Nº Cuenta") only exists in this listing.
        tick(w, {0, 5, 7}, {});
        QVERIFY(!w->OptOrden[7]->isHidden());
        QCOMPARE(w->OptOrden[7]->text(), QString("Nº Cuenta"));

        // A family with fewer fields hides and unticks the surplus boxes and
        // their sort options, and shows the dates again.
        // The offered boxes keep their ticks.
        w = command("LstFICliente");
        // The invoices offer six fields. Box 5 keeps its tick, and its sort option now reads
        // "Tipo". Boxes 6 and 7 fall beyond the offer: box 7 loses its tick and its sort option is
        // hidden.
        QVERIFY(w->Campo[5]->isChecked() && !w->OptOrden[5]->isHidden());
        QCOMPARE(w->OptOrden[5]->text(), QString("Tipo"));
        QVERIFY(w->Campo[6]->isHidden() && !w->Campo[7]->isChecked() && w->OptOrden[7]->isHidden());
        QVERIFY(!w->FraFecha->isHidden());
        // These choices are made only to see whether the later commands keep them.
        dvtest::typeInto(w, "TxtCliente", "2");
        w->Cantidades[1]->setChecked(false);
        w->OptDescendente->setChecked(true);

        // The book's listing renames the customer frame; the invoices name it back.
        w = command("Mnu_List_LibroGIComp");
        QCOMPARE(w->FraCliente->title(), QString("Seleccione otro dato"));
        // Switching back after the book must restore both customer captions while keeping the
        // code, the unticked amount and the descending order.
        w = command("LstFICliente");
        QCOMPARE(w->FraCliente->title(), QString("Seleccione Cliente"));
        QCOMPARE(w->Label7->text(), QString("Codigo Cliente"));
        QCOMPARE(w->TxtCliente->text(), QString("2"));
        QVERIFY(!w->Cantidades[1]->isChecked());
        QVERIFY(w->OptDescendente->isChecked());

        // "Por Cantidades" ticks and locks its five columns, whatever was unticked.
        w = command("LstFICantidades");
        // Campo 0 and 1 plus Cantidades 0 to 2 are the five columns of this listing. They come
        // back ticked and disabled even though Cantidades[1] was unticked earlier.
        for (QCheckBox* b : {w->Campo[0], w->Campo[1], w->Cantidades[0], w->Cantidades[1], w->Cantidades[2]})
            QVERIFY(b->isChecked() && !b->isEnabled());
        QVERIFY(!w->OptOrden[1]->isHidden());
        QCOMPARE(w->OptOrden[1]->text(), QString("NIF/CIF"));
        // ...and the next listing offers them changeable again.
        w = command("LstFICompleto");
        QVERIFY(w->Campo[1]->isEnabled() && w->Cantidades[2]->isEnabled());
        QVERIFY(w->FraCliente->isHidden());

        // "Detallado" then "Completo": no ticket lines any more.
        w = command("ListadoTicketsDetallado");
        // TicketDetallado is a flag on the window that each ticket command sets anew.
        QVERIFY(w->TicketDetallado);
        w = command("LstInmCompleto");
        QVERIFY(!w->TicketDetallado);

        // Closing forgets everything: the next command loads afresh.
        dvtest::click(w, "CmdCerrar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = command("LstFICliente");
        QCOMPARE(w->TxtCliente->text(), QString());
        QVERIFY(w->Cantidades[1]->isChecked() && w->OptAscendente->isChecked());
    }

    // Unticking a field hides its sort option, and ticking it again shows that option with its
    // selection kept.
    void sortOptionsFollowTheTickedFields() {
        FrmSelCampos* w = command("LstCliComp");
        w->Campo[3]->setChecked(true);
        w->OptOrden[3]->setChecked(true);
        w->Campo[3]->setChecked(false);
        QVERIFY(w->OptOrden[3]->isHidden());
        w->Campo[3]->setChecked(true);
        QVERIFY(!w->OptOrden[3]->isHidden() && w->OptOrden[3]->isChecked());
    }

    // With the current year set to "T_2019", the start-date button opens the calendar on 1 January
    // 2019. The end-date button opens it on today's date.
    void calendarWritesTheBoxThatOpenedIt() {
        dunvar::state().AnoActual = "T_2019";
        FrmSelCampos* w = command("LstFICompleto");
        dvtest::click(w, "Command1");
        QCOMPARE(w->Calendario->selectedDate(), QDate(2019, 1, 1));
        // Timer1 is stepped by hand, at most 40 times, until it stops itself. The calendar must
        // then have grown to the checked height.
        for (int i = 0; i < 40 && w->Timer1->isActive(); ++i) w->Timer1_Timer();
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(w->Calendario->height() * 15 >= 2500);
        // A click writes into the start box only, leaving the end box at its default, then hides
        // the calendar and collapses it to height 0.
        w->Calendario_Click(QDate(2019, 3, 7));
        QCOMPARE(w->TxtFechaIni->text(), QString("07/03/2019"));
        QCOMPARE(w->TxtFechaFin->text(), QStringLiteral("31/12/%1").arg(QDate::currentDate().year()));
        QVERIFY(w->Calendario->isHidden());
        QCOMPARE(w->Calendario->height(), 0);
        dvtest::click(w, "Command2");
        QCOMPARE(w->Calendario->selectedDate(), QDate::currentDate());
        w->Calendario_Click(QDate(2019, 12, 1));
        QCOMPARE(w->TxtFechaFin->text(), QString("01/12/2019"));
    }

    // For each lookup: the listing command, the button that opens the search, the key column and
    // code to find, and the names of the box and label that receive the code and name.
    void lookupsWriteTheCodeAndName_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::newRow("customer") << "LstFICliente"
                                  << "CmdBuscarCliente"
                                  << "COD_CLI" << 3 << "TxtCliente"
                                  << "LblCliente";
        QTest::newRow("supplier") << "LstFcProv"
                                  << "CmdBuscarProveedor"
                                  << "COD_PRO" << 2 << "TxtProveedor"
                                  << "LblProveedor";
    }
    // find positions the search window's record set on the code. The name is read from that record
    // before the double click, which must write the code into the box and the same name into the
    // label.
    void lookupsWriteTheCodeAndName() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(int, code);
        QFETCH(QString, box);
        QFETCH(QString, label);
        FrmSelCampos* w = command(item.toLatin1().constData());
        dvtest::click(w, button);
        FrmBuscarCliente* lookup = dv::formIfExists<FrmBuscarCliente>();
        QVERIFY(lookup);
        QVERIFY(lookup->ADO_Clientes->find(key, code));
        const QString name = lookup->ADO_Clientes->field("NOMBRE").toString();
        lookup->DTA_Cliente_DblClick();
        QCOMPARE(w->findChild<QLineEdit*>(box)->text(), QString::number(code));
        QCOMPARE(w->findChild<QLabel*>(label)->text(), name);
    }
};

DV_TEST_CLASS(TestFieldSelection)
#include "tst_fieldselection.moc"
