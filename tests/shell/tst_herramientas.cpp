#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/FrmCambioMasivoIVA.h"
#include "shell/FrmConsultaSQL.h"
#include "shell/Herramientas.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// Articles by code with their VAT, as the tests compare them.
QMap<QString, double> vatByArticle() {
    QMap<QString, double> m;
    for (const auto& r : dv::sqlRows(companyDb(), "SELECT COD_ART, IVA_ART FROM T_Almacen"))
        m.insert(r.value(0).toString(), r.value(1).toDouble());
    return m;
}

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
        DV_OPEN_COMPANY(fx_);
        // The demo catalogue holds 21 % and 10 % articles; three old 16 %
        // ones and a 10,5 % one join them.
        addArticle("900001", 16);
        addArticle("900002", 16);
        addArticle("900003", 16);
        addArticle("900004", 10.5);
    }
    void cleanup() {
        if (auto* w = dv::formIfExists<FrmCambioMasivoIVA>()) w->unloadForm();
        if (auto* w = dv::formIfExists<FrmConsultaSQL>()) w->unloadForm();
        DV_VERIFY_NO_UNEXPECTED(&fx_->boxes());
        fx_.reset();
    }

    void vatWindowControls() {
        auto* w = dv::form<FrmCambioMasivoIVA>();
        w->showForm();
        QCOMPARE(w->objectName(), QStringLiteral("FrmCambioMasivoIVA"));
        QCOMPARE(dvtest::find<QFrame>(w, "Frame1"), w->Frame1);
        for (const char* name :
             {"Label2", "Label4", "TxtIVAActual", "TxtIVANuevo", "CmdAceptar", "CmdCerrar"}) {
            QWidget* c = dvtest::find(w, name);
            QVERIFY2(c && w->Frame1->isAncestorOf(c), name);
        }
        QCOMPARE(w->Label2->text(), QStringLiteral("CAMBIO DE IVA"));
        QCOMPARE(w->CmdAceptar->toolTip(), QStringLiteral("Realizar Consulta"));
    }

    void vatChange_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<double>("newRate");
        QTest::addColumn<QString>("message");
        QTest::newRow("16 to 21") << "16"
                                  << "21" << QStringList{"900001", "900002", "900003"} << 21.0
                                  << "Proceso concluido: se ha cambiado el IVA de 3 artículos.";
        QTest::newRow("decimal comma") << "10,5"
                                       << "10" << QStringList{"900004"} << 10.0
                                       << "Proceso concluido: se ha cambiado el IVA de 1 artículo.";
        QTest::newRow("typed point becomes comma")
            << "10.5"
            << "5" << QStringList{"900004"} << 5.0
            << "Proceso concluido: se ha cambiado el IVA de 1 artículo.";
        QTest::newRow("blanks around") << " 16 "
                                       << " 4 " << QStringList{"900001", "900002", "900003"} << 4.0
                                       << "Proceso concluido: se ha cambiado el IVA de 3 artículos.";
        QTest::newRow("no article has it")
            << "7"
            << "21" << QStringList{} << 0.0 << "Proceso concluido: se ha cambiado el IVA de 0 artículos.";
    }
    // Only the articles of the current rate change, and the message says how
    // many did.
    void vatChange() {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QStringList, changed);
        QFETCH(double, newRate);
        QFETCH(QString, message);
        const auto before = vatByArticle();
        auto* w = dv::form<FrmCambioMasivoIVA>();
        w->showForm();
        dvtest::typeInto(w, "TxtIVAActual", current);
        dvtest::typeInto(w, "TxtIVANuevo", next);
        fx_->boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        QCOMPARE(fx_->boxes().shown().last().icon, dv::MsgIcon::Information);
        const auto after = vatByArticle();
        QCOMPARE(after.size(), before.size());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const double expected = changed.contains(it.key()) ? newRate : it.value();
            QVERIFY2(dv::sameAmount(after.value(it.key()), expected), qPrintable(it.key()));
        }
        QVERIFY(dv::formIfExists<FrmCambioMasivoIVA>());
    }

    void vatBadInputChangesNothing_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty current") << ""
                                       << "21";
        QTest::newRow("empty new") << "16"
                                   << "";
        QTest::newRow("word") << "dieciseis"
                              << "21";
        QTest::newRow("percent sign") << "16%"
                                      << "21";
        QTest::newRow("negative") << "16"
                                  << "-21";
        QTest::newRow("over 100") << "16"
                                  << "210";
        QTest::newRow("injection") << "16"
                                   << "21; DELETE FROM T_Almacen";
    }
    void vatBadInputChangesNothing() {
        QFETCH(QString, current);
        QFETCH(QString, next);
        const auto before = vatByArticle();
        auto* w = dv::form<FrmCambioMasivoIVA>();
        w->showForm();
        dvtest::typeInto(w, "TxtIVAActual", current);
        dvtest::typeInto(w, "TxtIVANuevo", next);
        fx_->boxes().answer(
            dv::MsgResult::Ok,
            "Los datos introducidos son incorrectos, vuelva a introducir los datos correctamente.");
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        const auto& shown = fx_->boxes().shown().last();
        QCOMPARE(shown.title, QStringLiteral("Error en datos"));
        QCOMPARE(shown.icon, dv::MsgIcon::Exclamation);
        QCOMPARE(vatByArticle(), before);
        QCOMPARE(w->TxtIVAActual->text(), current);  // the typed texts stay
    }

    // A failing statement is reported as such, never as "Proceso concluido".
    void vatDatabaseErrorIsReported() {
        QVERIFY(dv::sqlExec(companyDb(), "ALTER TABLE T_Almacen RENAME TO T_Almacen_Viejo").ok);
        auto* w = dv::form<FrmCambioMasivoIVA>();
        w->showForm();
        dvtest::typeInto(w, "TxtIVAActual", "16");
        dvtest::typeInto(w, "TxtIVANuevo", "21");
        fx_->boxes().answer(dv::MsgResult::Ok, "No se ha podido cambiar el IVA");
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        QCOMPARE(fx_->boxes().shown().last().icon, dv::MsgIcon::Critical);
        QVERIFY(!fx_->boxes().messageTexts().join("|").contains("Proceso concluido"));
    }

    void parseVatRate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("rate");
        QTest::newRow("21") << "21" << true << 21.0;
        QTest::newRow("10,5") << "10,5" << true << 10.5;
        QTest::newRow("0") << "0" << true << 0.0;
        QTest::newRow("100") << "100" << true << 100.0;
        QTest::newRow("100,01") << "100,01" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("-1") << "-1" << false << 0.0;
    }
    void parseVatRate() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, rate);
        const auto r = dunvar::parseVatRate(text);
        QCOMPARE(r.has_value(), ok);
        if (ok) QCOMPARE(*r, rate);
    }

    void sqlWindowControls() {
        auto* w = dv::form<FrmConsultaSQL>();
        w->showForm();
        QCOMPARE(w->objectName(), QStringLiteral("FrmConsultaSQL"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta SQL"));
        for (const char* name : {"Label1", "Label2", "TxtConsulta", "CmdAceptar", "CmdCerrar"}) {
            QWidget* c = dvtest::find(w, name);
            QVERIFY2(c && w->Frame1->isAncestorOf(c), name);
        }
        QCOMPARE(w->Label1->text(), QStringLiteral(" Escriba aqui la consula en SQL"));
    }

    void freeStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("articlesAfter");
        QTest::newRow("update") << "UPDATE T_Almacen SET STK_ART = 0 WHERE IVA_ART = 16"
                                << "Consulta realizada: 3 filas modificadas." << int(dv::MsgIcon::Information)
                                << 16;
        QTest::newRow("delete") << "DELETE FROM T_Almacen WHERE COD_ART LIKE '9%';"
                                << "Consulta realizada: 4 filas modificadas." << int(dv::MsgIcon::Information)
                                << 12;
        QTest::newRow("select") << "SELECT * FROM T_Almacen WHERE IVA_ART = 21"
                                << "La consulta ha devuelto 10 filas." << int(dv::MsgIcon::Information) << 16;
        QTest::newRow("error") << "DELETE FROM T_NoExiste"
                               << "no such table" << int(dv::MsgIcon::Critical) << 16;
        QTest::newRow("two statements")
            << "DELETE FROM T_Almacen; DELETE FROM T_Clientes"
            << "La consulta no se ha podido realizar." << int(dv::MsgIcon::Critical) << 16;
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
        fx_->boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        QCOMPARE(int(fx_->boxes().shown().last().icon), icon);
        QCOMPARE(dvtest::scalar(companyDb(), "SELECT COUNT(*) FROM T_Almacen").toInt(), articlesAfter);
        QVERIFY(dvtest::scalar(companyDb(), "SELECT COUNT(*) FROM T_Clientes").toInt() > 0);
    }

    void closeButtonsClose() {
        auto* a = dv::form<FrmCambioMasivoIVA>();
        a->showForm();
        dvtest::click(a, "CmdCerrar");
        QVERIFY(!dv::formIfExists<FrmCambioMasivoIVA>());
        auto* b = dv::form<FrmConsultaSQL>();
        b->showForm();
        dvtest::click(b, "CmdCerrar");
        QVERIFY(!dv::formIfExists<FrmConsultaSQL>());
    }

    // The frame stays in the horizontal middle of a resized window.
    void frameStaysCentred() {
        auto* w = dv::form<FrmConsultaSQL>();
        w->showForm();
        for (int width : {900, 1400}) {
            w->resize(width, 600);
            QCoreApplication::sendPostedEvents();
            w->layout()->activate();
            const int centre = w->Frame1->geometry().center().x();
            QVERIFY2(qAbs(centre - width / 2) <= 2, qPrintable(QString::number(centre)));
        }
    }

private:
    std::unique_ptr<dvtest::CompanyScope> fx_;
};

DV_TEST_CLASS(TestHerramientas)
#include "tst_herramientas.moc"
