/*
 * Tests the company register window by driving it as a user would, then checking the register
 * table and the files in a temporary program folder. Each test makes a temporary program folder
 * (with `true` it holds company 1, with `false` an empty register) and a scripted-dialogs scope
 * that answers and records message and input boxes. The test then opens the register and presses
 * its numbered buttons, which act on the boxes as these tests use them: 0 starts a new record, 1
 * modifies, 2 saves, 3 searches, 4 deletes, 5 cancels and 6 closes. `cleanup` unloads the window
 * and closes any company left open, so each test starts from a fresh form and a free register. A
 * second class reaches the register from the company-selection window and goes back to it.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "shell/Commands.h"
#include "shell/Companies.h"
#include "shell/CompanyRegister.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmEmpresas.h"
#include "shell/FrmPadre.h"
#include "shell/ProgramState.h"
#include "shell/ShellRegistration.h"
#include "support/FailingReads.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {
// Every check goes through this connection, so the counts and rows read here are whatever the
// window last wrote to the register.
QSqlDatabase control() {
    return dv::databaseForLink(QStringLiteral("Empresas.udl"));
}

// Builds for example "SELECT COUNT(*) FROM T_Empresas WHERE COD_EMP = 1" from `where` and binds
// `params`. A failed query or a null value both count as 0, so a result of 1 also shows that the
// read worked.
int companies(const QString& where = {}, const QVariantList& params = {}) {
    return dv::sqlValue(control(),
                        QStringLiteral("SELECT COUNT(*) FROM T_Empresas") +
                            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                        params)
        .valueOr({})
        .value_or(0)
        .toInt();
}

QByteArray bytes(const QString& name) {
    QFile f(dv::resolvePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool exists(const QString& name) {
    return QFileInfo::exists(dv::resolvePath(name));
}

// The list is sorted by name, so a before and after pair compares equal only when no file was
// added or removed.
QStringList folderFiles(const QString& path) {
    return QDir(path).entryList(QDir::Files, QDir::Name);
}

// The opening of a company through an access slot and its working copy, as
// the company-selection window opens it.
bool openNewCompany(int code) {
    // Goes through the same `openCompany` call on the control database, and succeeds only when its
    // result is ok.
    return openCompany(controlDatabase(), code).ok();
}

// Boxes are found by the object name TxtCliente_i. In these tests box 0 holds the code, 1 the
// name, 6 the state and 7 the decimals.
QLineEdit* box(QWidget* w, int i) {
    return dvtest::find<QLineEdit>(w, QStringLiteral("TxtCliente_%1").arg(i));
}
void typeBox(QWidget* w, int i, const QString& t) {
    dvtest::typeInto(w, QStringLiteral("TxtCliente_%1").arg(i), t);
}
// Clicks the button CmdCliente_i; the overview gives the meaning of each index.
void command(QWidget* w, int i) {
    dvtest::click(w, QStringLiteral("CmdCliente_%1").arg(i));
}

FrmEmpresas* openRegister() {
    auto* w = dv::form<FrmEmpresas>();
    w->showForm();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("register window not active");
    return w;
}

// The eight positional values are code, name, four empty texts, state and decimals 2. The state is
// the third bound parameter and defaults to free.
void addCompany(int code, const QString& name, const QString& state = QStringLiteral("LIBRE")) {
    dvtest::exec(control(), QStringLiteral("INSERT INTO T_Empresas VALUES (?, ?, '', '', '', '', ?, 2)"),
                 {code, name, state});
}
}  // namespace

// Each slot is one user scenario on the register window alone. The "Inicio" command is
// unregistered at start, so closing the register opens no selection window.
class TestEmpresas : public QObject {
    Q_OBJECT
private slots:
    // These tests close the register after their folder is gone: no selection
    // window may come back then (the test that wants it registers its own).
    void initTestCase() { unregisterCommand(QStringLiteral("Inicio")); }

    // The window is unloaded and deferred deletes are flushed first, so the next test's `dv::form`
    // builds a new window. Only after that is any company opened by the test closed, which puts
    // its register state back.
    void cleanup() {
        if (auto* w = dv::formIfExists<FrmEmpresas>()) w->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (state().companyOpen()) closeCompany(controlDatabase());
    }

    // An empty register (the folder is made with `false`) must offer code 1, with the state set to
    // free.
    void firstCompanyGetsCode1AndOpensAtOnce() {
        dvtest::TempProgramFolder folder(false);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        auto* w = openRegister();
        QVERIFY(w->isTopLevelForm());
        QCOMPARE(w->caption(), QStringLiteral("Area de Empresas"));
        QCOMPARE(w->dataControl()->recordCount(), 0);
        command(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(box(w, 6)->text(), QStringLiteral("LIBRE"));
        // After "new", focus moves to the name box, since the code box is already filled in.
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        typeBox(w, 1, QStringLiteral("Cafetería Peñón, S.L."));
        typeBox(w, 7, QStringLiteral("2"));
        command(w, 2);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        QVERIFY(!w->isEditing());
        const auto rows = dvtest::rows(control(), QStringLiteral("SELECT * FROM T_Empresas"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("COD_EMP")).toInt(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("NOMBRE_EMP")).toString(),
                 QStringLiteral("Cafetería Peñón, S.L."));
        QCOMPARE(rows.first().value(QStringLiteral("ESTADO")).toString(), QStringLiteral("LIBRE"));
        QCOMPARE(rows.first().value(QStringLiteral("DECIMALES")).toInt(), 2);
        // Its files are the templates.
        QCOMPARE(bytes(QStringLiteral("1.MDB")), bytes(QStringLiteral("DUNVAR.MDB")));
        QCOMPARE(bytes(QStringLiteral("1.CFG")), bytes(QStringLiteral("CONFIG.CFG")));
        QVERIFY(!bytes(QStringLiteral("1.CFG")).isEmpty());
        // And it opens at once.
        QVERIFY(openNewCompany(1));
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_Clientes")));
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_Cuentas")));
        QCOMPARE(state().CFG_FILE, QStringLiteral("1.CFG"));
        QCOMPARE(state().Decimales, 2);
        QCOMPARE(companies(QStringLiteral("COD_EMP = 1 AND ESTADO = 'EN USO'")), 1);
        QCOMPARE(closeCompany(controlDatabase()).valueOr(Closing::NothingOpen), Closing::Closed);
        QCOMPARE(companies(QStringLiteral("COD_EMP = 1 AND ESTADO = 'LIBRE'")), 1);
    }

    // With company 1 present, adding 2, 3 and 4 gives 5. With no rows for 2 or 3 but stray files
    // 2.mdb (lower case) and 3.CFG, both codes count as taken and 4 comes next.
    void nextCode_data() {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("strayFiles");
        QTest::addColumn<int>("next");
        QTest::newRow("1 to 4") << QList<int>{2, 3, 4} << QStringList{} << 5;
        QTest::newRow("stray files of 2 and 3") << QList<int>{} << QStringList{"2.mdb", "3.CFG"} << 4;
    }
    void nextCode() {
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, strayFiles);
        QFETCH(int, next);
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        for (int c : codes) addCompany(c, QStringLiteral("Empresa %1").arg(c));
        for (const QString& f : strayFiles)
            QVERIFY(dv::writeFileAtomic(folder.path() + QLatin1Char('/') + f, "x"));
        auto* w = openRegister();
        command(w, 0);
        QCOMPARE(box(w, 0)->text(), QString::number(next));
        DV_VERIFY_NO_UNEXPECTED(boxes);
    }

    // An unreadable register must not pass for an empty one: neither code 1
    // nor a typed code of a company already there is let through.
    void unreadableRegisterGivesNoCode() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        auto* w = openRegister();
        {
            // While this object lives, reads of T_Empresas fail. "New" must then show exactly one
            // message and stay out of edit mode, instead of offering code 1.
            dvtest::FailingReads failing(control(), QStringLiteral("T_Empresas"));
            QVERIFY(failing.ok());
            command(w, 0);
            QVERIFY(!w->isEditing());
            QCOMPARE(boxes->messageTexts().size(), 1);
        }
        // Outside the failing scope "new" works again. The test then types code 1, which is
        // already in the register.
        command(w, 0);
        typeBox(w, 0, QStringLiteral("1"));
        typeBox(w, 1, QStringLiteral("Intrusa"));
        typeBox(w, 7, QStringLiteral("2"));
        {
            // The save happens while reads fail again. The message must not be the duplicate one,
            // because existence can't be known, and the window stays in edit mode.
            dvtest::FailingReads failing(control(), QStringLiteral("T_Empresas"));
            QVERIFY(failing.ok());
            command(w, 2);
        }
        QCOMPARE(boxes->messageTexts().size(), 2);
        QVERIFY(!boxes->messageTexts().last().contains(QStringLiteral("Ya existe")));
        QVERIFY(w->isEditing());
        // Only the demo company is in the register, so the intruder was not written.
        QCOMPARE(companies(), 1);
    }

    // Refused codes: one in the register, one whose 7.MDB file alone lies in the folder, and one
    // that is not a number, with the exact message for each.
    void codesOfOtherCompaniesRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("registered company") << "1"
                                            << "Ya existe una empresa con el código 1.";
        QTest::newRow("files left in the folder") << "7"
                                                  << "Ya hay ficheros de una empresa con el código 7 en la "
                                                     "carpeta del programa (7.MDB): elija otro código.";
        QTest::newRow("not a number") << "x"
                                      << "El código debe ser un número entero entre 1 y 32767.";
    }
    void codesOfOtherCompaniesRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        // A company file for code 7 with no register row, so the folder check and not the register
        // check must refuse it.
        QVERIFY(dv::writeFileAtomic(folder.path() + QStringLiteral("/7.MDB"), "otra empresa"));
        const QByteArray demo = bytes(QStringLiteral("1.MDB"));
        const QByteArray demoCfg = bytes(QStringLiteral("1.CFG"));
        const QStringList before = folderFiles(folder.path());
        auto* w = openRegister();
        command(w, 0);
        typeBox(w, 0, typed);
        typeBox(w, 1, QStringLiteral("Intrusa"));
        typeBox(w, 7, QStringLiteral("2"));
        command(w, 2);
        // Exactly one box, holding the message of this row. The files compared afterwards show
        // that nothing was copied or overwritten.
        QCOMPARE(boxes->messageTexts(), QStringList{message});
        QVERIFY(w->isEditing());
        QCOMPARE(companies(), 1);
        QCOMPARE(bytes(QStringLiteral("1.MDB")), demo);
        QCOMPARE(bytes(QStringLiteral("1.CFG")), demoCfg);
        QCOMPARE(bytes(QStringLiteral("7.MDB")), QByteArray("otra empresa"));
        QCOMPARE(folderFiles(folder.path()), before);
    }

    // A template that is no company database gives no company: the save is
    // refused with the reason and nothing is written.
    void templateThatIsNoCompanyDatabaseIsRefused() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        // The template is replaced by 4096 'x' bytes, so copying it would give a file that is not
        // a company database.
        QVERIFY(dv::writeFileAtomic(folder.path() + QStringLiteral("/DUNVAR.MDB"), QByteArray(4096, 'x')));
        const QStringList before = folderFiles(folder.path());
        auto* w = openRegister();
        command(w, 0);
        typeBox(w, 1, QStringLiteral("Nueva"));
        typeBox(w, 7, QStringLiteral("2"));
        // The box whose text has this reason is answered Ok. A pending count of 0 afterwards
        // proves that it was shown.
        boxes->answer(dv::MsgResult::Ok, QStringLiteral("DUNVAR.MDB no es una base de datos de empresa"));
        command(w, 2);
        QVERIFY(boxes->unexpected().isEmpty());
        QCOMPARE(boxes->pending(), 0);
        QCOMPARE(companies(), 1);
        QCOMPARE(folderFiles(folder.path()), before);
    }

    // An empty name or empty decimals give the same combined message; decimals that are not a
    // number give their own message.
    void nameAndDecimalsRequired_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("message");
        const QString both =
            QStringLiteral("Debes introducir almenos el nombre de la empresa y el numero de decimales");
        QTest::newRow("no name") << ""
                                 << "2" << both;
        QTest::newRow("no decimals") << "Sin decimales"
                                     << "" << both;
        QTest::newRow("decimals not a number") << "Rara"
                                               << "dos"
                                               << "El número de decimales debe ser un número entero.";
    }
    void nameAndDecimalsRequired() {
        QFETCH(QString, name);
        QFETCH(QString, decimals);
        QFETCH(QString, message);
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        auto* w = openRegister();
        command(w, 0);
        typeBox(w, 1, name);
        typeBox(w, 7, decimals);
        command(w, 2);
        QCOMPARE(boxes->messageTexts(), QStringList{message});
        // The refusal is an information box with this title, and the record stays in edit mode.
        QCOMPARE(boxes->shown().first().title, QStringLiteral("Error en entrada de datos"));
        QCOMPARE(boxes->shown().first().icon, dv::MsgIcon::Information);
        QVERIFY(w->isEditing());
        // 2.MDB is the file a new company 2 would get here, and it must not be created.
        QVERIFY(!exists(QStringLiteral("2.MDB")));
        QCOMPARE(companies(), 1);
    }

    // Modify (button 1) makes the code and state boxes read-only. Saving changes only the name: no
    // files are copied and 1.MDB is unchanged.
    void modifyKeepsCodeAndCopiesNoFiles() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        const QStringList before = folderFiles(folder.path());
        const QByteArray demo = bytes(QStringLiteral("1.MDB"));
        auto* w = openRegister();
        command(w, 1);
        QVERIFY(box(w, 0)->isReadOnly());
        QVERIFY(box(w, 6)->isReadOnly());
        QVERIFY(!box(w, 1)->isReadOnly());
        typeBox(w, 0, QStringLiteral("9"));  // ignored: the box takes no typing
        typeBox(w, 1, QStringLiteral("COMERCIAL DEMO NORTE, S.L."));
        command(w, 2);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        QCOMPARE(companies(QStringLiteral("COD_EMP = 1 AND NOMBRE_EMP = 'COMERCIAL DEMO NORTE, S.L.'")), 1);
        QCOMPARE(companies(), 1);
        QCOMPARE(folderFiles(folder.path()), before);
        QCOMPARE(bytes(QStringLiteral("1.MDB")), demo);
    }

    void stateChangedElsewhereIsKept() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        auto* w = openRegister();
        QCOMPARE(box(w, 6)->text(), QStringLiteral("LIBRE"));
        // Another copy of the program opens the company while the register is open.
        QVERIFY(dv::sqlExec(control(), QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO'")).ok);
        // The list still says "LIBRE", yet the company cannot be deleted...
        boxes->answer(dv::MsgResult::Ok, QStringLiteral("La empresa esta en uso"));
        // The shown list is stale, so the refusal must come from reading the state again at delete
        // time.
        command(w, 4);
        QCOMPARE(companies(), 1);
        QVERIFY(exists(QStringLiteral("1.MDB")));
        // ...and a modification does not write the old state back.
        command(w, 1);
        typeBox(w, 1, QStringLiteral("COMERCIAL DEMO, S.A."));
        command(w, 2);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        // The saved row keeps EN USO from the database, not the LIBRE that was loaded into box 6.
        QCOMPARE(companies(QStringLiteral("NOMBRE_EMP = 'COMERCIAL DEMO, S.A.' AND ESTADO = 'EN USO'")), 1);
    }

    // Cancel (button 5) after typing a name must leave edit mode with the single row and no new
    // files.
    void cancelledNewLeavesNothing() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        const QStringList before = folderFiles(folder.path());
        auto* w = openRegister();
        command(w, 0);
        typeBox(w, 1, QStringLiteral("Arrepentida"));
        command(w, 5);
        QVERIFY(!w->isEditing());
        QCOMPARE(w->dataControl()->recordCount(), 1);
        QCOMPARE(companies(), 1);
        QCOMPARE(folderFiles(folder.path()), before);
        DV_VERIFY_NO_UNEXPECTED(boxes);
    }

    // The word must match exactly: case and a trailing blank both count, and an empty answer
    // refuses.
    void deleteNeedsTheExactWord_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("VALIDAR") << "VALIDAR" << true;
        QTest::newRow("lower case") << "validar" << false;
        QTest::newRow("with a blank") << "VALIDAR " << false;
        QTest::newRow("empty") << "" << false;
    }
    void deleteNeedsTheExactWord() {
        QFETCH(QString, word);
        QFETCH(bool, deleted);
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        addCompany(2, QStringLiteral("Segunda"));
        // Company 2 gets real copies of both templates, so the test can check that delete removes
        // its files.
        QVERIFY(dv::safeCopyFile(dv::resolvePath(QStringLiteral("DUNVAR.MDB")),
                                 folder.path() + QStringLiteral("/2.MDB")));
        QVERIFY(dv::safeCopyFile(dv::resolvePath(QStringLiteral("CONFIG.CFG")),
                                 folder.path() + QStringLiteral("/2.CFG")));
        auto* w = openRegister();
        // Row 1 is taken to be company 2, as the count and file checks below assume.
        QVERIFY(w->dataControl()->moveTo(1));
        // First the Yes/No confirmation, then the input box asking for the word. A wrong word
        // shows nothing further.
        boxes->answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        boxes->answerInput(word, QStringLiteral("escriba VALIDAR (en mayusculas) y acepte"));
        command(w, 4);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        QCOMPARE(boxes->shown().size(), 2);  // no message after a wrong word
        QCOMPARE(boxes->shown().at(1).title, QStringLiteral("Atencion"));
        QCOMPARE(companies(QStringLiteral("COD_EMP = 2")), deleted ? 0 : 1);
        QCOMPARE(exists(QStringLiteral("2.MDB")), !deleted);
        QCOMPARE(exists(QStringLiteral("2.CFG")), !deleted);
        // The other company is untouched.
        QVERIFY(exists(QStringLiteral("1.MDB")));
        QVERIFY(exists(QStringLiteral("1.CFG")));
        if (deleted) {
            // After a deletion the list moves to row 0, which shows company 1.
            QCOMPARE(w->dataControl()->currentRow(), 0);
            QCOMPARE(box(w, 0)->text(), QStringLiteral("1"));
        }
    }

    // Answering No to the confirmation ends the delete: one box and no word asked.
    void deleteAnsweredNoAsksNoWord() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        auto* w = openRegister();
        boxes->answer(dv::MsgResult::No);
        command(w, 4);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(companies(), 1);
        QVERIFY(exists(QStringLiteral("1.MDB")));
    }

    // The state is set in use before the window loads, so the list already shows it. The delete is
    // refused with one message box.
    void companyInUseIsNotDeleted() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        QVERIFY(dvtest::exec(control(), QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO'")));
        auto* w = openRegister();
        boxes->answer(dv::MsgResult::Ok, QStringLiteral("La empresa esta en uso"));
        command(w, 4);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        QCOMPARE(companies(), 1);
        QVERIFY(exists(QStringLiteral("1.MDB")));
    }

    // With no records, delete shows an error box titled "Error en Borrado" and nothing else.
    void deleteOnEmptyRegister() {
        dvtest::TempProgramFolder folder(false);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        auto* w = openRegister();
        boxes->answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        command(w, 4);
        DV_VERIFY_NO_UNEXPECTED(boxes);
        QCOMPARE(boxes->shown().first().title, QStringLiteral("Error en Borrado"));
    }

    // "PEREZ" matches two names, listed as company 4 then company 2, so the list is not in code
    // order. A term with a quote still finds exactly one row, and cancelling the input lists all
    // four again.
    void searchByName() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        addCompany(2, QStringLiteral("TALLERES PEREZ"));
        addCompany(3, QStringLiteral("BAR O'NEILL"));
        addCompany(4, QStringLiteral("ALMACENES PEREZ E HIJOS"));
        auto* w = openRegister();
        boxes->answerInput(QStringLiteral("PEREZ"),
                           QStringLiteral("Introduce el nombre o parte del nombre a buscar"));
        command(w, 3);
        QCOMPARE(boxes->shown().first().title, QStringLiteral("Busqueda de EMPRESAS"));
        QCOMPARE(w->dataControl()->recordCount(), 2);
        QCOMPARE(w->dataControl()->valueAt(0, 0).toInt(), 4);
        QCOMPARE(w->dataControl()->valueAt(1, 0).toInt(), 2);
        boxes->answerInput(QStringLiteral("O'N"));
        command(w, 3);
        QCOMPARE(w->dataControl()->recordCount(), 1);
        boxes->cancelInput();
        command(w, 3);
        QCOMPARE(w->dataControl()->recordCount(), 4);
        DV_VERIFY_NO_UNEXPECTED(boxes);
    }

    void closingBringsTheSelectionBack_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("close button") << true;
        QTest::newRow("close box") << false;
    }
    // Both the close button (6) and closing the window itself must run "Inicio" exactly once.
    void closingBringsTheSelectionBack() {
        QFETCH(bool, byButton);
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        int shown = 0;
        // The commands registered here go again when the test ends, so that
        // other tests of this program see the registry they set up.
        struct Unregister {
            ~Unregister() {
                unregisterCommand(QStringLiteral("Inicio"));
                unregisterCommand(QStringLiteral("AbrirFrmEmpresas"));
            }
        } unregister;
        // The test's own "Inicio" only counts calls, so it shows no real window.
        registerCommand(QStringLiteral("Inicio"), [&shown] { ++shown; });
        registerCompanyRegisterCommands();
        QVERIFY(runCommand(QStringLiteral("AbrirFrmEmpresas")));
        auto* w = dv::formIfExists<FrmEmpresas>();
        QVERIFY(w && w->isVisible());
        if (byButton)
            command(w, 6);
        else
            w->close();
        // The register is removed through deferred deletion, so it is gone only after this flush.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmEmpresas>());
        QCOMPARE(shown, 1);
    }
};

// The register as the user reaches it: from the selection window and back.
class TestEmpresasFromSelection : public QObject {
    Q_OBJECT
private slots:
    // Unloads the register, then the main window, then the selection quietly, flushes deletes and
    // only then unregisters the commands. That way no window is left to run a command after its
    // folder is gone.
    void cleanup() {
        if (auto* w = dv::formIfExists<FrmEmpresas>()) w->unloadForm();
        if (auto* m = dv::formIfExists<FrmPadre>()) m->unloadForm();
        if (auto* s = dv::formIfExists<FrmAbrirEmpresa>()) s->unloadQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        unregisterCommand(kCommandCompanyRegister);
        unregisterCommand(QStringLiteral("Inicio"));
    }

    void newCompanyOpensFromTheSelectionAtOnce() {
        dvtest::TempProgramFolder folder(true);
        QVERIFY(folder.ok());
        dvtest::ScriptedDialogsScope boxes;
        // Both command sets are needed: "Inicio" shows the selection, and the register commands
        // let its button open the register.
        registerMainWindowCommands();
        registerCompanyRegisterCommands();
        QVERIFY(runCommand(QStringLiteral("Inicio")));
        auto* selection = dv::formIfExists<FrmAbrirEmpresa>();
        QVERIFY(selection && selection->Command3->isEnabled());
        // Command3 closes the selection and opens the register; the flush makes that close
        // visible.
        dvtest::click(selection, QStringLiteral("Command3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmAbrirEmpresa>());
        auto* w = dv::formIfExists<FrmEmpresas>();
        QVERIFY(w && w->isVisible());

        command(w, 0);
        // Company 1 exists, so the next code offered is 2.
        QCOMPARE(box(w, 0)->text(), QStringLiteral("2"));
        typeBox(w, 1, QStringLiteral("TALLER NÚÑEZ"));
        typeBox(w, 7, QStringLiteral("3"));
        command(w, 2);
        // Closing the register brings back a new selection window, so the pointer is fetched
        // again.
        command(w, 6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmEmpresas>());

        // Back in the selection, which lists it; opening it shows the main window.
        selection = dv::formIfExists<FrmAbrirEmpresa>();
        QVERIFY(selection && selection->isVisible());
        QCOMPARE(selection->ADO_Empresas->recordCount(), 2);
        // Row 1 of the list is the new company, as `selectedCompany` confirms. Command1 then opens
        // it.
        selection->DTA_Empresas->setCurrentIndex(selection->DTA_Empresas->model()->index(1, 1));
        QCOMPARE(selection->selectedCompany().code, 2);
        dvtest::click(selection, QStringLiteral("Command1"));
        DV_VERIFY_NO_UNEXPECTED(boxes);
        auto* main = dv::formIfExists<FrmPadre>();
        QVERIFY(main && main->isVisible());
        QVERIFY(main->caption().contains(QStringLiteral("TALLER NÚÑEZ")));
        QCOMPARE(state().CFG_FILE, QStringLiteral("2.CFG"));
        QCOMPARE(state().Decimales, 3);
        QCOMPARE(companies(QStringLiteral("COD_EMP = 2 AND ESTADO = 'EN USO'")), 1);
        // Closing the main window closes the company again, while this test's
        // folder and boxes still exist.
        QVERIFY(main->unloadForm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(companies(QStringLiteral("COD_EMP = 2 AND ESTADO = 'LIBRE'")), 1);
        DV_VERIFY_NO_UNEXPECTED(boxes);
    }
};

// Registers both classes with the test runner, so each one runs as its own test object.
DV_TEST_CLASS(TestEmpresas)
DV_TEST_CLASS(TestEmpresasFromSelection)
#include "tst_empresas.moc"
