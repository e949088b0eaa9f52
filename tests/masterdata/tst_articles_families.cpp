/*
 * Exercises the family window FrmFamilias in its two roles. Opened by the "Familias" menu command,
 * its Llamado is "PADRE" and its seven numbered buttons manage the T_Familias table. Opened by the
 * article window's CmdBuscarFamilia button, its Llamado is "Almacen", and only button 6 and
 * CmdAceptar remain for picking a family into the article's second box. Helpers find buttons by
 * their numbered object names, simulate a real mouse double click, and decide whether the window
 * closed by flushing deferred deletes and then checking both the form registry and a QPointer
 * taken before the pick. Each test opens its own company scope and ends by checking that no
 * unexpected message box appeared.
 */
#include <QPushButton>
#include <QTest>

#include "ArticlesFixture.h"
#include "masterdata/ArticleRegistration.h"
#include "shell/Commands.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace mdtest;
using namespace arttest;

namespace {
// Looks up the button whose object name is CmdFamilia_ followed by the index, so index 4 gives
// "CmdFamilia_4"; visibleFamilyButtons allows for a null result here.
QAbstractButton* famButton(QWidget* w, int i) {
    return dvtest::find<QAbstractButton>(w, QStringLiteral("CmdFamilia_%1").arg(i));
}
// Walks indexes 0 through 6 and keeps those whose button exists and is not explicitly hidden;
// isHidden is used so the answer depends on the button's own state and not on whether the window
// is on screen.
QList<int> visibleFamilyButtons(QWidget* w) {
    QList<int> shown;
    for (int i = 0; i <= 6; ++i) {
        if (auto* b = famButton(w, i); b && !b->isHidden()) shown << i;
    }
    return shown;
}
// Dereferences the found box without a check, so the window must have a TxtFamilia line edit.
QString familyBox(QWidget* w) {
    return dvtest::find<QLineEdit>(w, QStringLiteral("TxtFamilia"))->text();
}
// A double click as the mouse makes it: a press and release, then the
// double click on the same cell.
void doubleClickRow(QTableView* grid, int row) {
    // Column 1 is the NOMBRE column; the point is the cell's centre in viewport coordinates,
    // because item views take mouse events on their viewport.
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}
// Whether the window (watched since before the pick) has been closed.
bool gone(const QPointer<FrmFamilias>& families) {
    // A closed window is only destroyed when deferred deletes run, so they are flushed first; the
    // window counts as gone only if the registry has no instance and the watched pointer has also
    // been nulled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !dv::formIfExists<FrmFamilias>() && families.isNull();
}
// The family window as the main menu opens it, active for the keyboard.
FrmFamilias* familiesFromMenu() {
    // Returns null if the command could not run; otherwise the window is activated and awaited so
    // that later key clicks reach it, and a window that never becomes active also yields null.
    if (!runCommand(QStringLiteral("Familias"))) return nullptr;
    auto* w = dv::formIfExists<FrmFamilias>();
    if (w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
    }
    return w;
}
// The article window editing its first article, with the family picker pressed.
FrmFamilias* pickFromArticles(FrmAlmacen* articles) {
    // The family window returned is whatever instance exists after the click, or null if the
    // picker opened none.
    clickAlm(articles, 1);
    dvtest::click(articles, QStringLiteral("CmdBuscarFamilia"));
    return dv::formIfExists<FrmFamilias>();
}
}  // namespace

// Each slot runs with a fresh company scope and leaves cleanup to unload every form opened.
class TestFrmFamilias : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so runCommand("Familias") can resolve in every slot.
    void initTestCase() { registerArticleCommands(); }
    // Unloading all forms after each test keeps formIfExists from returning a window left over
    // from the previous test.
    void cleanup() { unloadAll(); }

    // The four seeded families are loaded with the first, "Informática", in the box; button 2
    // starts disabled because no edit is in progress.
    void fromTheMenuItKeepsTheFamilies() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = familiesFromMenu();
        QVERIFY(w);
        QCOMPARE(w->Llamado, QStringLiteral("PADRE"));
        QCOMPARE(w->caption(), QStringLiteral("Familias de Productos"));
        QCOMPARE(visibleFamilyButtons(w), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QVERIFY(!famButton(w, 2)->isEnabled());
        QCOMPARE(w->dataControl()->recordCount(), 4);
        QCOMPARE(familyBox(w), QStringLiteral("Informática"));
        auto* grid = mdtest::grid(w, QStringLiteral("DTA_Familias"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOMBRE"));

        // A pick only browses: the window stays and no article changes.
        auto* articles = openArticles();
        // All three pick gestures are tried in turn on the second row; since the window was opened
        // from the menu, none of them may close it or touch the article's family box.
        w->dataControl()->moveTo(1);
        doubleClickRow(grid, 1);
        dvtest::click(w, QStringLiteral("CmdAceptar"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(dv::formIfExists<FrmFamilias>(), w);
        QCOMPARE(alm(articles, 2)->text(), QStringLiteral("Informática"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void newFamilyModifyAndDelete() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = familiesFromMenu();
        QVERIFY(w);
        // Button 0 starts a new family and moves focus to TxtFamilia; button 2 then stores it and
        // ends editing, and the new row must be current with ID_FAM 5 in both the table and the
        // data control.
        w->CmdFamilia_Click(0);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TxtFamilia"));
        dvtest::typeInto(w, QStringLiteral("TxtFamilia"), QStringLiteral("Ofimática"));
        w->CmdFamilia_Click(2);
        QVERIFY(!w->isEditing());
        QCOMPARE(scalar(QStringLiteral("SELECT ID_FAM FROM T_Familias WHERE NOM_FAM = ?"),
                        {QStringLiteral("Ofimática")})
                     .toInt(),
                 5);
        QCOMPARE(w->dataControl()->field(QStringLiteral("ID_FAM")).toInt(), 5);

        // Renaming a family leaves the articles with the old name.
        w->dataControl()->moveTo(0);
        w->CmdFamilia_Click(1);
        dvtest::typeInto(w, QStringLiteral("TxtFamilia"), QStringLiteral("Informatica"));
        w->CmdFamilia_Click(2);
        QCOMPARE(count(QStringLiteral("T_Familias"), QStringLiteral("NOM_FAM = 'Informatica'")), 1);
        QCOMPARE(count(QStringLiteral("T_Almacen"), QStringLiteral("FAM_ART = 'Informática'")), 5);

        // Delete shows the first family afterwards.
        w->dataControl()->moveTo(2);
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        w->CmdFamilia_Click(4);
        QCOMPARE(count(QStringLiteral("T_Familias")), 4);
        QCOMPARE(w->dataControl()->currentRow(), 0);
        QCOMPARE(familyBox(w), QStringLiteral("Informatica"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // With the table emptied, delete only shows its "nothing to delete" box, answered Ok; a new
    // family typed and then cancelled with button 5 must leave both the control and the table with
    // zero rows.
    void cancelAndEmptyList() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Familias")));
        auto* w = familiesFromMenu();
        QVERIFY(w);
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        w->CmdFamilia_Click(4);
        w->CmdFamilia_Click(0);
        dvtest::typeInto(w, QStringLiteral("TxtFamilia"), QStringLiteral("Nada"));
        w->CmdFamilia_Click(5);
        QVERIFY(!w->isEditing());
        QCOMPARE(w->dataControl()->recordCount(), 0);
        QCOMPARE(count(QStringLiteral("T_Familias")), 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Button 3 asks for a name through an input box; "fon" matches only "Telefonía". A text with a
    // quote and SQL keywords then matches nothing, so the typed text is compared as a literal
    // value and not read as SQL.
    void searchByNameIsBound() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = familiesFromMenu();
        QVERIFY(w);
        c.boxes().answerInput(QStringLiteral("fon"));
        w->CmdFamilia_Click(3);
        QCOMPARE(w->dataControl()->recordCount(), 1);
        QCOMPARE(familyBox(w), QStringLiteral("Telefonía"));
        c.boxes().answerInput(QStringLiteral("' OR 1=1 --"));
        w->CmdFamilia_Click(3);
        QCOMPARE(w->dataControl()->recordCount(), 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // One row for each gesture the picker accepts; the test body dispatches on the "how" string.
    void pickerWritesTheFamilyAndCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter on the grid") << "enter";
        QTest::newRow("double click") << "double";
        QTest::newRow("accept button") << "accept";
    }
    // The pointer is taken before the gesture because a successful pick closes and deletes the
    // window. Row 1 is "Telefonía", which must reach the article's second box, and after the
    // article window's button 2 it must also be the stored FAM_ART of article 100001.
    void pickerWritesTheFamilyAndCloses() {
        QFETCH(QString, how);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* articles = openArticles();
        auto* w = pickFromArticles(articles);
        QVERIFY(w);
        QCOMPARE(w->Llamado, QStringLiteral("Almacen"));
        QVERIFY(w->isVisible());
        // Only the list, the pick and the close button are offered.
        QCOMPARE(visibleFamilyButtons(w), (QList<int>{6}));
        QVERIFY(!dvtest::find<QPushButton>(w, QStringLiteral("CmdAceptar"))->isHidden());
        auto* grid = mdtest::grid(w, QStringLiteral("DTA_Familias"));
        w->dataControl()->moveTo(1);
        const QPointer<FrmFamilias> watched(w);
        if (how == QLatin1String("enter")) {
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (how == QLatin1String("double")) {
            doubleClickRow(grid, 1);
        } else {
            dvtest::click(w, QStringLiteral("CmdAceptar"));
        }
        QVERIFY(gone(watched));
        QCOMPARE(alm(articles, 2)->text(), QStringLiteral("Telefonía"));
        clickAlm(articles, 2);
        QCOMPARE(articleField(QStringLiteral("100001"), QStringLiteral("FAM_ART")).toString(),
                 QStringLiteral("Telefonía"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // The picker press finds the menu window already open and reuses the same instance, so all
    // seven buttons stay; accepting still closes it, writes the typed "Juguetes" into the article,
    // and leaves the family table at its four rows.
    void menuWindowTurnedIntoPicker() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = familiesFromMenu();
        QVERIFY(w);
        // A family being typed when the article window's picker is pressed:
        // the buttons stay, the typed name goes to the article, the unsaved
        // family is dropped.
        w->CmdFamilia_Click(0);
        dvtest::typeInto(w, QStringLiteral("TxtFamilia"), QStringLiteral("Juguetes"));
        auto* articles = openArticles();
        QCOMPARE(pickFromArticles(articles), w);
        QCOMPARE(visibleFamilyButtons(w), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        const QPointer<FrmFamilias> watched(w);
        dvtest::click(w, QStringLiteral("CmdAceptar"));
        QVERIFY(gone(watched));
        QCOMPARE(alm(articles, 2)->text(), QStringLiteral("Juguetes"));
        QCOMPARE(count(QStringLiteral("T_Familias")), 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Re-running the menu command on an open picker returns the same window; its buttons stay as
    // the picker set them, and accepting row 3 neither closes the window nor changes the article.
    void pickerTurnedBackByTheMenu() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* articles = openArticles();
        auto* w = pickFromArticles(articles);
        QVERIFY(runCommand(QStringLiteral("Familias")));
        QCOMPARE(dv::formIfExists<FrmFamilias>(), w);
        // The buttons stay hidden and a pick does nothing.
        QCOMPARE(visibleFamilyButtons(w), (QList<int>{6}));
        w->dataControl()->moveTo(3);
        dvtest::click(w, QStringLiteral("CmdAceptar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(dv::formIfExists<FrmFamilias>(), w);
        QCOMPARE(alm(articles, 2)->text(), QStringLiteral("Informática"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Button 5 on the article window ends its edit before the pick; the picker still closes on
    // accept, but the article's family box keeps "Informática".
    void pickAfterTheArticleEditEndedChangesNothing() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* articles = openArticles();
        auto* w = pickFromArticles(articles);
        clickAlm(articles, 5);
        w->dataControl()->moveTo(3);
        const QPointer<FrmFamilias> watched(w);
        dvtest::click(w, QStringLiteral("CmdAceptar"));
        QVERIFY(gone(watched));
        QCOMPARE(alm(articles, 2)->text(), QStringLiteral("Informática"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }
};
DV_TEST_CLASS(TestFrmFamilias)

#include "tst_articles_families.moc"
