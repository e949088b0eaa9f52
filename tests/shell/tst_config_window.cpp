/*
 * Exercises the general configuration window, FrmCfgImp, against a company that the fixture opens
 * before each test and closes after it. Tests open the window, fill or read its controls, then
 * accept, cancel or close it, and compare the company's configuration file and the program state
 * with what should result. Many checks rely on the 43-line file layout, where line n is
 * configKeys()[n-1] followed by its value, so the 1-based line numbers used throughout follow that
 * order. Expected message boxes are queued with their answers beforehand, and cleanup fails any
 * test that showed one it did not queue.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/ExternalProgram.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/Commands.h"
#include "shell/ConfigFile.h"
#include "shell/ConfigurationCommands.h"
#include "shell/FrmCfgImp.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// Resolves the path from the state on every call, so a test that changes CFG_FILE is followed by
// later calls.
QString cfgPath() {
    return dv::resolvePath(state().CFG_FILE);
}

// Gets the single window instance and shows it; it lives until unloadForm, which cleanup calls if
// a test left it open.
FrmCfgImp* openWindow() {
    FrmCfgImp* w = dv::form<FrmCfgImp>();
    w->showForm();
    return w;
}

// What a file written from an untouched window of a company without a file
// holds, line by line.
const char* const kEmptyWindowFile[43] = {"LOGOTIPO=",
                                          "ANCHO_LOGO=0",
                                          "ALTO_LOGO=0",
                                          "FORMATO=",
                                          "ANCHO_FOR=0",
                                          "ALTO_FOR=0",
                                          "PIE_PAGINAF1=",
                                          "PIE_PAGINAF2=",
                                          "PIE_PAGINAP1=",
                                          "PIE_PAGINAP2=",
                                          "PIE_PAGINAT1=",
                                          "PIE_PAGINAT2=",
                                          "IMP_COLOR=TRUE",
                                          "NOM_EMP=",
                                          "ACT_EMP=",
                                          "CIF_EMP=",
                                          "DIR_EMP=",
                                          "POB_EMP=",
                                          "TEL_EMP=",
                                          "CONTROL_GARANTIA=0",
                                          "IMP_CODBARRAS=0",
                                          "LEYPD=",
                                          "PRINTERDEFAULT=",
                                          "PRINTERDEFAULTTICKETS=",
                                          "FTP_USER=",
                                          "FTP_PASSWORD=",
                                          "IVA_DEFAULT=21",
                                          "CODIGO_CAJON=",
                                          "TPVTACTIL_INICIO=0",
                                          "LINEAS_AL_FINAL_TICKETS=0",
                                          "USAR_IMPRESORA_TICKETS_FACTURAS=0",
                                          "SECUENCIA APERTURA CAJON=",
                                          "CONTROL_STOCK= 0",
                                          "PARCHEAR_PUERTO=0",
                                          "PRECIOS_IVAINCLUIDO_EN_TICKETS=0",
                                          "IMPRESORA_PDF=",
                                          "LOGO_EN_TICKETS=",
                                          "ANCHO_LOGO_EN_TICKETS=0",
                                          "ALTO_LOGO_EN_TICKETS=0",
                                          "FUENTE_USADA_TICKETS=Arial",
                                          "TAMANO_FUENTE_TICKETS=10",
                                          "AUTOMATIZAR_TICKETS=0",
                                          "INDICAR_UNIDADES_TPVBAR=0"};

// A value for every line that differs from the design-time state of its
// control; line 13 is fixed. Check boxes get "1" (and line 34 stays "0", so
// that no port batch file is started).
QStringList sampleValues() {
    // Each of the 43 values starts as a distinct text, then the lines whose controls need numbers
    // or check states are overridden.
    QStringList v;
    for (int line = 1; line <= 43; ++line) v << QStringLiteral("Valor %1").arg(line);
    for (int line : {2, 3, 5, 6, 27, 30, 38, 39, 41}) v[line - 1] = QString::number(line + 1);
    // These lines belong to check boxes; "1" ticks each of them.
    for (int line : {20, 21, 29, 31, 35, 42, 43}) v[line - 1] = QStringLiteral("1");
    v[13 - 1] = QStringLiteral("TRUE");
    v[33 - 1] = QStringLiteral("1");  // after the key's own blank
    v[34 - 1] = QStringLiteral("0");
    // Accented letters and the euro sign check that characters outside ASCII survive the write and
    // the load.
    v[14 - 1] = QStringLiteral("Bar Peña €");
    v[26 - 1] = QStringLiteral("s3cr3to");
    // The drawer sequence takes one of the items the combo lists.
    v[32 - 1] = QStringLiteral("EPSON TM-T70");
    v[40 - 1] = QStringLiteral("Courier New");
    return v;
}

}  // namespace

class TestConfigWindow : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with a newly opened company, so file and state changes do not carry over
    // between tests.
    void init() { DV_OPEN_COMPANY(fx_); }
    void cleanup() {
        // A window left open by a failing test is unloaded first; the fixture is then checked for
        // unqueued message boxes and reset last, so the company closes after the window.
        if (auto* w = dv::formIfExists<FrmCfgImp>()) w->unloadForm();
        DV_VERIFY_NO_UNEXPECTED(&fx_->boxes());
        fx_.reset();
    }

    void fitsTheMainWindowOfASmallScreenAndEnterMovesOn() {
        dvtest::SmallScreenDesk desk;
        QVERIFY(desk.shown());
        QMdiArea* area = desk.area();
        FrmCfgImp* w = dv::form<FrmCfgImp>();
        w->showAndActivate();
        // Flushes pending layout requests so that geometries are final before they are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(dv::visibleArea(area).contains(w->subWindow()->geometry()));
        // No label or box squeezed below what it needs, none over another.
        QList<QWidget*> shown;
        // Only visible labels, line edits, check boxes and plain text edits are measured; any
        // other widget is skipped.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || !(qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) ||
                                     qobject_cast<QCheckBox*>(c) || qobject_cast<QPlainTextEdit*>(c)))
                continue;
            // A line edit whose parent is a combo box is the combo's own editor and is sized by
            // it, so it is left out.
            if (qobject_cast<QLineEdit*>(c) && qobject_cast<QComboBox*>(c->parentWidget())) continue;
            QVERIFY2(c->height() >= c->minimumSizeHint().height(), qPrintable(c->objectName()));
            // Width is checked only for labels and check boxes, whose text must show in full; text
            // boxes may be narrower than their hint. The failure message adds the text to the
            // name.
            if (!qobject_cast<QLineEdit*>(c) && !qobject_cast<QPlainTextEdit*>(c))
                QVERIFY2(c->width() >= c->sizeHint().width(),
                         qPrintable(c->objectName() + c->property("text").toString()));
            shown << c;
        }
        // Each pair of measured widgets is compared in window coordinates, mapped from each
        // widget's origin, so children of different containers can be compared.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) {
                const QRect a(shown[i]->mapTo(w, QPoint(0, 0)), shown[i]->size());
                const QRect b(shown[j]->mapTo(w, QPoint(0, 0)), shown[j]->size());
                QVERIFY2(!a.intersects(b), qPrintable(shown[i]->property("text").toString() + " / " +
                                                      shown[j]->property("text").toString()));
            }
        // The legal text box must show at least four lines of text.
        QVERIFY(w->legalTextBox()->height() >= 4 * w->legalTextBox()->fontMetrics().lineSpacing());

        // Enter goes from box to box in screen order.
        w->box(0)->setFocus();
        // Return in box 0 moves to box 1; from box 5 it goes to the first company data box and
        // from box 16 to the guarantee check box, following screen order rather than index order.
        QTest::keyClick(w->box(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->box(1)));
        QTest::keyClick(w->box(5), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->TxtDatoEmp[0]));
        QTest::keyClick(w->box(16), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ChkGarantia));
        w->unloadForm();
    }

    void controlsAreNamedAsDesigned() {
        FrmCfgImp* w = openWindow();
        QCOMPARE(w->objectName(), QStringLiteral("FrmCfgImp"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Configuracion General"));
        // The 25 setting boxes and six company data boxes carry indexed names; box 12 is the
        // multi-line legal text.
        for (int i = 0; i < 25; ++i)
            QVERIFY2(dvtest::find(w, QStringLiteral("TxtCfgImp_%1").arg(i)), qPrintable(QString::number(i)));
        for (int i = 0; i < 6; ++i)
            QVERIFY(dvtest::find<QLineEdit>(w, QStringLiteral("TxtDatoEmp_%1").arg(i)));
        QVERIFY(dvtest::find<QPlainTextEdit>(w, "TxtCfgImp_12"));
        for (const char* name : {"ChkGarantia", "ChkControlStock", "ChkCodigoBarras", "ChkInicioTactil",
                                 "ChkUsarImpresoraTicketsFacturas", "ChkParchearPuerto", "ChkPrecioIVA",
                                 "ChkTicketsAuto", "ChkIndicarUnidadesTPVBAR"})
            QVERIFY2(dvtest::find<QCheckBox>(w, name), name);
        auto* drawer = dvtest::find<QComboBox>(w, "CmbAperturaCajon");
        QVERIFY(drawer);
        QStringList models;
        for (int i = 0; i < drawer->count(); ++i) models << drawer->itemText(i);
        // The drawer combo lists exactly these five models, in this order.
        QCOMPARE(models, QStringList({"BIXOLON SRP275", "BIXOLON SRP350", "EPSON", "EPSON GENERICO",
                                      "EPSON TM-T70"}));
        QVERIFY(dvtest::find(w, "CmbFuenteTickets"));
        QVERIFY(dvtest::find(w, "LbLTitulo"));
        QCOMPARE(dvtest::find(w, "CmdAceptar")->toolTip(), QStringLiteral("Aceptar los cambios"));
        QCOMPARE(dvtest::find(w, "CmdCancelar")->toolTip(), QStringLiteral("Cerrar esta ventana"));
        QCOMPARE(dvtest::find(w, "TxtCfgImp_24")->toolTip(), QStringLiteral("Recomendado es 10"));
    }

    // No file: the window opens at its design state, and accepting writes the
    // whole file with the defaults.
    void missingFileOpensEmptyAndAcceptWritesWholeFile() {
        // Removing the file must succeed, which shows the fixture's company starts with one.
        QVERIFY(QFile::remove(cfgPath()));
        FrmCfgImp* w = openWindow();
        // valueOf reads any control kind, so it serves for line edits, combos and the text box
        // alike.
        for (int i = 0; i < 25; ++i) QVERIFY(FrmCfgImp::valueOf(w->TxtCfgImp[i]).isEmpty());
        for (auto* d : w->TxtDatoEmp) QVERIFY(d->text().isEmpty());
        QCOMPARE(w->CmbFuenteTickets->currentText(), QStringLiteral("Arial"));
        QVERIFY(w->CmbAperturaCajon->currentText().isEmpty());
        QVERIFY(!w->ChkControlStock->isChecked());

        dvtest::click(w, "CmdAceptar");
        QByteArray expected;
        // Each line is written inside double quotes and ended by CR LF, including the last one.
        for (const char* line : kEmptyWindowFile) expected += QByteArray("\"") + line + "\"\r\n";
        QCOMPARE(dvtest::fileBytes(cfgPath()), expected);
        QVERIFY(!dv::formIfExists<FrmCfgImp>());  // accepted windows close
        // After accept, the state holds the defaults read back from the new file: VAT 21, font
        // size 10 in Arial, and the stock value " 0", blank included.
        QCOMPARE(state().IVA_DEFAULT, 21);
        QCOMPARE(state().TAMANOFUENTETICKETS, 10);
        QCOMPARE(state().FUENTETICKETS, QStringLiteral("Arial"));
        QCOMPARE(state().CONTROL_STOCK, QStringLiteral(" 0"));
    }

    // Every value written by the window comes back into its control, and the
    // state takes them at once.
    void roundTripKeepsEveryValue() {
        QVERIFY(QFile::remove(cfgPath()));
        const QStringList values = sampleValues();
        FrmCfgImp* w = openWindow();
        // lineControl returns null for file lines without a control of their own; those lines are
        // skipped.
        for (int line = 1; line <= 43; ++line) {
            QWidget* c = w->lineControl(line);
            if (!c) continue;
            const QString v = values[line - 1];
            if (auto* ch = qobject_cast<QCheckBox*>(c)) {
                // Clicking only when the current state differs leaves each box in the wanted
                // state, whatever it started in.
                if ((v == QLatin1String("1")) != ch->isChecked()) ch->click();
            } else {
                dvtest::typeInto(w, c->objectName(), v);
            }
        }
        dvtest::click(w, "CmdAceptar");
        QVERIFY(!dv::formIfExists<FrmCfgImp>());

        auto lines = dv::readTextLines(cfgPath());
        QVERIFY(lines);
        QCOMPARE(lines->size(), 43);
        for (int i = 0; i < 43; ++i) QCOMPARE(lines->at(i), dv::quoted(configKeys()[i] + values[i]));

        QCOMPARE(state().Empresa, QStringLiteral("Bar Peña €"));
        QCOMPARE(state().FTP_PASSWORD, QStringLiteral("s3cr3to"));
        QCOMPARE(state().SECUENCIA_APERTURA_CAJON, QStringLiteral("EPSON TM-T70"));
        QCOMPARE(state().IVA_DEFAULT, 28);
        QCOMPARE(state().TAMANOFUENTETICKETS, 42);
        QCOMPARE(state().INDICARUNIDADESTPVBAR, QStringLiteral("1"));  // the load read to the end
        QVERIFY(state().stockControlOn());

        // Reopening loads the written file, so each control must show exactly the value set
        // before.
        w = openWindow();
        for (int line = 1; line <= 43; ++line) {
            QWidget* c = w->lineControl(line);
            if (!c) continue;
            QCOMPARE(FrmCfgImp::valueOf(c), values[line - 1]);
        }
        QVERIFY(w->ChkControlStock->isChecked());
    }

    void cancelAndCloseBoxWriteNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("CmdCancelar") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxWriteNothing() {
        QFETCH(bool, closeBox);
        // The file bytes and the company name are taken before the window opens, so both can be
        // compared afterwards.
        const QByteArray before = dvtest::fileBytes(cfgPath());
        const QString empresa = state().Empresa;
        FrmCfgImp* w = openWindow();
        QCOMPARE(w->TxtDatoEmp[0]->text(), empresa);
        dvtest::typeInto(w, "TxtDatoEmp_0", "Otra Empresa");
        dvtest::typeInto(w, "TxtCfgImp_17", "4");
        // Each row ends the window a different way; both must drop the typed changes.
        if (closeBox)
            w->close();
        else
            dvtest::click(w, "CmdCancelar");
        QVERIFY(!dv::formIfExists<FrmCfgImp>());
        QCOMPARE(dvtest::fileBytes(cfgPath()), before);
        QCOMPARE(state().Empresa, empresa);
    }

    // Accepting loads the file into the state, which also brings the fiscal
    // year back to the calendar year.
    void acceptReloadsState() {
        // An older fiscal year is set so that its reset by the accept can be seen.
        state().AnoActual = QStringLiteral("T_2001");
        FrmCfgImp* w = openWindow();
        dvtest::typeInto(w, "TxtDatoEmp_0", "Ferretería Núñez");
        dvtest::typeInto(w, "TxtCfgImp_18", "COM2");
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(state().Empresa, QStringLiteral("Ferretería Núñez"));
        QCOMPARE(state().APERTURA_CAJON, QStringLiteral("COM2"));
        // The fiscal year becomes T_ followed by the calendar year of the test run.
        QCOMPARE(state().AnoActual, QStringLiteral("T_%1").arg(QDate::currentDate().year()));
    }

    // Line breaks typed into the legal text become blanks: the file keeps 43
    // lines and every later setting its place.
    void legalTextStaysOnOneLine() {
        FrmCfgImp* w = openWindow();
        dvtest::typeInto(w, "TxtCfgImp_12", "Primera linea");
        // Two Returns put two line breaks between the parts, yet the expected text has a single
        // blank there.
        QTest::keyClick(w->legalTextBox(), Qt::Key_Return);
        QTest::keyClick(w->legalTextBox(), Qt::Key_Return);
        dvtest::typeText(w->legalTextBox(), "segunda");
        QVERIFY(w->legalTextBox()->toPlainText().contains(QLatin1Char('\n')));
        w->ChkIndicarUnidadesTPVBAR->setChecked(true);
        dvtest::click(w, "CmdAceptar");
        auto lines = dv::readTextLines(cfgPath());
        QCOMPARE(lines->size(), 43);
        QCOMPARE(lines->at(21), QStringLiteral("\"LEYPD=Primera linea segunda\""));
        QCOMPARE(state().LeyPD, QStringLiteral("Primera linea segunda"));
        QCOMPARE(state().INDICARUNIDADESTPVBAR, QStringLiteral("1"));
    }

    // Number boxes are trimmed, and an empty font size is written as the
    // recommended 10, so the next load reaches the last lines.
    void numberBoxesTrimmedAndFontSizeNeverEmpty_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("written");
        // Each row names the box, the typed text, the 1-based file line it goes to and the value
        // expected there: a blank-only height becomes 0, an empty VAT 21 and an empty font size
        // 10.
        QTest::newRow("blanks around a width") << "TxtCfgImp_1"
                                               << "  12 " << 2 << "12";
        QTest::newRow("only blanks in a height") << "TxtCfgImp_23"
                                                 << "   " << 39 << "0";
        QTest::newRow("empty font size") << "TxtCfgImp_24"
                                         << "" << 41 << "10";
        QTest::newRow("blank font size") << "TxtCfgImp_24"
                                         << " " << 41 << "10";
        QTest::newRow("font size with blanks") << "TxtCfgImp_24"
                                               << " 9 " << 41 << "9";
        QTest::newRow("empty VAT") << "TxtCfgImp_17"
                                   << "" << 27 << "21";
        QTest::newRow("empty ticket lines") << "TxtCfgImp_19"
                                            << "" << 30 << "0";
    }
    void numberBoxesTrimmedAndFontSizeNeverEmpty() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, line);
        QFETCH(QString, written);
        FrmCfgImp* w = openWindow();
        dvtest::typeInto(w, box, typed);
        w->ChkTicketsAuto->setChecked(true);
        dvtest::click(w, "CmdAceptar");
        auto lines = dv::readTextLines(cfgPath());
        QCOMPARE(lines->at(line - 1), dv::quoted(configKeys()[line - 1] + written));
        QCOMPARE(state().AUTOMATIZARTICKETS, QStringLiteral("1"));
    }

    // A number box that holds no whole number is refused: the file and the
    // state stay, the window stays open with the text.
    void notANumberIsRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Each row gives a box, a text that is not a whole number for it and the field name the
        // message must quote; the 40000 row shows that a run of digits can still be refused for
        // the font size.
        QTest::newRow("VAT word") << "TxtCfgImp_17"
                                  << "veintiuno"
                                  << "IVA por defecto";
        QTest::newRow("font size too big") << "TxtCfgImp_24"
                                           << "40000"
                                           << "Tamaño de la fuente de tickets";
        QTest::newRow("width with unit") << "TxtCfgImp_1"
                                         << "30 mm"
                                         << "Ancho del logotipo";
    }
    void notANumberIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        const QByteArray before = dvtest::fileBytes(cfgPath());
        FrmCfgImp* w = openWindow();
        dvtest::typeInto(w, "TxtDatoEmp_0", "Cambiada");
        dvtest::typeInto(w, box, typed);
        // The expected message is queued with its answer before the click; zero pending afterwards
        // shows it was shown and consumed.
        fx_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("\"%1\" debe ser un número entero").arg(name));
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        // The refusal uses the exclamation icon.
        QCOMPARE(fx_->boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        QCOMPARE(dvtest::fileBytes(cfgPath()), before);
        QVERIFY(dv::formIfExists<FrmCfgImp>());
        // The box keeps what was typed, trimmed of outer blanks.
        QCOMPARE(FrmCfgImp::valueOf(dvtest::find(w, box)), typed.trimmed());
        // The company name typed in another box is not taken either, so the whole accept is
        // refused, not just the one field.
        QVERIFY(state().Empresa != QLatin1String("Cambiada"));
    }

    // A file that cannot be written is reported, the state is not reloaded
    // and the window stays open.
    void writeFailureIsReported() {
        // A relative path inside a directory that does not exist makes the write fail.
        state().CFG_FILE = QStringLiteral("no-existe/1.CFG");
        FrmCfgImp* w = openWindow();
        dvtest::typeInto(w, "TxtDatoEmp_0", "Cambiada");
        // The failure message is queued; a missing or different message would leave it pending.
        fx_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se ha podido guardar la configuración"));
        dvtest::click(w, "CmdAceptar");
        QCOMPARE(fx_->boxes().pending(), 0);
        QVERIFY(dv::formIfExists<FrmCfgImp>());
        QVERIFY(state().Empresa != QLatin1String("Cambiada"));
    }

    // A disk that fills up while the file is written: the failure names the
    // cause and the company keeps its old configuration file, whole.
    void fullDiskKeepsTheOldConfiguration() {
        // The old file is read in full first, so its bytes can be compared after the failed write.
        const QString cfg = dv::resolvePath(state().CFG_FILE);
        QFile before(cfg);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        before.close();
        FrmCfgImp* w = openWindow();
        dvtest::typeInto(w, "TxtDatoEmp_0", "Cambiada");
        fx_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("No queda espacio en el disco"));
        // Writes are capped 40 bytes below the old file's size; for example, a 1000-byte file
        // allows only 960 bytes, so the new file cannot be written whole.
        dv::setWriteLimitForTesting(old.size() - 40);
        dvtest::click(w, "CmdAceptar");
        // The limit is lifted at once, before any check that could end the test, so no later write
        // is capped.
        dv::setWriteLimitForTesting(-1);
        QCOMPARE(fx_->boxes().pending(), 0);
        // The full-disk message is the only one shown; no other box appears.
        QVERIFY(fx_->boxes().unexpected().isEmpty());
        QFile after(cfg);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), old);
        QVERIFY(state().Empresa != QLatin1String("Cambiada"));
    }

    // Ticking "Parchear Puerto Impresora" starts the port batch file when the
    // accepted file is loaded.
    void portPatchStartsBatchFileOnAccept() {
        QStringList started;
        // The launcher is replaced by a recorder that reports success without running anything;
        // setting it to an empty function afterwards restores the normal one.
        dv::setProgramLauncher([&](const QString& path, const QStringList&) {
            started << path;
            return true;
        });
        // The batch file is created at the resolved path that the window is expected to start.
        QVERIFY(dvtest::writeFile(dv::resolvePath(QStringLiteral("Gorniv.bat")), "true\n"));
        FrmCfgImp* w = openWindow();
        w->ChkParchearPuerto->setChecked(true);
        dvtest::click(w, "CmdAceptar");
        dv::setProgramLauncher({});
        // Exactly one start, of the batch file, whose name is matched case-insensitively at the
        // end of the path.
        QCOMPARE(started.size(), 1);
        QVERIFY(started[0].endsWith(QStringLiteral("/Gorniv.bat"), Qt::CaseInsensitive));
        QCOMPARE(dv::readTextLines(cfgPath())->at(33), QStringLiteral("\"PARCHEAR_PUERTO=1\""));
    }

    void passwordIsNeverShown() {
        QStringList values = sampleValues();
        values[34 - 1] = QStringLiteral("0");
        // The file is written directly, without the window, so the load alone fills the password
        // box.
        QVERIFY(writeConfig(cfgPath(), values));
        FrmCfgImp* w = openWindow();
        auto* pw = dvtest::find<QLineEdit>(w, "TxtCfgImp_16");
        QCOMPARE(pw->echoMode(), QLineEdit::Password);
        QCOMPARE(pw->text(), QStringLiteral("s3cr3to"));
        // The text holds the password while the displayed text hides it.
        QVERIFY(!pw->displayText().contains(QStringLiteral("s3cr3to")));
    }

    // The window fills its boxes line by line and stops at a line that does
    // not fit its control, leaving the rest at the design state.
    void loadStopsAtALineThatDoesNotFit_data() {
        QTest::addColumn<QString>("guarantee");
        QTest::addColumn<bool>("filledAfter");
        QTest::newRow("ticked") << "1" << true;
        QTest::newRow("greyed") << "2" << true;
        QTest::newRow("fraction") << "1,7" << true;
        QTest::newRow("three") << "3" << false;
        QTest::newRow("word") << "si" << false;
    }
    void loadStopsAtALineThatDoesNotFit() {
        QFETCH(QString, guarantee);
        QFETCH(bool, filledAfter);
        QStringList values = sampleValues();
        values[20 - 1] = guarantee;
        QVERIFY(writeConfig(cfgPath(), values));
        FrmCfgImp* w = openWindow();
        QCOMPARE(w->TxtDatoEmp[5]->text(), values[19 - 1]);  // before the line: filled
        QCOMPARE(w->box(13)->text(), filledAfter ? values[23 - 1] : QString());
        QCOMPARE(w->ChkControlStock->isChecked(), filledAfter);
        QCOMPARE(w->CmbFuenteTickets->currentText(), filledAfter ? values[40 - 1] : QStringLiteral("Arial"));
        // The guarantee box is ticked only when loading went on and the value begins with 1, so
        // 1,7 ticks it and 2 does not.
        QCOMPARE(w->ChkGarantia->isChecked(), filledAfter && guarantee.startsWith(QLatin1Char('1')));
    }

    void focusedBoxTurnsLightCyan() {
        FrmCfgImp* w = openWindow();
        // Focus changes take effect only in an active window, hence the wait.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* b = w->box(0);
        b->setFocus();
        // A focused setting box gets a light cyan base, which returns to white when focus leaves.
        QCOMPARE(b->palette().color(QPalette::Base), QColor(226, 254, 254));
        w->TxtDatoEmp[0]->setFocus();
        QCOMPARE(b->palette().color(QPalette::Base), QColor(Qt::white));
        // Company data boxes do not take the cyan colour on focus.
        QVERIFY(w->TxtDatoEmp[0]->palette().color(QPalette::Base) != QColor(226, 254, 254));
    }

    void menuCommandsOpenTheWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Configuracion General") << "ConfigurarImpresiones"
                                               << "FrmCfgImp";
        QTest::newRow("Consulta SQL") << "MnuConsultaSQL"
                                      << "FrmConsultaSQL";
    }
    void menuCommandsOpenTheWindows() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        // Registers the configuration commands so that both names can be looked up and run.
        registerConfigurationCommands();
        QVERIFY(hasCommand(command));
        QVERIFY(runCommand(command));
        dv::Form* shown = nullptr;
        // The opened window is found among the top-level widgets by object name and visibility,
        // then unloaded so it does not stay open.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == window && t->isVisible()) shown = qobject_cast<dv::Form*>(t);
        QVERIFY(shown);
        shown->unloadForm();
    }

private:
    // Owns the company fixture from init to cleanup; it also holds the queued and shown message
    // boxes.
    std::unique_ptr<dvtest::CompanyScope> fx_;
};

DV_TEST_CLASS(TestConfigWindow)
#include "tst_config_window.moc"
