/*
 * Drives the serial-number register form FrmNSerie, opened both from the Mnu_NSerie menu command
 * and through openForLine for a document line, and checks what it lists, which boxes and buttons
 * it enables and what it writes to T_NSerie. Units are inserted straight into the table by
 * addUnit. Message and input boxes are answered in advance through boxes(), and each slot then
 * reads the last box shown. initTestCase registers the serial and conversion commands once so
 * runCommand can open the form; cleanup unloads the form before closing the company.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "SalesFixtures.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmNSerie.h"
#include "salesdocs/SerialAndConversionRegistration.h"
#include "salesdocs/SerialNumbers.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

// A unit of the register; a sold one has its sale date, document and line.
qint64 addUnit(const QString& code, const QString& description, const QString& entered,
               const QString& purchase = QString(), const QVariant& soldOn = QVariant(),
               const QVariant& document = QVariant(), const QVariant& line = QVariant()) {
    // Every unit gets article reference 100001. The sale date goes to FBAJA_NS, the document to
    // CPER_NS and the line to IDPER_NS; an unsold unit leaves all three null.
    const auto r =
        dv::sqlExec(db(),
                    QStringLiteral("INSERT INTO T_NSerie (COD_NS, REF_NS, DESC_NS, FBAJA_NS, CPER_NS, "
                                   "IDPER_NS, FALTA_NS, NFACT_COMP) VALUES (?, '100001', ?, ?, ?, ?, ?, ?)"),
                    {code, description, soldOn, document, line, entered, purchase});
    // A failed insert is reported as a test failure carrying the driver's error text.
    if (!r.ok)
        QTest::qFail(qPrintable(QStringLiteral("The unit was not stored: ") + r.error), __FILE__, __LINE__);
    return r.lastInsertId.toLongLong();
}

// Null when the form is not loaded, which lets cleanup skip unloading.
FrmNSerie* reg() {
    return dv::formIfExists<FrmNSerie>();
}

// Reads COD_NS from every record of the form's data control, in the order it holds them; the form
// must be open.
QStringList listedCodes() {
    QStringList out;
    dv::DataControl* d = reg()->dataControl();
    const int col = d->columnIndex(QStringLiteral("COD_NS"));
    for (int r = 0; r < d->recordCount(); ++r) out << d->valueAt(r, col).toString();
    return out;
}

// Text of one box of the form's TxtCliente array; the form must be open.
QString boxText(int index) {
    return reg()->TxtCliente[index]->text();
}

}  // namespace

class TestSerialRegister : public dvtest::CompanyTest {
    Q_OBJECT

    // Three units: two in stock, one sold on line 9 of invoice 20250003.
    void threeUnits() {
        // Dates are ISO text; the form shows them as dd/MM/yyyy.
        addUnit(QStringLiteral("SN-A1"), QStringLiteral("PORTATIL 15"), QStringLiteral("2025-02-03"),
                QStringLiteral("FC-11"));
        addUnit(QStringLiteral("SN-B2"), QStringLiteral("MONITOR 24"), QStringLiteral("2025-03-10"),
                QStringLiteral("FC-12"), QStringLiteral("2025-04-01"), 20250003, 9);
        addUnit(QStringLiteral("SN-C3"), QStringLiteral("PORTATIL 14"), QStringLiteral("2025-03-11"),
                QStringLiteral("FC-12"));
    }

private slots:
    // Registered once for the whole class, so runCommand can find "Mnu_NSerie" in every slot.
    void initTestCase() { registerSerialAndConversionCommands(); }
    void init() { DV_OPEN_COMPANY(company_); }
    void cleanup() {
        // The form is unloaded before the company closes, so each slot starts without it.
        if (auto* w = reg()) w->unloadForm();
        DV_CLOSE_COMPANY(company_);
    }

    void menuListsUnsoldUnitsWithTheLastCurrent() {
        threeUnits();
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        QVERIFY(reg() && reg()->isVisible());
        QCOMPARE(reg()->caption(), QStringLiteral("Area de Numeros de Serie"));
        // The menu lists only unsold units, so SN-B2 is left out, and the last of them becomes
        // current.
        QCOMPARE(listedCodes(), (QStringList{QStringLiteral("SN-A1"), QStringLiteral("SN-C3")}));
        QCOMPARE(reg()->dataControl()->currentRow(), 1);
        QCOMPARE(boxText(0), QStringLiteral("SN-C3"));
        // Box 2 shows the entry date of the current unit, 2025-03-11, as 11/03/2025.
        QCOMPARE(boxText(2), QStringLiteral("11/03/2025"));
        // Opened from the menu there is no document line, so the assign button is hidden.
        QVERIFY(reg()->CmdAsignar->isHidden());
        // Boxes 1 to 7 are locked while browsing; 0 and 8 stay open.
        QVERIFY(reg()->TxtCliente[1]->isReadOnly());
        QVERIFY(reg()->TxtCliente[7]->isReadOnly());
        QVERIFY(!reg()->TxtCliente[0]->isReadOnly());
        QVERIFY(!reg()->TxtCliente[8]->isReadOnly());
        QVERIFY(!reg()->commandButton(2)->isEnabled());
        QVERIFY(!reg()->Command1->isEnabled());
    }

    void emptyRegisterHasNothingToDelete() {
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        QCOMPARE(reg()->dataControl()->recordCount(), 0);
        // Answers are queued before the click that shows the box; here the delete button with no
        // units shows an error box.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        dvtest::click(reg(), QStringLiteral("CmdCliente_4"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en Borrado"));
    }

    void invoiceLineOpensTheSerialSearch() {
        threeUnits();
        // "%" answers the search prompt that openForLine shows.
        boxes().answerInput(QStringLiteral("%"), QStringLiteral("PORTATIL 15 PULGADAS"));
        // The arguments are the sale date, the document number, the line and the article text
        // shown in the prompt.
        dv::form<FrmNSerie>()->openForLine(QDate(2025, 5, 6), 20250007, 41,
                                           QStringLiteral("PORTATIL 15 PULGADAS"));
        const auto& shown = boxes().shown().last();
        QVERIFY(shown.isInput);
        QCOMPARE(shown.title, QStringLiteral("Busqueda de Numeros de Serie"));
        QCOMPARE(shown.defaultText, QStringLiteral("%"));
        QVERIFY(shown.caretAfterDefault);  // what the user types goes after the "%"
        QCOMPARE(shown.text,
                 QStringLiteral("Introduce el Numero de Serie a buscar, (Poner % si es un comodin)"
                                "\r\n\r\n Articulo Seleccionado: \r\n\r\nPORTATIL 15 PULGADAS"));
        // Enter alone lists every unit, sold or not.
        QCOMPARE(listedCodes(),
                 (QStringList{QStringLiteral("SN-A1"), QStringLiteral("SN-B2"), QStringLiteral("SN-C3")}));
        // Opened for a line, the form shows the assign button.
        QVERIFY(reg()->CmdAsignar->isVisible());
    }

    void assignmentWritesDateDocumentAndLine() {
        threeUnits();
        // The pattern "SN-C%" leaves only SN-C3 in the list, so the assignment goes to it.
        boxes().answerInput(QStringLiteral("SN-C%"));
        dv::form<FrmNSerie>()->openForLine(QDate(2025, 5, 6), 20250007, 41, QStringLiteral("PORTATIL"));
        QCOMPARE(listedCodes(), QStringList{QStringLiteral("SN-C3")});
        dvtest::click(reg(), QStringLiteral("CmdAsignar"));
        const auto row = dvtest::rows(db(), QStringLiteral("SELECT FBAJA_NS, CPER_NS, IDPER_NS FROM T_NSerie "
                                                           "WHERE COD_NS = 'SN-C3'"));
        // The sale date is stored as ISO text, with the document and the line next to it.
        QCOMPARE(row.first().value(0).toString(), QStringLiteral("2025-05-06"));
        QCOMPARE(row.first().value(1).toLongLong(), qint64(20250007));
        QCOMPARE(row.first().value(2).toLongLong(), qint64(41));
        // The boxes show the sale at once; the unit is found by the line's query.
        QCOMPARE(boxText(5), QStringLiteral("06/05/2025"));
        QCOMPARE(boxText(4), QStringLiteral("20250007"));
        const BoundQuery q = lineSerialsQuery(20250007, 41);
        QCOMPARE(dvtest::rows(db(), q.sql, q.params).size(), 1);
    }

    void assigningASoldUnitAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no keeps the earlier sale") << false;
        QTest::newRow("yes moves the unit") << true;
    }
    void assigningASoldUnitAsksFirst() {
        QFETCH(bool, yes);
        threeUnits();
        boxes().answerInput(QStringLiteral("SN-B2"));
        dv::form<FrmNSerie>()->openForLine(QDate(2025, 6, 1), 20250010, 55, QStringLiteral("MONITOR"));
        boxes().answer(
            yes ? dv::MsgResult::Yes : dv::MsgResult::No,
            QStringLiteral("El numero de serie elegido ya esta asignado, ¿Desea continuar de todos "
                           "modos?"));
        dvtest::click(reg(), QStringLiteral("CmdAsignar"));
        // The same box is the last one shown whichever answer was given.
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Numero de Serie Asignado"));
        const qint64 document =
            scalar(QStringLiteral("SELECT CPER_NS FROM T_NSerie WHERE COD_NS = 'SN-B2'")).toLongLong();
        const qint64 line =
            scalar(QStringLiteral("SELECT IDPER_NS FROM T_NSerie WHERE COD_NS = 'SN-B2'")).toLongLong();
        QCOMPARE(document, yes ? qint64(20250010) : qint64(20250003));
        QCOMPARE(line, yes ? qint64(55) : qint64(9));
    }

    void twoUnitsOnOneLine() {
        threeUnits();
        boxes().answerInput(QStringLiteral("%"));
        dv::form<FrmNSerie>()->openForLine(QDate(2025, 6, 2), 20250011, 60, QStringLiteral("PORTATIL"));
        reg()->dataControl()->moveTo(0);
        dvtest::click(reg(), QStringLiteral("CmdAsignar"));
        reg()->dataControl()->moveTo(2);
        dvtest::click(reg(), QStringLiteral("CmdAsignar"));
        const BoundQuery q = lineSerialsQuery(20250011, 60);
        QCOMPARE(dvtest::rows(db(), q.sql, q.params).size(), 2);
    }

    void menuOpeningNeverAssigns() {
        threeUnits();
        boxes().answerInput(QStringLiteral("%"));
        dv::form<FrmNSerie>()->openForLine(QDate(2025, 6, 2), 20250011, 60, QStringLiteral("PORTATIL"));
        QVERIFY(reg()->CmdAsignar->isVisible());
        // Brought forward from the menu, the register forgets the line.
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        QVERIFY(reg()->CmdAsignar->isHidden());
        QVERIFY(!reg()->canAssign());
        QCOMPARE(reg()->CodFactura, qint64(0));
        QCOMPARE(reg()->ID_Articulo, qint64(0));
        QVERIFY(reg()->Articulo_Seleccionado.isEmpty());
        // Neither the button handler called directly nor Return in the grid may assign once the
        // line is cleared.
        reg()->CmdAsignar_Click();
        QTest::keyClick(reg()->grid(), Qt::Key_Return);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_NSerie WHERE CPER_NS = 20250011")), 0);
    }

    void saveStoresUpperCaseAndRepeatsThePurchase() {
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        FrmNSerie* w = reg();
        // CmdCliente_0 starts a new row: buttons 0 and 3 turn off, 2 and 5 turn on.
        dvtest::click(w, QStringLiteral("CmdCliente_0"));
        QVERIFY(w->isEditing());
        QVERIFY(w->Command1->isEnabled());
        QCOMPARE(QList<bool>({w->commandButton(0)->isEnabled(), w->commandButton(3)->isEnabled(),
                              w->commandButton(2)->isEnabled(), w->commandButton(5)->isEnabled()}),
                 (QList<bool>{false, false, true, true}));
        dvtest::typeInto(w, QStringLiteral("TxtCliente_0"), QStringLiteral("sn-x9"));
        dvtest::typeInto(w, QStringLiteral("TxtCliente_8"), QStringLiteral("100002"));
        dvtest::typeInto(w, QStringLiteral("TxtCliente_1"), QString::fromUtf8("monitor pequeño"));
        dvtest::typeInto(w, QStringLiteral("TxtCliente_7"), QStringLiteral("fc-77"));
        // Command1 fills box 2 with today's date as the entry date.
        dvtest::click(w, QStringLiteral("Command1"));
        QCOMPARE(boxText(2), dv::formatDate(QDate::currentDate()));
        dvtest::click(w, QStringLiteral("CmdCliente_2"));
        QVERIFY(!w->isEditing());
        const auto row =
            dvtest::rows(db(), QStringLiteral("SELECT COD_NS, DESC_NS, NFACT_COMP, FALTA_NS, FBAJA_NS "
                                              "FROM T_NSerie"));
        QCOMPARE(row.size(), 1);
        // Serial number and description are stored in upper case; the purchase invoice in box 7 is
        // stored as typed, and no sale date is set.
        QCOMPARE(row.first().value(0).toString(), QStringLiteral("SN-X9"));
        QCOMPARE(row.first().value(1).toString(), QString::fromUtf8("MONITOR PEQUEÑO"));
        QCOMPARE(row.first().value(2).toString(), QStringLiteral("fc-77"));
        QCOMPARE(row.first().value(3).toString(), dv::isoDate(QDate::currentDate()));
        QVERIFY(row.first().value(4).isNull());
        // The next new row repeats the purchase invoice and entry date; the
        // repeat button brings back the article.
        dvtest::click(w, QStringLiteral("CmdCliente_0"));
        QCOMPARE(boxText(7), QStringLiteral("fc-77"));
        QCOMPARE(boxText(2), dv::formatDate(QDate::currentDate()));
        QVERIFY(boxText(1).isEmpty());
        // Command2 brings back the last description and article code.
        dvtest::click(w, QStringLiteral("Command2"));
        QCOMPARE(boxText(1), QString::fromUtf8("MONITOR PEQUEÑO"));
        QCOMPARE(boxText(8), QStringLiteral("100002"));
        // CmdCliente_5 drops the unsaved second row, so the table still holds one unit.
        dvtest::click(w, QStringLiteral("CmdCliente_5"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_NSerie")), 1);
    }

    void articleComesFromTheLookup() {
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        FrmNSerie* w = reg();
        // The lookup button is off while browsing.
        QVERIFY(!w->CmdBuscarArticulo->isEnabled());
        dvtest::click(w, QStringLiteral("CmdCliente_0"));
        dvtest::typeInto(w, QStringLiteral("TxtCliente_0"), QStringLiteral("SN-77"));
        // Return in the serial box moves on to the article box 8.
        QTest::keyClick(w->TxtCliente[0], Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->TxtCliente[8]);
        dvtest::typeText(w->TxtCliente[8], QStringLiteral("100002"));
        // Return in box 8 opens the article lookup, marked as called from this form and filtered
        // on the typed reference, which matches one article.
        QTest::keyClick(w->TxtCliente[8], Qt::Key_Return);
        FrmBuscarArticulo* lookup = dv::formIfExists<FrmBuscarArticulo>();
        QVERIFY(lookup && lookup->isVisible());
        QCOMPARE(FrmBuscarArticulo::Llamado, QStringLiteral("FRMNSERIE"));
        QCOMPARE(lookup->TxtBuscarRef->text(), QStringLiteral("100002"));
        QCOMPARE(lookup->ADO_Articulos->recordCount(), 1);
        // Choosing the article fills box 8 and the description and moves focus to the save button.
        lookup->DTA_Articulos_DblClick();
        QCOMPARE(boxText(8), QStringLiteral("100002"));
        QCOMPARE(boxText(1), QStringLiteral("Monitor 24 pulgadas Full HD IPS"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->commandButton(2)));
        dvtest::typeInto(w, QStringLiteral("TxtCliente_2"), QStringLiteral("02/03/2026"));
        dvtest::click(w, QStringLiteral("CmdCliente_2"));
        // The description taken from the article is stored in upper case.
        QCOMPARE(scalar(QStringLiteral("SELECT DESC_NS FROM T_NSerie WHERE COD_NS = 'SN-77'")).toString(),
                 QStringLiteral("MONITOR 24 PULGADAS FULL HD IPS"));
        // The button opens the whole list.
        dvtest::click(w, QStringLiteral("CmdCliente_1"));
        // The lookup button opens the lookup with no reference filter.
        dvtest::click(w, QStringLiteral("CmdBuscarArticulo"));
        QVERIFY(dv::formIfExists<FrmBuscarArticulo>());
        QVERIFY(dv::formIfExists<FrmBuscarArticulo>()->TxtBuscarRef->text().isEmpty());
        // Unloaded here because cleanup unloads only the register.
        dv::formIfExists<FrmBuscarArticulo>()->unloadForm();
    }

    void saveRefusesMissingOrWrongData_data() {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("message");
        // One message covers a missing serial number, a missing entry date or a missing
        // description.
        const QString missing = QStringLiteral(
            "Debes introducir el numero de serie, la fecha de alta y la descripcion del articulo");
        QTest::newRow("no serial number") << ""
                                          << "01/02/2025" << missing;
        QTest::newRow("no entry date") << "S1"
                                       << "" << missing;
        // An entry date that is filled in but cannot be read as a date has its own message.
        QTest::newRow("entry date not a date") << "S1"
                                               << "31/02/2025"
                                               << "La fecha de alta no es correcta";
    }
    void saveRefusesMissingOrWrongData() {
        QFETCH(QString, serial);
        QFETCH(QString, entered);
        QFETCH(QString, message);
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        FrmNSerie* w = reg();
        dvtest::click(w, QStringLiteral("CmdCliente_0"));
        w->TxtCliente[0]->setText(serial);
        w->TxtCliente[1]->setText(QStringLiteral("ARTICULO"));
        w->TxtCliente[2]->setText(entered);
        boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, QStringLiteral("CmdCliente_2"));
        // After the error the form stays in editing mode and nothing is stored.
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en entrada de datos"));
        QVERIFY(w->isEditing());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_NSerie")), 0);
    }

    void searches_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // The button number chooses the field to search. The serial search with button 3 matches
        // the whole text only, so "SN-B" finds nothing unless "%" is added.
        QTest::newRow("serial whole") << 3 << "SN-B2" << QStringList{"SN-B2"};
        QTest::newRow("serial part without wildcard") << 3 << "SN-B" << QStringList{};
        // Searches cover sold units as well: SN-B2 is found although the menu list leaves it out.
        QTest::newRow("purchase invoice") << 10 << "FC-12" << QStringList{"SN-B2", "SN-C3"};
        QTest::newRow("sales document") << 7 << "20250003" << QStringList{"SN-B2"};
        // Only SN-B2 has a sales document, so "2025%" finds just that unit.
        QTest::newRow("sales document pattern") << 7 << "2025%" << QStringList{"SN-B2"};
        // The entry-date search matches the shown dd/MM/yyyy date, so "03/2025" finds the March
        // entries.
        QTest::newRow("entry date month") << 9 << "03/2025" << QStringList{"SN-B2", "SN-C3"};
        QTest::newRow("description inside") << 8 << "PORTATIL" << QStringList{"SN-A1", "SN-C3"};
        // A quote in the text gives an empty list, not a failed search.
        QTest::newRow("quote in the text") << 8 << "O'B" << QStringList{};
    }
    void searches() {
        QFETCH(int, button);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        threeUnits();
        QVERIFY(runCommand(QStringLiteral("Mnu_NSerie")));
        boxes().answerInput(typed);
        reg()->CmdCliente_Click(button);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Busqueda de Numeros de Serie"));
        QCOMPARE(listedCodes(), found);
        // An empty answer leaves the list as it is.
        boxes().cancelInput();
        reg()->CmdCliente_Click(button);
        QCOMPARE(listedCodes(), found);
    }
};

DV_TEST_CLASS(TestSerialRegister)
#include "tst_serials.moc"
