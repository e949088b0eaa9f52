// The bar's touch window driven as a waiter does: opened by its command with
// the main toolbar hidden, family and article pages, the order grid and its
// deletions, the keypads, the vendor, the manual article, the article lookup,
// paying and closing a table with and without a ticket, a close that fails,
// and the window on a 1024 x 768 screen.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "masterdata/ArticleLookup.h"
#include "masterdata/LookupReceivers.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/RecordingPrinter.h"
#include "pos/FrmTPVBAR.h"
#include "pos/Registration.h"
#include "pos/TicketNumbering.h"
#include "pos/TouchCaption.h"
#include "shell/Commands.h"
#include "shell/FrmPadre.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::rowCount;
using dvtest::stock;

// The printer name set as the ticket printer in init and the one the recording printer scope
// captures in the paying tests, so printed tickets are seen only while both stay equal.
const QString kTicketPrinter = QStringLiteral("TICKETS Barra");

// Returns the open bar window, or a null pointer when none exists; the tests read the null result
// as proof that the window closed.
FrmTPVBAR* bar() {
    return dv::formIfExists<FrmTPVBAR>();
}
// Every button a test presses is found by its object name on the bar, so renaming a widget breaks
// the tests that press it.
void click(const QString& name) {
    dvtest::click(bar(), name);
}
// Maps each character to a keypad button suffix: a comma presses button 11, 'C' presses button 10
// and a digit its own number, so "12,7" presses _1, _2, _11 and _7.
void keys(const QString& prefix, const QString& digits) {
    for (QChar c : digits) {
        const int index = c == QLatin1Char(',') ? 11 : c == QLatin1Char('C') ? 10 : c.digitValue();
        click(prefix + QString::number(index));
    }
}
// Renders each order line as "description:units" so a whole order compares as one list; fractional
// units come out as "2.5" with a point, as the keypads test expects, while the window itself shows
// commas.
QStringList order() {
    QStringList out;
    for (const BarLine& l : bar()->lines()) out << QStringLiteral("%1:%2").arg(l.description).arg(l.units);
    return out;
}
// The article button showing that description (on the current page).
int buttonOf(const QString& description) {
    // Returns -1 when no button holds the description, which touch turns into a failed check
    // naming it.
    for (int i = 0; i < FrmTPVBAR::kArticleButtons; ++i)
        if (bar()->DescripcionesBoton[i] == description) return i;
    return -1;
}
void touch(const QString& description) {
    // Only the current article page is searched, so a test must choose the family, and the page,
    // first.
    const int i = buttonOf(description);
    QVERIFY2(i >= 0, qPrintable(description));
    click(QStringLiteral("LblBoton_%1").arg(i));
}
// Only the captions of the current family page are searched; a family on another page is reported
// as missing.
void touchFamily(const QString& name) {
    for (int i = 0; i < FrmTPVBAR::kFamilyButtons; ++i)
        if (bar()->CmdFam[i]->text() == name) {
            click(QStringLiteral("CmdFam_%1").arg(i));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no family ") + name));
}
// Opens the table keypad with menu button 0, types the digits and accepts; "C" alone clears the
// keypad and accepts an empty text, which selects the counter.
void chooseTable(const QString& digits) {
    click(QStringLiteral("CmdMenu_0"));
    keys(QStringLiteral("CmdTecladoMesa_"), digits);
    click(QStringLiteral("CmdAceptarMesa"));
}

}  // namespace

// Each test starts with the company opened and the POS commands registered in init, and cleanup
// unloads any open bar and unregisters the commands, so no window or command carries over between
// tests.
class TestBarWindow : public dvtest::CompanyTest {
    Q_OBJECT
    QTemporaryDir drawerDir_;
    // Path of the drawer file, recreated empty in init so each test starts with zero bytes in it.
    QString drawer_;

    // The TPV_BAR command exists only after registerPosCommands in init; the window must be both
    // created and shown.
    void open() {
        QVERIFY(runCommand(QStringLiteral("TPV_BAR")));
        QVERIFY(bar() && bar()->isVisible());
    }
    // A file that cannot be opened reads as an empty array, the same as a drawer never opened.
    QByteArray drawerBytes() const {
        QFile f(drawer_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        registerPosCommands();
        // Stock control is on so closing a table lowers stock; new lines are not asked for units
        // until the keypads test switches that setting to "1"; the default VAT appears as the
        // manual article's VAT.
        ProgramState& s = state();
        s.CONTROL_STOCK = QStringLiteral("1");
        s.INDICARUNIDADESTPVBAR = QStringLiteral("0");
        s.IVA_DEFAULT = 21;
        s.ImpresoraTickets = kTicketPrinter;
        s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
        s.TAMANOFUENTETICKETS = 8;
        s.NUMLINEAS_FINAL_TICKETS = 0;
        // Truncating leaves the drawer file empty at the start of every test; the failed close
        // relies on it staying empty and the paying tests on its size.
        drawer_ = drawerDir_.filePath(QStringLiteral("cajon.dev"));
        QFile f(drawer_);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        s.APERTURA_CAJON = drawer_;
        // With this sequence one drawer opening writes 5 bytes, the size the paying tests check.
        s.SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON");
    }
    void cleanup() {
        // The window is unloaded before the company closes, and the drawer path is cleared so the
        // setting does not outlive this test's file.
        if (auto* f = bar()) f->unloadForm();
        unregisterCommand(QStringLiteral("TPV_BAR"));
        unregisterCommand(QStringLiteral("Mnu_TPV"));
        unregisterCommand(QStringLiteral("Mnu_Ticket_Vacio"));
        state().APERTURA_CAJON.clear();
        DV_CLOSE_COMPANY(company_);
    }

    // The window opens on the counter with the first family's articles, the
    // first vendor and cash; the main toolbar hides while it is open.
    void opensOnTheCounterAndHidesTheToolbar() {
        // The main window is registered as the form instance so the bar can hide its toolbar on
        // opening and show it again on closing; it is destroyed only after the bar has closed.
        auto padre = std::make_unique<FrmPadre>();
        dv::formInstance<FrmPadre>() = padre.get();
        padre->show();
        open();
        QVERIFY(padre->Toolbar1->isHidden());
        // The counter is table 0 and shows as "BARRA".
        QCOMPARE(bar()->TxtDisplayMesa->text(), QStringLiteral("BARRA"));
        QCOMPARE(bar()->MesaActual, 0);
        QCOMPARE(bar()->CmdFam[0]->text(), QStringLiteral("Informática"));
        // The fifth family button of the first page is blank, so the company starts with fewer
        // than five families.
        QCOMPARE(bar()->CmdFam[4]->text(), QString());
        QVERIFY(buttonOf(QStringLiteral("Monitor 24 pulgadas Full HD IPS")) >= 0);
        QCOMPARE(bar()->FormaPago, QStringLiteral("Contado"));
        QCOMPARE(bar()->LblQuienAtiende->text(), QStringLiteral("Laura Ortega"));
        QVERIFY(bar()->TxtTotal->text().isEmpty());
        // The table keypad, the payment frame, the vendor list and the manual article frame all
        // start hidden until their menu buttons open them.
        for (QWidget* f :
             {static_cast<QWidget*>(bar()->FraMesa), static_cast<QWidget*>(bar()->FraFinalTicket),
              static_cast<QWidget*>(bar()->FraVendedor), static_cast<QWidget*>(bar()->FraArticuloManual)})
            QVERIFY(!f->isVisible());
        // Closing destroys the window, so bar() turns null, and the toolbar shows again.
        click(QStringLiteral("CmdCerrar"));
        QVERIFY(!bar());
        QVERIFY(!padre->Toolbar1->isHidden());
        padre.reset();
    }

    // Families six a page and articles 26 a page; a blank button does nothing.
    void familyAndArticlePages() {
        // Nine families are added; with the company's four that makes 13, and at six a page the
        // pages hold 6, 6 and 1, so the third page (index 2) shows only Familia 13.
        for (int i = 5; i <= 13; ++i)
            QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_Familias (NOM_FAM) VALUES (?)"),
                                {QStringLiteral("Familia %1").arg(i)})
                        .ok);
        // The codes are zero-padded to two digits (T01 to T27), and 27 articles in one family fill
        // a page of 26 with one left over for a second page.
        for (int i = 1; i <= 27; ++i)
            QVERIFY(
                dv::sqlExec(
                    companyDb(),
                    QStringLiteral("INSERT INTO T_Almacen (COD_ART, DES_ART, FAM_ART, PVP1_ART, IVA_ART) "
                                   "VALUES (?, ?, 'Familia 13', 2, 10)"),
                    {QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Tapa %1").arg(i)})
                    .ok);
        open();
        // Command7 turns to the previous family page and Command8 to the next; neither goes past
        // the first or last page.
        click(QStringLiteral("Command7"));  // no page before the first
        QCOMPARE(bar()->PaginaFamilias, 0);
        click(QStringLiteral("Command8"));
        click(QStringLiteral("Command8"));
        QCOMPARE(bar()->PaginaFamilias, 2);
        QCOMPARE(bar()->CmdFam[0]->text(), QStringLiteral("Familia 13"));
        QCOMPARE(bar()->CmdFam[1]->text(), QString());
        click(QStringLiteral("Command8"));
        QCOMPARE(bar()->PaginaFamilias, 2);
        // Turning the family page leaves the articles until a family is chosen.
        QVERIFY(buttonOf(QStringLiteral("Monitor 24 pulgadas Full HD IPS")) >= 0);
        click(QStringLiteral("CmdFam_0"));
        // The last of the 26 article buttons on the first page, index 25, holds the 26th article.
        QCOMPARE(bar()->LblBoton[25]->text(), QStringLiteral("Tapa 26"));
        click(QStringLiteral("CmdSiguiente"));
        QCOMPARE(bar()->PaginaArticulos, 1);
        QCOMPARE(bar()->LblBoton[0]->text(), QStringLiteral("Tapa 27"));
        QCOMPARE(bar()->LblBoton[1]->text(), QString());
        // A blank button on the last page stays visible with an empty caption, and pressing it
        // adds no line.
        QVERIFY(bar()->LblBoton[1]->isVisible());
        click(QStringLiteral("CmdSiguiente"));
        QCOMPARE(bar()->PaginaArticulos, 1);
        click(QStringLiteral("LblBoton_1"));  // blank
        QVERIFY(bar()->lines().isEmpty());
        click(QStringLiteral("LblBoton_0"));
        QCOMPARE(order(), QStringList{"Tapa 27:1"});
        click(QStringLiteral("CmdAnterior"));
        QCOMPARE(bar()->LblBoton[0]->text(), QStringLiteral("Tapa 1"));
        // A family of exactly 26 has one page.
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("DELETE FROM T_Almacen WHERE COD_ART = 'T27'")).ok);
        click(QStringLiteral("CmdFam_0"));
        click(QStringLiteral("CmdSiguiente"));
        QCOMPARE(bar()->PaginaArticulos, 0);
        // An article with a picture shows it, with its name beneath.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The picture is saved where the window resolves IMG_ART's relative name; T02 sits on
        // button 1 and T03 on button 2, and 'falta.png' is never created.
        QVERIFY(picture.save(dv::resolvePath(QStringLiteral("tapa.png"))));
        QVERIFY(dv::sqlExec(companyDb(),
                            QStringLiteral("UPDATE T_Almacen SET IMG_ART = 'tapa.png' WHERE COD_ART = 'T02'"))
                    .ok);
        QVERIFY(
            dv::sqlExec(companyDb(),
                        QStringLiteral("UPDATE T_Almacen SET IMG_ART = 'falta.png' WHERE COD_ART = 'T03'"))
                .ok);
        click(QStringLiteral("CmdFam_0"));
        // A readable picture replaces the text label with a picture button and a name label
        // beneath it.
        QVERIFY(bar()->ImgSel[1]->isVisible() && !bar()->LblBoton[1]->isVisible());
        QCOMPARE(bar()->LblSel[1]->text(), QStringLiteral("Tapa 2"));
        QVERIFY(bar()->LblBoton[2]->isVisible());  // its picture cannot be read: the name stays
        QCOMPARE(bar()->LblBoton[2]->text(), QStringLiteral("Tapa 3"));
        click(QStringLiteral("ImgSel_1"));
        // Deleting T27 from stock left its earlier order line in place, so the picture's article
        // joins it as a second line.
        QCOMPARE(order(), (QStringList{"Tapa 27:1", "Tapa 2:1"}));
    }

    // Touching an article twice is one line of 2 units; "Borrar Unidad" down
    // to deletion; "Borrar Linea"; the grid buttons; totals follow.
    void buildingAnOrder() {
        open();
        touchFamily(QStringLiteral("Bebidas"));
        touch(QStringLiteral("Café solo"));
        touch(QStringLiteral("Agua mineral 50 cl"));
        // A newly added line becomes the current line.
        QCOMPARE(bar()->currentLine(), 1);  // the new line is current
        // Command5 and Command6 step the current line; touching an article already in the order
        // adds a unit to its line instead of a new line.
        click(QStringLiteral("Command5"));
        touch(QStringLiteral("Café solo"));
        QCOMPARE(order(), (QStringList{"Café solo:2", "Agua mineral 50 cl:1"}));
        QCOMPARE(bar()->currentLine(), 0);  // stays on the same position
        // Two coffees at 1,10 plus one water at 0,66 give 2,86; the prices include VAT at 10%, so
        // the base is 2,86 / 1,10 = 2,60 and the VAT 0,26.
        QCOMPARE(bar()->TxtTotal->text(), QStringLiteral("2,86"));
        QCOMPARE(bar()->TxtTotalBase->text(), QStringLiteral("2,60"));
        QCOMPARE(bar()->TxttotalIva->text(), QStringLiteral("0,26"));
        QCOMPARE(bar()->DTA_Ticket->item(0, 2)->text(), QStringLiteral("1,10"));
        // Command1 takes one unit off the current line: 2 units become 1, and a line at 1 unit is
        // deleted, moving the current line back to 0.
        click(QStringLiteral("Command1"));
        QCOMPARE(order(), (QStringList{"Café solo:1", "Agua mineral 50 cl:1"}));
        click(QStringLiteral("Command6"));
        click(QStringLiteral("Command6"));
        QCOMPARE(bar()->currentLine(), 1);
        click(QStringLiteral("Command1"));
        QCOMPARE(order(), QStringList{"Café solo:1"});
        QCOMPARE(bar()->currentLine(), 0);
        // Command3 deletes the current line; with no lines left the total is blank rather than
        // 0,00.
        click(QStringLiteral("Command3"));
        QVERIFY(order().isEmpty());
        QVERIFY(bar()->TxtTotal->text().isEmpty());
        // Nothing to do on an empty table.
        for (const char* name : {"Command1", "Command3", "Command5", "Command6", "CmdModificarUnidades",
                                 "CmdModificarPrecio", "CmdMenu_2", "CmdMenu_3", "CmdMenu_5"})
            click(QString::fromLatin1(name));
        QVERIFY(!bar()->FraMesa->isVisible() && !bar()->FraFinalTicket->isVisible());
        // The order outlives the window.
        touch(QStringLiteral("Café solo"));
        bar()->unloadForm();
        open();
        QCOMPARE(order(), QStringList{"Café solo:1"});
    }

    // The table keypad: "0" to start, leading zeros, the fraction dropped,
    // empty is the counter; units and prices with a decimal comma.
    void keypads() {
        open();
        // The keypad starts at "0" and digits are appended to it, so "7" reads "07" and is
        // accepted as table 7.
        click(QStringLiteral("CmdMenu_0"));
        QVERIFY(bar()->FraMesa->isVisible());
        QCOMPARE(bar()->Label2->text(), QStringLiteral("SELECCION DE MESA"));
        QCOMPARE(bar()->TxtMesa->text(), QStringLiteral("0"));
        keys(QStringLiteral("CmdTecladoMesa_"), QStringLiteral("7"));
        QCOMPARE(bar()->TxtMesa->text(), QStringLiteral("07"));
        click(QStringLiteral("CmdAceptarMesa"));
        QVERIFY(!bar()->FraMesa->isVisible());
        QCOMPARE(bar()->MesaActual, 7);
        QCOMPARE(bar()->TxtDisplayMesa->text(), QStringLiteral("7"));
        touchFamily(QStringLiteral("Bebidas"));
        touch(QStringLiteral("Café solo"));
        // Table 7's coffee stays with table 7, so the counter shows an empty order.
        chooseTable(QStringLiteral("C"));
        QCOMPARE(bar()->TxtDisplayMesa->text(), QStringLiteral("BARRA"));
        QVERIFY(order().isEmpty());
        // "12,7" is accepted as table 12: the part after the comma is dropped.
        chooseTable(QStringLiteral("12,7"));
        QCOMPARE(bar()->MesaActual, 12);
        // A text that is no table is refused with a message; nothing changes.
        click(QStringLiteral("CmdMenu_0"));
        // 'C' clears the keypad and the comma leaves the text ",", which is no table; the message
        // is expected before the press, and the keypad stays open with table 12 still chosen.
        keys(QStringLiteral("CmdTecladoMesa_"), QStringLiteral("C,"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("El numero de mesa no es correcto."));
        click(QStringLiteral("CmdAceptarMesa"));
        QVERIFY(bar()->FraMesa->isVisible());
        QCOMPARE(bar()->MesaActual, 12);
        click(QStringLiteral("CmdCancelarMesa"));
        QVERIFY(!bar()->FraMesa->isVisible());
        chooseTable(QStringLiteral("7"));
        // Returning to table 7 brings back the order it held.
        QCOMPARE(order(), QStringList{"Café solo:1"});

        touch(QStringLiteral("Agua mineral 50 cl"));
        click(QStringLiteral("CmdModificarUnidades"));
        QCOMPARE(bar()->Label2->text(), QStringLiteral("INDIQUE UNIDADES"));
        QCOMPARE(bar()->TxtMesa->text(), QString());
        // The units keypad opens empty; "2,5" is taken as 2.5 units.
        keys(QStringLiteral("CmdTecladoMesa_"), QStringLiteral("2,5"));
        click(QStringLiteral("CmdAceptarMesa"));
        QCOMPARE(order(), (QStringList{"Café solo:1", "Agua mineral 50 cl:2.5"}));
        QCOMPARE(bar()->currentLine(), 0);
        click(QStringLiteral("Command6"));
        click(QStringLiteral("CmdModificarPrecio"));
        QCOMPARE(bar()->Label2->text(), QStringLiteral("MODIFICAR PRECIO"));
        // Price 0,8 on the water line: 1,10 for the coffee plus 2.5 × 0,80 = 2,00 gives the 3,10
        // total.
        keys(QStringLiteral("CmdTecladoMesa_"), QStringLiteral("0,8"));
        click(QStringLiteral("CmdAceptarMesa"));
        QCOMPARE(bar()->lines().at(1).price, 0.8);
        QCOMPARE(bar()->TxtTotal->text(), QStringLiteral("3,10"));
        // An empty price changes nothing and closes the keypad.
        click(QStringLiteral("CmdModificarPrecio"));
        click(QStringLiteral("CmdAceptarMesa"));
        QVERIFY(!bar()->FraMesa->isVisible());
        QCOMPARE(bar()->lines().at(1).price, 0.8);

        // Asking for the units on every new line.
        state().INDICARUNIDADESTPVBAR = QStringLiteral("1");
        touchFamily(QStringLiteral("Informática"));
        touch(QStringLiteral("Memoria USB 64 GB"));
        QVERIFY(bar()->FraMesa->isVisible());
        QCOMPARE(bar()->ModoTeclado, QStringLiteral("MODIFICAR_UNIDADES"));
        keys(QStringLiteral("CmdTecladoMesa_"), QStringLiteral("3"));
        click(QStringLiteral("CmdAceptarMesa"));
        QCOMPARE(order().last(), QStringLiteral("Memoria USB 64 GB:3"));
    }

    void vendorsAndManualArticle() {
        open();
        // The vendor list shows two staff names, the third button blank; choosing one sets
        // Vendedor and the "who serves" caption and closes the list.
        click(QStringLiteral("CmdMenu_11"));
        QVERIFY(bar()->FraVendedor->isVisible());
        QCOMPARE(bar()->CmdVendedor[1]->text(), QStringLiteral("Pablo Herrera"));
        QCOMPARE(bar()->CmdVendedor[2]->text(), QString());
        click(QStringLiteral("CmdVendedor_1"));
        QVERIFY(!bar()->FraVendedor->isVisible());
        QCOMPARE(bar()->Vendedor, QStringLiteral("Pablo Herrera"));
        QCOMPARE(bar()->LblQuienAtiende->text(), QStringLiteral("Pablo Herrera"));

        // The manual article frame opens with 1 unit, the default VAT of 21 and the focus on field
        // 1.
        click(QStringLiteral("CmdMenu_10"));
        QVERIFY(bar()->FraArticuloManual->isVisible());
        QCOMPARE(bar()->TxtArtManual[3]->text(), QStringLiteral("1"));
        QCOMPARE(bar()->TxtArtManual[4]->text(), QStringLiteral("21"));
        QCOMPARE(bar()->focusWidget(), bar()->TxtArtManual[1]);
        // Accepting without a concept shows this message and keeps the frame open.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Ponga un concepto al articulo"));
        click(QStringLiteral("AceptarArticuloManual"));
        QVERIFY(bar()->FraArticuloManual->isVisible());
        dvtest::typeInto(bar(), QStringLiteral("TxtArtManual1"), QStringLiteral("%"));
        dvtest::typeInto(bar(), QStringLiteral("TxtArtManual2"), QStringLiteral("Ración de jamón"));
        // A point typed in the price field shows as a decimal comma.
        dvtest::typeInto(bar(), QStringLiteral("TxtArtManual5"), QStringLiteral("12.5"));
        QCOMPARE(bar()->TxtArtManual[5]->text(), QStringLiteral("12,5"));
        click(QStringLiteral("AceptarArticuloManual"));
        QVERIFY(!bar()->FraArticuloManual->isVisible());
        // The concept is stored in upper case; for one unit the total equals the typed price of
        // 12,50, so no VAT is added on top of it.
        QCOMPARE(order(), QStringList{"RACIÓN DE JAMÓN:1"});
        QCOMPARE(bar()->TxtTotal->text(), QStringLiteral("12,50"));
        // Cancelling closes the frame without adding a line.
        click(QStringLiteral("CmdMenu_10"));
        click(QStringLiteral("CancelarArticuloManual"));
        QVERIFY(!bar()->FraArticuloManual->isVisible());
        QCOMPARE(order().size(), 1);
    }

    // Button names that cannot be read are said so on opening, not shown as
    // a bar without families, articles or staff; the window opens all the same.
    void unreadableButtonsAreSaid_data() {
        // Each row names the table whose reads should fail and the message expected when the
        // window opens.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("familias") << "T_Familias"
                                  << "No se pudieron leer las familias";
        QTest::newRow("articulos") << "T_Almacen"
                                   << "No se pudieron leer los articulos de la familia";
        QTest::newRow("vendedores") << "T_PERSONAL"
                                    << "No se pudieron leer los nombres de los vendedores";
    }
    void unreadableButtonsAreSaid() {
        QFETCH(QString, table);
        QFETCH(QString, message);
        // The failing read, the expected message and opening the window as the action to run are
        // all handed to dvtest::checkFailedReadIsSaid.
        dvtest::checkFailedReadIsSaid(boxes(), dvtest::db(), table, message, [this] { open(); });
    }

    // The article lookup hands its pick to the open table.
    void lookupAddsToTheTable() {
        open();
        // The hand-off goes to the open window, addressed as "TPVBAR", and lands on the chosen
        // table 3.
        chooseTable(QStringLiteral("3"));
        ArticleRow row;
        row.code = QStringLiteral("100012");
        row.description = QStringLiteral("Agua mineral 50 cl");
        row.price = 0.66;
        applyHandOff(articleHandOff(QStringLiteral("TPVBAR"), row, 10, QString()));
        // The same article handed over twice adds a unit to its line, and the line takes its VAT
        // and price from the hand-off.
        applyHandOff(articleHandOff(QStringLiteral("TPVBAR"), row, 10, QString()));
        QCOMPARE(order(), QStringList{"Agua mineral 50 cl:2"});
        QCOMPARE(bar()->lines().first().vat, 10.0);
        QCOMPARE(bar()->lines().first().price, 0.66);
    }

    // Cash with ticket: the tendered amount typed on the keypad, the change,
    // "CE"; the paid table becomes a ticket, prints and leaves the table empty.
    void payingWithTicket() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        open();
        chooseTable(QStringLiteral("5"));
        touchFamily(QStringLiteral("Bebidas"));
        touch(QStringLiteral("Café solo"));
        touch(QStringLiteral("Café solo"));
        touch(QStringLiteral("Agua mineral 50 cl"));
        // Stock of article 100011 is read before closing so the fall of 2 units for the two
        // coffees can be checked.
        const double coffee = stock(QStringLiteral("100011"));
        click(QStringLiteral("CmdMenu_3"));
        QVERIFY(bar()->FraFinalTicket->isVisible());
        // Nothing is tendered yet, so the change shows 0 - 2,86 = -2,86.
        QCOMPARE(bar()->TxtTotalCaja->text(), QStringLiteral("2,86"));
        QCOMPARE(bar()->TxtEntregadoCaja->text(), QString());
        QCOMPARE(bar()->TxtDevolverCaja->text(), QStringLiteral("-2,86"));
        QCOMPARE(bar()->LblImprimoTicket->text(), QStringLiteral("CON TICKET"));
        QCOMPARE(bar()->LblFormaPago->text(), QStringLiteral("EFECTIVO"));
        // 'C' clears the tendered amount and the change alike.
        keys(QStringLiteral("CmdTecladoCaja_"), QStringLiteral("1C"));
        QCOMPARE(bar()->TxtEntregadoCaja->text(), QString());
        QCOMPARE(bar()->TxtDevolverCaja->text(), QString());
        keys(QStringLiteral("CmdTecladoCaja_"), QStringLiteral("20"));
        // 20 - 2,86 = 17,14; appending ",5" makes 20,5 and a change of 20,50 - 2,86 = 17,64.
        QCOMPARE(bar()->TxtDevolverCaja->text(), QStringLiteral("17,14"));
        keys(QStringLiteral("CmdTecladoCaja_"), QStringLiteral(",5"));
        QCOMPARE(bar()->TxtEntregadoCaja->text(), QStringLiteral("20,5"));
        QCOMPARE(bar()->TxtDevolverCaja->text(), QStringLiteral("17,64"));
        // Switching to card and back to cash leaves the payment stored as "Contado".
        click(QStringLiteral("CmdCajaTarjeta"));
        click(QStringLiteral("CmdCajaEfectivo"));
        // Command2 closes the table: the order is written as a ticket, stock falls, the ticket
        // prints and the drawer opens.
        click(QStringLiteral("Command2"));
        QVERIFY(!bar()->FraFinalTicket->isVisible());
        QVERIFY(order().isEmpty());
        QCOMPARE(bar()->MesaActual, 5);  // the table stays chosen
        QCOMPARE(stock(QStringLiteral("100011")), coffee - 2);
        // The ticket just written is the first of the year, so its number is the year's first
        // ticket number.
        const qint64 number = firstTicketNumberOfYear(QDate::currentDate().year());
        QCOMPARE(dvtest::scalar(companyDb(),
                                QStringLiteral("SELECT FPAGO_FAC FROM T_TICKETS WHERE COD_FAC = ?"), {number})
                     .toString(),
                 QStringLiteral("Contado"));
        // One ticket line is stored for each order line: the two-coffee line and the water line.
        QCOMPARE(rowCount(QStringLiteral("T_ARTTICK")), 2);
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];
        // The printed page carries the ticket number, the amount tendered, the change and the
        // vendor chosen on opening.
        QVERIFY(page.findText(QStringLiteral("Factura Simplif. Num. : ") + QString::number(number)));
        QVERIFY(page.findText(QStringLiteral("20,50")));
        QVERIFY(page.findText(QStringLiteral("17,64")));
        QVERIFY(page.findText(QStringLiteral("Le Atendio  : Laura Ortega")));
        QCOMPARE(drawerBytes().size(), 5);  // the ticket opens the drawer
    }

    // Cash without ticket: the tendered amount is the total, nothing prints,
    // the drawer opens; a card payment is stored as "Tarjeta"; cancelling
    // keeps the order.
    void payingWithoutTicketAndByCard() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        open();
        touchFamily(QStringLiteral("Bebidas"));
        touch(QStringLiteral("Café solo"));
        click(QStringLiteral("CmdMenu_2"));
        // Without a ticket the amount tendered starts at the total, 1,10, so the change is 0,00.
        QCOMPARE(bar()->TxtEntregadoCaja->text(), QStringLiteral("1,10"));
        QCOMPARE(bar()->TxtDevolverCaja->text(), QStringLiteral("0,00"));
        QCOMPARE(bar()->LblImprimoTicket->text(), QStringLiteral("SIN TICKET"));
        // Cancelling closes the frame, clears the tendered amount and keeps the order.
        click(QStringLiteral("CmdCancelarFin"));
        QVERIFY(!bar()->FraFinalTicket->isVisible());
        QCOMPARE(bar()->TxtEntregadoCaja->text(), QString());
        QCOMPARE(order(), QStringList{"Café solo:1"});
        click(QStringLiteral("CmdMenu_2"));
        click(QStringLiteral("Command2"));
        QVERIFY(order().isEmpty());
        QCOMPARE(rowCount(QStringLiteral("T_TICKETS")), 1);
        // No ticket is printed, yet a ticket row is written and the drawer still opens with its 5
        // bytes.
        QVERIFY(printers.finishedDocuments().isEmpty());
        QCOMPARE(drawerBytes().size(), 5);

        touch(QStringLiteral("Agua mineral 50 cl"));
        // CmdMenu_5 pays by card and starts with a ticket; CmdCajaNoImprimirTicket turns the
        // ticket off before closing.
        click(QStringLiteral("CmdMenu_5"));
        QCOMPARE(bar()->LblFormaPago->text(), QStringLiteral("TARJETA"));
        QCOMPARE(bar()->LblImprimoTicket->text(), QStringLiteral("CON TICKET"));
        click(QStringLiteral("CmdCajaNoImprimirTicket"));
        click(QStringLiteral("Command2"));
        // Ordering by ticket number descending makes the scalar read the newest ticket, the card
        // one.
        QCOMPARE(dvtest::scalar(companyDb(),
                                QStringLiteral("SELECT FPAGO_FAC FROM T_TICKETS ORDER BY COD_FAC DESC"))
                     .toString(),
                 QStringLiteral("Tarjeta"));
        QVERIFY(printers.finishedDocuments().isEmpty());
    }

    // A close that fails tells the waiter and leaves the order on the table.
    void failedCloseKeepsTheOrder() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        open();
        touchFamily(QStringLiteral("Bebidas"));
        touch(QStringLiteral("Café solo"));
        // The temporary trigger aborts every insert into T_ARTTICK, so closing the table fails
        // when it writes the ticket lines.
        QVERIFY(
            dv::sqlExec(companyDb(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_ARTTICK "
                                                    "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"))
                .ok);
        click(QStringLiteral("CmdMenu_3"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se pudo cerrar la mesa"));
        click(QStringLiteral("Command2"));
        // The failure is shown with a critical icon, and the payment frame stays open so the
        // waiter can press Command2 again.
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Critical);
        QVERIFY(bar()->FraFinalTicket->isVisible());
        QCOMPARE(order(), QStringList{"Café solo:1"});
        // No ticket row remains, nothing prints and the drawer is not opened.
        QCOMPARE(rowCount(QStringLiteral("T_TICKETS")), 0);
        QVERIFY(printers.finishedDocuments().isEmpty());
        QVERIFY(drawerBytes().isEmpty());
        // With the trigger gone the same press closes the table, writing exactly one ticket.
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("DROP TRIGGER refuse")).ok);
        click(QStringLiteral("Command2"));
        QVERIFY(order().isEmpty());
        QCOMPARE(rowCount(QStringLiteral("T_TICKETS")), 1);
    }

    // On a 1024 x 768 screen the window and its frames are wholly in view and
    // every button is big enough for a finger.
    void fitsASmallScreenWithFingerSizedButtons() {
        dvtest::SmallScreenDesk desk;
        QVERIFY(desk.shown());
        open();
        // Posted layout requests are handled first so the geometry checked is the laid-out one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(dv::visibleArea(desk.area()).contains(bar()->subWindow()->geometry()));
        touchFamily(QStringLiteral("Bebidas"));
        // A line is ordered first because menu 3 opens the payment frame only when the order has
        // lines.
        touch(QStringLiteral("Café solo"));
        // Menus 0, 3, 10 and 11 open the table keypad, the payment frame, the manual article and
        // the vendor list; each visible frame must lie inside the window and is hidden after the
        // check so the next menu's frame is checked alone.
        for (int menu : {0, 3, 10, 11}) {
            click(QStringLiteral("CmdMenu_%1").arg(menu));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (QGroupBox* frame : bar()->findChildren<QGroupBox*>()) {
                if (!frame->isVisible()) continue;
                QVERIFY2(bar()->rect().contains(frame->geometry()), qPrintable(frame->objectName()));
                frame->hide();
            }
        }
        for (QPushButton* b : bar()->findChildren<QPushButton*>()) {
            // Hidden buttons and the picture buttons are skipped; every other button must be at
            // least 44 pixels each way.
            if (!b->isVisibleTo(bar()) || b->objectName().startsWith(QStringLiteral("ImgSel"))) continue;
            QVERIFY2(b->height() >= 44 && b->width() >= 44, qPrintable(b->objectName()));
        }
    }

    // A box the bar opens is answered with a finger: buttons at least 44
    // pixels high and larger text than the desk's boxes.
    void barBoxesAreFingerSized() {
        open();
        // The window is made active before the message box is raised.
        bar()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bar()->window()));
        click(QStringLiteral("CmdMenu_0"));
        keys(QStringLiteral("CmdTecladoMesa_"), QStringLiteral("C,"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("El numero de mesa no es correcto."));
        click(QStringLiteral("CmdAceptarMesa"));
        // The message raised by the bar for a wrong table is marked as a touch box.
        QVERIFY(boxes().shown().last().touch);

        const QString text = QStringLiteral("El numero de mesa no es correcto.");
        // The same message is built once as a desk box and once as a touch box, and both are shown
        // and laid out so their fonts and button sizes can be compared.
        auto desk = dv::makeMessageBox(text, dv::MsgButtons::YesNo, dv::MsgIcon::Exclamation, {}, false);
        auto touch = dv::makeMessageBox(text, dv::MsgButtons::YesNo, dv::MsgIcon::Exclamation, {}, true);
        for (QMessageBox* box : {desk.get(), touch.get()}) {
            box->show();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        QVERIFY(touch->font().pointSizeF() > desk->font().pointSizeF());
        for (QAbstractButton* b : touch->buttons()) {
            QVERIFY2(b->height() >= 44, qPrintable(b->text()));
            QVERIFY(b->font().pointSizeF() > desk->font().pointSizeF());
        }
        for (QMessageBox* box : {desk.get(), touch.get()}) box->hide();
    }

    // A family caption never shrinks below a readable size: it wraps, or
    // ends in an ellipsis.
    void familyCaptionsStayReadable_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("long word") << QStringLiteral("Consumibles") << 50;
        QTest::newRow("fits") << QStringLiteral("Bebidas") << 120;
        QTest::newRow("too long") << QStringLiteral("Consumibles informaticos y electronicos varios") << 50;
    }
    void familyCaptionsStayReadable() {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFont f = QApplication::font();
        f.setPointSize(11);
        f.setBold(true);
        // The caption must fit a button area of the given width and 52 pixels high.
        const QRect room(0, 0, width, 52);
        const TouchCaption fitted = fitTouchCaption(caption, f, room);
        // Whatever the caption, its font never falls below kReadableCaptionPoints and the wrapped
        // text never exceeds the area's height.
        QVERIFY(fitted.font.pointSize() >= kReadableCaptionPoints);
        QVERIFY(QFontMetrics(fitted.font).boundingRect(room, fitted.flags, fitted.text).height() <=
                room.height());
        const bool whole = fitted.text == caption;
        // The caption is either shown whole or cut to end in an ellipsis character.
        QVERIFY(whole || fitted.text.endsWith(QChar(0x2026)));
        // A caption that fits the width in the starting font keeps that font unchanged.
        if (QFontMetrics(f).horizontalAdvance(caption) <= width) QCOMPARE(fitted.font, f);
    }
};

DV_TEST_CLASS(TestBarWindow)
#include "tst_bar_window.moc"
