/*
 * Tests the bulk VAT window, which sets IVA_ART to a new rate for the articles whose rate equals a
 * typed current rate, and parseVatRate, which validates a typed rate. init opens a company into
 * fx_ and adds four articles with known rates; cleanup unloads the window, checks that no
 * unexpected box appeared and drops the scope. The tests compare vatByArticle snapshots taken
 * before and after the click to prove exactly which articles changed.
 */
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "masterdata/ArticleRegistration.h"
#include "masterdata/ArticleVat.h"
#include "masterdata/FrmCambioMasivoIVA.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// Articles by code with their VAT, as the tests compare them.
QMap<QString, double> vatByArticle() {
    // Keyed by COD_ART, so comparing two maps also catches an article added or lost, not only a
    // changed rate.
    QMap<QString, double> m;
    for (const auto& r : dvtest::rows(companyDb(), "SELECT COD_ART, IVA_ART FROM T_Almacen"))
        m.insert(r.value(0).toString(), r.value(1).toDouble());
    return m;
}

}  // namespace

class TestVatChange : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // DV_OPEN_COMPANY fills fx_ with the scope whose recorded boxes cleanup checks before
        // resetting it.
        DV_OPEN_COMPANY(fx_);
        // The demo catalogue holds 21 % and 10 % articles; three old 16 %
        // ones and a 10,5 % one join them.
        QVERIFY(
            dvtest::exec(QStringLiteral("INSERT INTO T_Almacen (COD_ART, DES_ART, IVA_ART) VALUES "
                                        "('900001', 'Viejo 1', 16), ('900002', 'Viejo 2', 16), "
                                        "('900003', 'Viejo 3', 16), ('900004', 'Reducido', 10.5)")));
    }
    void cleanup() {
        // formIfExists returns null when no window is open, as the menu test relies on, so a test
        // that never opened the window or already closed it passes through; the box check runs
        // before reset, while the scope still holds what was shown.
        if (auto* w = dv::formIfExists<FrmCambioMasivoIVA>()) w->unloadForm();
        DV_VERIFY_NO_UNEXPECTED(&fx_->boxes());
        fx_.reset();
    }

    // All six named controls must sit inside Frame1, and the Frame1 found by name must be the same
    // widget the form exposes as a member.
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

    // Each row gives the typed texts, the articles expected to change, their new rate and the
    // completion message. "10,5" and "10.5" both select the 10,5 % article, blanks are trimmed,
    // and the message switches between "1 artículo" and the plural, including "0 artículos" when
    // no article matches.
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
        // Each article outside the changed list must keep its earlier rate; sameAmount compares
        // the doubles read back as amounts rather than with exact equality.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const double expected = changed.contains(it.key()) ? newRate : it.value();
            QVERIFY2(dv::sameAmount(after.value(it.key()), expected), qPrintable(it.key()));
        }
        // The window stays open after a successful change.
        QVERIFY(dv::formIfExists<FrmCambioMasivoIVA>());
    }

    // Each row must be refused before any update: an empty text, a word, a percent sign, a
    // negative rate, one above 100, or a statement appended to the number.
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
    // A refusal shows an Exclamation box titled "Error en datos", changes no rate and keeps the
    // typed current rate in its box for correction.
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
        // Renaming T_Almacen makes the rate update fail in the company database; the window must
        // answer with a Critical box.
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

    // The bounds are inclusive: 0 and 100 parse, while 100,01, -1 and empty text do not.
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
        // An optional comes back; has_value() says whether the text was a valid rate, and the
        // value is compared only then.
        const auto r = dunvar::parseVatRate(text);
        QCOMPARE(r.has_value(), ok);
        if (ok) QCOMPARE(*r, rate);
    }

    // The "Cambio de IVA" menu command opens the window; its close button
    // closes it.
    void menuCommandOpensAndCloseCloses() {
        // Registration is what makes MenuCambiarIVA known to runCommand here; after CmdCerrar,
        // formIfExists must find no window.
        registerArticleCommands();
        QVERIFY(runCommand(QStringLiteral("MenuCambiarIVA")));
        auto* w = dv::formIfExists<FrmCambioMasivoIVA>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->focusWidget(), w->TxtIVAActual);  // the user types the current rate first
        dvtest::click(w, "CmdCerrar");
        QVERIFY(!dv::formIfExists<FrmCambioMasivoIVA>());
    }

private:
    // Owns the company scope from init to cleanup, where reset closes it before the next test's
    // init opens another.
    std::unique_ptr<dvtest::CompanyScope> fx_;
};

DV_TEST_CLASS(TestVatChange)
#include "tst_vat_change.moc"
