// The counter driven as a shopkeeper does: new tickets from the menu command,
// the vendor buttons, lines by code with the keyboard alone and by hand, the
// accept checks, the payment, searches, deletion and the purge with their
// messages, and what closing the window keeps.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataEntry.h"
#include "platform/Database.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "pos/FrmTickets.h"
#include "pos/Registration.h"
#include "pos/TicketNumbering.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::stock;

// The counter window if it is open; tests call open() first so the helpers below have a form to
// act on.
FrmTickets* pos() {
    return dv::formIfExists<FrmTickets>();
}
// Number of the seq-th ticket of the current year: seq 1 is firstTicketNumberOfYear itself, seq 2
// the one after it.
QString yearStart(int seq) {
    return QString::number(firstTicketNumberOfYear(QDate::currentDate().year()) + seq - 1);
}
// Counts stored tickets straight from the database, so checks see what was kept rather than what
// is shown.
int tickets() {
    return dvtest::scalar(companyDb(), QStringLiteral("SELECT COUNT(*) FROM T_TICKETS")).toInt();
}
void click(const QString& name) {
    dvtest::click(pos(), name);
}
// Line-entry boxes are named TxtArticulo_N; the tests use box 1 for the code, 2 the description, 3
// the units, 4 the price and 5 the discount.
void type(int box, const QString& text) {
    dvtest::typeInto(pos(), QStringLiteral("TxtArticulo_%1").arg(box), text);
}
void enter(int box) {
    dvtest::pressKey(pos(), QStringLiteral("TxtArticulo_%1").arg(box), Qt::Key_Return);
}

}  // namespace

// Drives FrmTickets through its named buttons and key presses against a company opened in init and
// closed in cleanup around each test; answers to message boxes are queued before the action that
// shows them.
class TestTicketWindow : public dvtest::CompanyTest {
    Q_OBJECT
    int prints_ = 0;

    // Opens the counter through its menu command and activates it, so the focus checks refer to
    // this window.
    void open() {
        QVERIFY(runCommand(QStringLiteral("Mnu_TPV")));
        QVERIFY(pos() && pos()->isVisible());
        pos()->activateWindow();
    }

private slots:
    // Runs before each test: opens the company, registers the counter's commands and sets the
    // state values the counter reads, with automatic line entry off unless a test turns it on.
    void init() {
        DV_OPEN_COMPANY(company_);
        registerPosCommands();
        state().CONTROL_STOCK = QStringLiteral(" 1");
        state().AUTOMATIZARTICKETS = QStringLiteral("0");
        state().IVA_DEFAULT = 21;
        state().AnoActual = QStringLiteral("T_%1").arg(QDate::currentDate().year());
        prints_ = 0;
        // Printing is replaced by a counter, so tests can tell whether an action printed without
        // any printer.
        FrmTickets::printTicket = [this](FrmTickets&) { ++prints_; };
    }
    // Undoes init: the print hook is cleared because it captures this, and the forms are unloaded
    // before their commands are unregistered and the company is closed.
    void cleanup() {
        FrmTickets::printTicket = nullptr;
        if (auto* f = dv::formIfExists<FrmBuscarArticulo>()) f->unloadForm();
        if (auto* f = pos()) f->unloadForm();
        unregisterCommand(QStringLiteral("Mnu_TPV"));
        unregisterCommand(QStringLiteral("Mnu_Ticket_Vacio"));
        DV_CLOSE_COMPANY(company_);
    }

    void newTicketsAndClosing() {
        open();
        // TxtFinal[0] shows the ticket number; with no tickets stored it is empty.
        QCOMPARE(pos()->TxtFinal[0]->text(), QString());
        // CmdPrincipal_0 starts a new ticket with the year's first number, cash payment, the line
        // panel open and the cursor on the code box.
        click(QStringLiteral("CmdPrincipal_0"));
        QCOMPARE(pos()->TxtFinal[0]->text(), yearStart(1));
        QCOMPARE(pos()->CmbFormaPago->currentText(), QStringLiteral("Contado"));
        QVERIFY(pos()->FraTickets->isVisible());
        QCOMPARE(pos()->focusWidget(), pos()->TxtArticulo[1]);
        // The first new ticket is kept without lines; the second takes the next number.
        click(QStringLiteral("CancelarArticuloManual"));
        click(QStringLiteral("CmdPrincipal_0"));
        QCOMPARE(pos()->TxtFinal[0]->text(), yearStart(2));
        QCOMPARE(tickets(), 2);
        // Closing right after a new ticket drops it; a line half typed is never stored.
        type(2, QStringLiteral("a medias"));
        pos()->unloadForm();
        QCOMPARE(tickets(), 1);
        QCOMPARE(dvtest::scalar(companyDb(), QStringLiteral("SELECT COUNT(*) FROM T_ARTTICK")).toInt(), 0);
        // After a stored line the ticket stays.
        open();
        click(QStringLiteral("CmdPrincipal_0"));
        // The dropped ticket's number is given out again.
        QCOMPARE(pos()->TxtFinal[0]->text(), yearStart(2));
        type(2, QStringLiteral("Reparación"));
        // The price box turns the typed dot into a decimal comma, while the units box below keeps
        // 2.5 as typed.
        type(4, QStringLiteral("12.10"));
        QCOMPARE(pos()->TxtArticulo[4]->text(), QStringLiteral("12,10"));
        type(3, QStringLiteral("2.5"));
        QCOMPARE(pos()->TxtArticulo[3]->text(), QStringLiteral("2.5"));
        // 2 units of 12,10 with 10% off: base 18,00, VAT 3,78, discount 2,42 and total 21,78, as
        // in the discounted row of the sums test.
        type(3, QStringLiteral("2"));
        type(5, QStringLiteral("10"));
        click(QStringLiteral("AceptarArticuloManual"));
        QVERIFY(!pos()->FraTickets->isVisible());
        QCOMPARE(pos()->TxtFinal[3]->text(), QStringLiteral("18,00"));
        QCOMPARE(pos()->TxtFinal[4]->text(), QStringLiteral("3,78"));
        QCOMPARE(pos()->TxtFinal[5]->text(), QStringLiteral("2,42"));
        QCOMPARE(pos()->TxtFinal[7]->text(), QStringLiteral("21,78"));
        QCOMPARE(pos()->LblTotal->text(), QStringLiteral("21,78"));
        // Descriptions are stored upper-cased.
        QCOMPARE(pos()->lines().first().description, QStringLiteral("REPARACIÓN"));
        pos()->unloadForm();
        // The ticket with a line survives closing, so two tickets remain.
        QCOMPARE(tickets(), 2);
    }

    void vendorButtons() {
        open();
        // The first two staff names fill the vendor buttons, later buttons stay blank, and the
        // first name is the vendor on opening.
        QCOMPARE(pos()->CmdVendedor[0]->text(), QStringLiteral("Laura Ortega"));
        QCOMPARE(pos()->CmdVendedor[1]->text(), QStringLiteral("Pablo Herrera"));
        QCOMPARE(pos()->CmdVendedor[2]->text(), QString());
        QCOMPARE(pos()->Vendedor, QStringLiteral("Laura Ortega"));
        // CmdPrincipal_11 shows the vendor panel; picking a button sets the vendor and hides the
        // panel.
        click(QStringLiteral("CmdPrincipal_11"));
        QVERIFY(pos()->FraVendedor->isVisible());
        click(QStringLiteral("CmdVendedor_1"));
        QCOMPARE(pos()->Vendedor, QStringLiteral("Pablo Herrera"));
        QVERIFY(!pos()->FraVendedor->isVisible());
        click(QStringLiteral("CmdPrincipal_11"));
        // A blank button clears the vendor.
        click(QStringLiteral("CmdVendedor_5"));
        QCOMPARE(pos()->Vendedor, QString());
    }

    // What cannot be read on opening is said so, not shown as a shop without
    // tickets, a ticket without lines or one without staff.
    void unreadableOnOpeningIsSaid_data() {
        // Each row names the table whose reads fail and the message the opening must show.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("tickets") << "T_TICKETS"
                                 << "No se pudo leer la lista de tickets";
        QTest::newRow("lineas") << "T_ARTTICK"
                                << "No se pudieron leer las lineas del ticket";
        QTest::newRow("vendedores") << "T_PERSONAL"
                                    << "No se pudieron leer los nombres de los vendedores";
    }
    void unreadableOnOpeningIsSaid() {
        QFETCH(QString, table);
        QFETCH(QString, message);
        // One stored ticket, so on opening there is a ticket whose lines are read.
        QVERIFY(dvtest::exec(QStringLiteral("INSERT INTO T_TICKETS VALUES (?, ?, '10:00:00', 'Contado')"),
                             {yearStart(1), dv::isoDate(QDate::currentDate())}));
        // The helper makes the table's reads fail, runs open() and checks the message box shown.
        dvtest::checkFailedReadIsSaid(boxes(), dvtest::db(), table, message, [this] { open(); });
    }

    void acceptChecksAndLookupByCode() {
        open();
        click(QStringLiteral("CmdPrincipal_0"));
        // A known code fills the line and waits in the units box.
        type(1, QStringLiteral("100006"));
        enter(1);
        QCOMPARE(pos()->TxtArticulo[2]->text(), QStringLiteral("Funda de silicona para móvil"));
        QCOMPARE(pos()->TxtArticulo[4]->text(), QStringLiteral("9,68"));
        QCOMPARE(pos()->focusWidget(), pos()->TxtArticulo[3]);
        QVERIFY(pos()->lines().isEmpty());
        // An empty discount box fails the accept check: the box titled Faltan campos shows and the
        // panel stays open.
        type(5, QString());
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Faltan campos por completar"));
        click(QStringLiteral("AceptarArticuloManual"));
        QVERIFY(pos()->FraTickets->isVisible());
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Faltan campos"));
        type(5, QStringLiteral("0"));
        type(3, QStringLiteral("25"));
        // 25 in stock, minimum 10: the sale reaches it.
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El stock de este producto ha alcanzado su minimo."));
        click(QStringLiteral("AceptarArticuloManual"));
        // Selling all 25 units leaves 0 in stock.
        QCOMPARE(stock(QStringLiteral("100006")), 0.0);
        // An unknown code: the message, and the lookup stays open on every article.
        click(QStringLiteral("Command1"));
        type(1, QStringLiteral("NOEXISTE"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Articulo no encontrado"));
        // The unknown code is kept in its box and the article search form is left open.
        enter(1);
        QVERIFY(dv::formIfExists<FrmBuscarArticulo>());
        QCOMPARE(pos()->TxtArticulo[1]->text(), QStringLiteral("NOEXISTE"));
        // Changing and deleting the line move the stock by the units.
        click(QStringLiteral("CancelarArticuloManual"));
        // Command2 edits the stored line.
        click(QStringLiteral("Command2"));
        QCOMPARE(pos()->LblTitulo2->text(), QStringLiteral("MODIFICAR LINEA"));
        // Cutting 25 units to 20 returns 5 to stock.
        type(3, QStringLiteral("20"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("alcanzado su minimo"));
        click(QStringLiteral("AceptarArticuloManual"));
        QCOMPARE(stock(QStringLiteral("100006")), 5.0);
        boxes().answer(dv::MsgResult::Yes,
                       QStringLiteral("¿Deseas borrar el articulo FUNDA DE SILICONA PARA MÓVIL ?"));
        // Deleting the line returns its 20 units: 5 + 20 = 25.
        click(QStringLiteral("Command3"));
        QCOMPARE(stock(QStringLiteral("100006")), 25.0);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        // With no line left, a second delete only says there is nothing to delete.
        click(QStringLiteral("Command3"));
    }

    void keyboardOnlySale() {
        // Automatic entry: Enter on a code stores the line at once.
        state().AUTOMATIZARTICKETS = QStringLiteral("1");
        open();
        click(QStringLiteral("CmdPrincipal_0"));
        type(1, QStringLiteral("100007"));
        enter(1);
        // Stored at once, one unit at the article's price; the next line is open.
        QCOMPARE(pos()->lines().size(), 1);
        QCOMPARE(stock(QStringLiteral("100007")), 14.0);
        QVERIFY(pos()->FraTickets->isVisible());
        QCOMPARE(pos()->focusWidget(), pos()->TxtArticulo[1]);
        type(1, QStringLiteral("100007"));
        enter(1);
        // 29,04 for the two units of the same article.
        QCOMPARE(pos()->TxtFinal[7]->text(), QStringLiteral("29,04"));
        // F5 ends the entry and goes to the cash payment.
        pos()->TxtFinal[7]->setFocus();
        pos()->CmbFormaPago->setCurrentIndex(2);
        dvtest::pressKey(pos(), QStringLiteral("TxtArticulo_1"), Qt::Key_F5);
        QVERIFY(!pos()->FraTickets->isVisible());
        QCOMPARE(pos()->focusWidget(), pos()->TxtEntregado);
        QCOMPARE(pos()->CmbFormaPago->currentText(), QStringLiteral("Contado"));
        // The two image buttons together tender 30,00, giving change 30,00 − 29,04 = 0,96.
        click(QStringLiteral("Image1_1"));
        click(QStringLiteral("Image1_2"));
        QCOMPARE(pos()->TxtEntregado->text(), QStringLiteral("30,00"));
        QCOMPARE(pos()->LblCambio->text(), QStringLiteral("0,96"));
        // A typed dot becomes a comma; 20,50 − 29,04 = −8,54 is shown as negative change.
        dvtest::typeInto(pos(), QStringLiteral("TxtEntregado"), QStringLiteral("20.5"));
        QCOMPARE(pos()->TxtEntregado->text(), QStringLiteral("20,5"));
        QCOMPARE(pos()->LblCambio->text(), QStringLiteral("-8,54"));
        // Enter prints and starts the next ticket, whose empty total clears the payment.
        dvtest::pressKey(pos(), QStringLiteral("TxtEntregado"), Qt::Key_Return);
        // prints_ counts calls to the replaced print hook.
        QCOMPARE(prints_, 1);
        QCOMPARE(pos()->TxtFinal[0]->text(), yearStart(2));
        QCOMPARE(pos()->TxtEntregado->text(), QString());
        QCOMPARE(pos()->LblCambio->text(), QString());
        // After the quick payment Enter prints nothing.
        click(QStringLiteral("CancelarArticuloManual"));
        click(QStringLiteral("CmdCobrarRapido"));
        dvtest::pressKey(pos(), QStringLiteral("TxtEntregado"), Qt::Key_Return);
        QCOMPARE(prints_, 1);
    }

    void keysOfTheCounter() {
        open();
        click(QStringLiteral("CmdPrincipal_0"));
        // The totals are the program's: grey, and Tab passes them by.
        for (int i : {3, 4, 5, 7}) {
            // Indexes 3, 4, 5 and 7 are the base, VAT, discount and total boxes checked in
            // newTicketsAndClosing.
            QVERIFY(dv::isFilledByProgram(pos()->TxtFinal[i]));
            QCOMPARE(pos()->TxtFinal[i]->focusPolicy(), Qt::ClickFocus);
        }
        // Escape drops the line being typed; its boxes turn grey again.
        type(2, QStringLiteral("a medias"));
        // Escape hides the line panel without storing, marks box 2 as filled by the program again
        // and gives it a tooltip.
        dvtest::pressKey(pos(), QStringLiteral("TxtArticulo_2"), Qt::Key_Escape);
        QVERIFY(!pos()->FraTickets->isVisible());
        QVERIFY(pos()->lines().isEmpty());
        QVERIFY(dv::isFilledByProgram(pos()->TxtArticulo[2]));
        QVERIFY(!pos()->TxtArticulo[2]->toolTip().isEmpty());
        // A stored line leaves the cursor on the next line's button.
        click(QStringLiteral("Command1"));
        // Command1 makes the boxes editable for a new line.
        QVERIFY(!dv::isFilledByProgram(pos()->TxtArticulo[2]));
        type(2, QStringLiteral("Cable"));
        // Only description and price are typed, and the line is still accepted.
        type(4, QStringLiteral("3"));
        click(QStringLiteral("AceptarArticuloManual"));
        QCOMPARE(pos()->lines().size(), 1);
        QCOMPARE(pos()->focusWidget(), pos()->Command1);
        // Every column but the description shows its header and values whole.
        QTableWidget* grid = pos()->DTA_Articulos;
        for (int c = 1; c < grid->columnCount(); ++c)
            if (c != 2 && !grid->isColumnHidden(c))
                QVERIFY2(grid->columnWidth(c) >= dv::fittedColumnWidth(grid, c),
                         qPrintable(QString::number(c)));
        // A tendered amount that is no amount is told and prints nothing.
        click(QStringLiteral("CmdCobrarNormal"));
        // Text that is no amount shows the Valor no valido box on Enter and prints nothing; a
        // valid 5 then prints once.
        dvtest::typeInto(pos(), QStringLiteral("TxtEntregado"), QStringLiteral("abc"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("El importe entregado no es correcto"));
        dvtest::pressKey(pos(), QStringLiteral("TxtEntregado"), Qt::Key_Return);
        QCOMPARE(prints_, 0);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Valor no valido"));
        dvtest::typeInto(pos(), QStringLiteral("TxtEntregado"), QStringLiteral("5"));
        dvtest::pressKey(pos(), QStringLiteral("TxtEntregado"), Qt::Key_Return);
        QCOMPARE(prints_, 1);
    }

    void searchDeleteAndPurge() {
        // Tickets 101 and 102 are dated this year and 90 another year; only 101 gets a line.
        const QString year = QString::number(QDate::currentDate().year());
        auto insert = [](qint64 n, const QString& date) {
            QVERIFY(dv::sqlExec(companyDb(),
                                QStringLiteral("INSERT INTO T_TICKETS VALUES (?, ?, '10:00', 'Tarjeta')"),
                                {n, date})
                        .ok);
        };
        insert(101, year + QStringLiteral("-03-04"));
        insert(102, year + QStringLiteral("-03-05"));
        insert(90, QStringLiteral("2001-01-01"));
        // 2 units at 7,26 give ticket 101 a total of 14,52.
        QVERIFY(dv::sqlExec(
                    companyDb(),
                    QStringLiteral("INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, "
                                   "PRE_ART, DESC_ART, IVA_ART) VALUES (101, '100009', 'F', 2, 7.26, 0, 21)"))
                    .ok);
        open();
        // Opening shows ticket 102.
        QCOMPARE(pos()->TxtFinal[0]->text(), QStringLiteral("102"));
        // CmdPrincipal_2 searches by date; the day and month of ticket 101 find it.
        boxes().answerInput(QStringLiteral("04/03"), QStringLiteral("Introduce la fecha a buscar"));
        click(QStringLiteral("CmdPrincipal_2"));
        QCOMPARE(pos()->TxtFinal[0]->text(), QStringLiteral("101"));
        QCOMPARE(pos()->TxtFinal[7]->text(), QStringLiteral("14,52"));
        // A date with no ticket gives the message and keeps 102 shown.
        boxes().answerInput(QStringLiteral("31/12/1999"));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("No se ha encontrado ningun registro con esa fecha"));
        click(QStringLiteral("CmdPrincipal_2"));
        QCOMPARE(pos()->TxtFinal[0]->text(), QStringLiteral("102"));
        // CmdPrincipal_3 searches by ticket code.
        boxes().answerInput(QStringLiteral("9"), QStringLiteral("Introduce el codigo del ticket a buscar"));
        click(QStringLiteral("CmdPrincipal_3"));
        QCOMPARE(pos()->TxtFinal[0]->text(), QStringLiteral("90"));
        // Delete ticket 101: its units go back.
        click(QStringLiteral("Command5"));
        click(QStringLiteral("Command8"));
        QCOMPARE(pos()->TxtFinal[0]->text(), QStringLiteral("90"));
        boxes().answerInput(QStringLiteral("101"));
        click(QStringLiteral("CmdPrincipal_3"));
        // CmdPrincipal_5 deletes the shown ticket only after Yes; No leaves all three.
        boxes().answer(dv::MsgResult::No, QStringLiteral("Deseas borrar el registro numero 101?"));
        click(QStringLiteral("CmdPrincipal_5"));
        QCOMPARE(tickets(), 3);
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("Deseas borrar el registro numero 101?"));
        click(QStringLiteral("CmdPrincipal_5"));
        QCOMPARE(tickets(), 2);
        // The stock of 100009 goes up by the 2 units of the deleted line.
        QCOMPARE(stock(QStringLiteral("100009")), 42.0);
        // The purge of the fiscal year: 102 has no line.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Se han eliminado 1 Tickets vacios"));
        QVERIFY(runCommand(QStringLiteral("Mnu_Ticket_Vacio")));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay tickets vacios para eliminar"));
        // A second purge through Command9 finds nothing, and afterwards no ticket is shown.
        pos()->Command9_Click();
        QCOMPARE(tickets(), 1);
        QCOMPARE(pos()->TxtFinal[0]->text(), QString());
        // Nothing shown: nothing to delete.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        // With no ticket shown, delete only says there is nothing to delete.
        click(QStringLiteral("CmdPrincipal_5"));
    }
};

DV_TEST_CLASS(TestTicketWindow)
#include "tst_ticket_window.moc"
