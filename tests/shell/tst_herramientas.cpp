/*
 * Tests the free SQL query window against an open demo company, driving it as a user would. init
 * opens the company through the fixture and adds four articles, which gives known row counts. Each
 * test shows the window, types into TxtConsulta, clicks CmdAceptar and checks the message box and
 * the article count. Message boxes are answered in advance through the fixture's scripted boxes.
 * cleanup unloads any window a test left open and checks that no box went unanswered before it
 * drops the fixture.
 */
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/FrmConsultaSQL.h"
#include "shell/Herramientas.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// Inserts one article with the given code, the description "Artículo " followed by the code, and
// the given VAT. The VAT is a QVariant so that 10.5 is stored as a real and 16 as a whole number.
void addArticle(const QString& code, const QVariant& vat) {
    QVERIFY(dv::sqlExec(companyDb(), "INSERT INTO T_Almacen (COD_ART, DES_ART, IVA_ART) VALUES (?, ?, ?)",
                        {code, QStringLiteral("Artículo ") + code, vat})
                .ok);
}

}  // namespace

class TestHerramientas : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The update row expects exactly 3 modified rows because three articles are added here at
        // 16 %. The counts in freeStatement_data start from 16 articles: the demo catalogue plus
        // these four.
        DV_OPEN_COMPANY(fx_);
        // The demo catalogue holds 21 % and 10 % articles; three old 16 %
        // ones and a 10,5 % one join them.
        addArticle("900001", 16);
        addArticle("900002", 16);
        addArticle("900003", 16);
        addArticle("900004", 10.5);
    }
    void cleanup() {
        // Unloads the window before the box check, so that closing it cannot leave a scripted box
        // pending.
        if (auto* w = dv::formIfExists<FrmConsultaSQL>()) w->unloadForm();
        DV_VERIFY_NO_UNEXPECTED(&fx_->boxes());
        fx_.reset();
    }

    void sqlWindowControls() {
        auto* w = dv::form<FrmConsultaSQL>();
        w->showForm();
        QCOMPARE(w->objectName(), QStringLiteral("FrmConsultaSQL"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta SQL"));
        for (const char* name : {"Label1", "Label2", "TxtConsulta", "CmdAceptar", "CmdCerrar"}) {
            QWidget* c = dvtest::find(w, name);
            // Each control must sit inside Frame1, because frameStaysCentred moves only that
            // frame.
            QVERIFY2(c && w->Frame1->isAncestorOf(c), name);
        }
        QCOMPARE(w->Label1->text(), QStringLiteral(" Escriba aqui la consula en SQL"));
    }

    void freeStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("articlesAfter");
        // The update changes the stock of the three 16 % articles and leaves the count at 16.
        QTest::newRow("update") << "UPDATE T_Almacen SET STK_ART = 0 WHERE IVA_ART = 16"
                                << "Consulta realizada: 3 filas modificadas." << int(dv::MsgIcon::Information)
                                << 16;
        // The delete removes the four added codes that start with 9, so 16 - 4 = 12 articles
        // remain. The trailing semicolon is accepted as a single statement.
        QTest::newRow("delete") << "DELETE FROM T_Almacen WHERE COD_ART LIKE '9%';"
                                << "Consulta realizada: 4 filas modificadas." << int(dv::MsgIcon::Information)
                                << 12;
        // A select reports how many rows it returned and removes nothing.
        QTest::newRow("select") << "SELECT * FROM T_Almacen WHERE IVA_ART = 21"
                                << "La consulta ha devuelto 10 filas." << int(dv::MsgIcon::Information) << 16;
        // The database's own error text is shown with a critical icon.
        QTest::newRow("error") << "DELETE FROM T_NoExiste"
                               << "no such table" << int(dv::MsgIcon::Critical) << 16;
        // Two statements are refused as a whole: the article count stays at 16, and freeStatement
        // checks that T_Clientes still has rows.
        QTest::newRow("two statements")
            << "DELETE FROM T_Almacen; DELETE FROM T_Clientes"
            << "La consulta no se ha podido realizar." << int(dv::MsgIcon::Critical) << 16;
        // Input that is only whitespace counts as empty and gets an exclamation box, without
        // reaching the database.
        QTest::newRow("empty") << "   "
                               << "Escriba la consulta SQL" << int(dv::MsgIcon::Exclamation) << 16;
    }
    // The user's statement runs as typed; the window says what it did or the
    // database's error.
    void freeStatement() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(int, articlesAfter);
        auto* w = dv::form<FrmConsultaSQL>();
        w->showForm();
        dvtest::typeInto(w, "TxtConsulta", sql);
        // The answer is queued before the click. pending() at 0 afterwards shows that the expected
        // box was actually raised.
        fx_->boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        // Only the last shown box is checked, so the icon tells success (Information), a database
        // error (Critical) and empty input (Exclamation) apart.
        QCOMPARE(int(fx_->boxes().shown().last().icon), icon);
        QCOMPARE(dvtest::scalar(companyDb(), "SELECT COUNT(*) FROM T_Almacen").toInt(), articlesAfter);
        QVERIFY(dvtest::scalar(companyDb(), "SELECT COUNT(*) FROM T_Clientes").toInt() > 0);
    }

    void closeButtonCloses() {
        auto* b = dv::form<FrmConsultaSQL>();
        b->showForm();
        QCOMPARE(b->focusWidget(), b->findChild<QWidget*>(QStringLiteral("TxtConsulta")));  // typed first
        dvtest::click(b, "CmdCerrar");
        QVERIFY(!dv::formIfExists<FrmConsultaSQL>());
    }

    // The frame stays in the horizontal middle of a resized window.
    void frameStaysCentred() {
        auto* w = dv::form<FrmConsultaSQL>();
        w->showForm();
        for (int width : {900, 1400}) {
            w->resize(width, 600);
            // Flushes the resize event and activates the layout, so that Frame1's geometry
            // reflects the new width before it is read.
            QCoreApplication::sendPostedEvents();
            w->layout()->activate();
            const int centre = w->Frame1->geometry().center().x();
            // Allows 2 pixels for rounding. At width 900 the frame centre must lie between 448 and
            // 452.
            QVERIFY2(qAbs(centre - width / 2) <= 2, qPrintable(QString::number(centre)));
        }
    }

private:
    std::unique_ptr<dvtest::CompanyScope> fx_;
};

DV_TEST_CLASS(TestHerramientas)
#include "tst_herramientas.moc"
