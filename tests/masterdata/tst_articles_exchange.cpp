/*
 * Tests the article export and import commands against a company database opened for each test.
 * Export writes ARTEXP.MDB in the program folder plus a byte-identical copy at a configurable
 * path, and reports through a single message box. Import moves rows staged in T_TEMP into
 * T_Almacen through the FrmInsertarenAlmacen window. init gives each test a fresh temporary folder
 * and points the export copy there; cleanup unloads both windows and clears that path before the
 * folder is deleted. Message boxes are scripted in advance, and each test verifies that no
 * unscripted box appeared.
 */
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "ArticlesFixture.h"
#include "masterdata/ArticleExchange.h"
#include "masterdata/ArticleRegistration.h"
#include "masterdata/FrmInsertarenAlmacen.h"
#include "masterdata/frmImportarAlmacen.h"
#include "platform/Files.h"
#include "shell/Commands.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace mdtest;
using namespace arttest;

namespace {

// Success text of the export box; tests pass it to boxes().answer so that box gets an Ok.
const QString kExported = QStringLiteral("Proceso Concluido Satisfactoriamente");
// Success text of the import box, also used to prove that failed imports never show it.
const QString kImported = QStringLiteral("Proceso Finalizado Correctamente");

QList<QSqlRecord> rowsOf(QSqlDatabase d, const QString& sql) {
    return dvtest::rows(d, sql);
}

// The staging table filled from the export copy, as the outside tool does.
bool stageFromExport(const QString& exportCopy) {
    // The export copy is opened as its own database so its rows can be read apart from the company
    // database.
    QSqlDatabase exp = dv::database(exportCopy);
    const auto rows = rowsOf(exp, QStringLiteral("SELECT COD_ART, DES_ART, PVP1_ART FROM T_Almacen"));
    // An export with no rows counts as a failure. Because of the && short-circuit, no further
    // inserts run after the first one fails.
    bool ok = !rows.isEmpty();
    for (const auto& r : rows) {
        ok = ok &&
             exec(QStringLiteral("INSERT INTO T_TEMP (COD_TEMP, DES_TEMP, AUX_TEMP, PVP_TEMP) VALUES (?, ?, "
                                 "'x', ?)"),
                  {r.value(0), r.value(1), r.value(2)});
    }
    // The local handle is dropped before closing, so no copy of the connection is still alive when
    // it is closed.
    exp = QSqlDatabase();
    dv::closeDatabase(exportCopy);
    return ok;
}

FrmInsertarenAlmacen* openImport() {
    // Returns null when the command fails, so callers must QVERIFY the pointer before using it.
    if (!runCommand(QStringLiteral("ImportarArticulos"))) return nullptr;
    return dv::formIfExists<FrmInsertarenAlmacen>();
}

}  // namespace

class TestArticleExchange : public QObject {
    Q_OBJECT
private:
    // Recreated for every test, so copies from one test never reach the next.
    std::unique_ptr<QTemporaryDir> home_;
    QString copyPath() const { return home_->filePath(QStringLiteral("ARTEXP.MDB")); }

private slots:
    // Commands are registered once for the whole run, not once per test.
    void initTestCase() { registerArticleCommands(); }
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        // Every export in a test writes its copy inside the temporary folder.
        setArticleExportCopyPath(copyPath());
    }
    // Windows are unloaded and the copy path is cleared before the folder is removed, so nothing
    // still refers to the deleted folder.
    void cleanup() {
        mdtest::unload(dv::formIfExists<FrmInsertarenAlmacen>());
        mdtest::unload(dv::formIfExists<frmImportarAlmacen>());
        setArticleExportCopyPath(QString());
        home_.reset();
    }

    // With the path cleared, the copy falls back to ARTEXP.MDB in the user's home folder.
    void copyGoesToTheHomeFolder() {
        setArticleExportCopyPath(QString());
        QCOMPARE(articleExportCopyPath(), QDir(QDir::homePath()).filePath(QStringLiteral("ARTEXP.MDB")));
    }

    void exportWritesTheDatabaseAndItsCopy() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // Proves the export creates the file rather than finding one left from earlier.
        QVERIFY(!dv::fileExists(QStringLiteral("ARTEXP.MDB")));
        c.boxes().answer(dv::MsgResult::Ok, kExported);
        QVERIFY(runCommand(QStringLiteral("ExportarArticulos")));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().size(), 1);
        // The report names the copy's full path at the end of its text.
        QVERIFY(c.boxes().shown().first().text.endsWith(copyPath()));
        QCOMPARE(c.boxes().shown().first().title, QStringLiteral("Exportar Articulos"));
        QCOMPARE(c.boxes().shown().first().icon, dv::MsgIcon::Information);
        // The window closes when the export ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The export window is only gone once its deferred deletion has been processed.
        QVERIFY(!dv::formIfExists<frmImportarAlmacen>());

        // The link and the database in the program folder, and the copy.
        QCOMPARE(dv::dataLinkTarget(kArticleExportLink), dv::resolvePath(QStringLiteral("ARTEXP.MDB")));
        // Both files are read whole and compared byte for byte.
        QFile exported(dv::resolvePath(QStringLiteral("ARTEXP.MDB")));
        QFile copy(copyPath());
        QVERIFY(exported.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), exported.readAll());

        // Every article, columns 0 to 11; picture and VAT stay behind.
        QSqlDatabase exp = dv::database(copyPath());
        // The fixture holds 12 articles and the export keeps 12 columns. Each of the 12 rows must
        // match the company table column by column, in code order.
        QCOMPARE(dv::tableColumns(exp, QStringLiteral("T_Almacen")).size(), 12);
        const auto out = rowsOf(exp, QStringLiteral("SELECT * FROM T_Almacen ORDER BY COD_ART"));
        const auto in = rowsOf(db(), QStringLiteral("SELECT * FROM T_Almacen ORDER BY COD_ART"));
        QCOMPARE(out.size(), 12);
        QCOMPARE(out.size(), in.size());
        for (int r = 0; r < in.size(); ++r) {
            for (int col = 0; col < 12; ++col) QCOMPARE(out.at(r).value(col), in.at(r).value(col));
        }
        // Row index 5 is the sixth code in order, 100006, whose missing warranty must stay NULL
        // rather than become zero.
        QVERIFY(out.at(5).value(QStringLiteral("GAR_ART")).isNull());  // 100006 has no warranty
        QCOMPARE(out.at(0).value(QStringLiteral("GAR_ART")).toInt(), 24);
        exp = QSqlDatabase();
        dv::closeDatabase(copyPath());
    }

    void exportReplacesWhatWasThere() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The copy path first holds plain text, so the export must overwrite a file that is not a
        // database.
        QVERIFY(dv::writeFileAtomic(copyPath(), "una copia vieja"));
        c.boxes().answer(dv::MsgResult::Ok, kExported);
        runCommand(QStringLiteral("ExportarArticulos"));
        // Fewer articles the second time: no row of the first export stays.
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Almacen WHERE COD_ART > '100004'")));
        c.boxes().answer(dv::MsgResult::Ok, kExported);
        runCommand(QStringLiteral("ExportarArticulos"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QSqlDatabase exp = dv::database(copyPath());
        QCOMPARE(dvtest::scalar(exp, QStringLiteral("SELECT COUNT(*) FROM T_Almacen")).toInt(), 4);
        exp = QSqlDatabase();
        dv::closeDatabase(copyPath());
    }

    void exportOfAnEmptyCatalogue() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // An empty catalogue still produces an export table, with zero rows.
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Almacen")));
        c.boxes().answer(dv::MsgResult::Ok, kExported);
        runCommand(QStringLiteral("ExportarArticulos"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QSqlDatabase exp = dv::database(copyPath());
        QCOMPARE(dvtest::scalar(exp, QStringLiteral("SELECT COUNT(*) FROM T_Almacen")).toInt(), 0);
        exp = QSqlDatabase();
        dv::closeDatabase(copyPath());
    }

    void failedExportIsNeverReportedDone_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("copy folder missing") << "copy";
        QTest::newRow("export file not a database") << "database";
    }
    void failedExportIsNeverReportedDone() {
        QFETCH(QString, failure);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The two failure modes are a copy path whose parent folders do not exist, and an export
        // file made of 4096 'x' bytes that no database can open.
        if (failure == QLatin1String("copy"))
            setArticleExportCopyPath(home_->filePath(QStringLiteral("no/existe/ARTEXP.MDB")));
        else
            QVERIFY(
                dv::writeFileAtomic(dv::resolvePath(QStringLiteral("ARTEXP.MDB")), QByteArray(4096, 'x')));
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se han exportado los articulos"));
        runCommand(QStringLiteral("ExportarArticulos"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().size(), 1);
        QCOMPARE(c.boxes().shown().first().icon, dv::MsgIcon::Critical);
        // When the export database is broken, no copy may be written.
        if (failure == QLatin1String("database")) QVERIFY(!QFile::exists(copyPath()));
    }

    void exportThenImportRoundTrips() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // Snapshot of the 12 articles, taken before the catalogue is altered.
        const QStringList before = catalogue();
        c.boxes().answer(dv::MsgResult::Ok, kExported);
        runCommand(QStringLiteral("ExportarArticulos"));
        QVERIFY(stageFromExport(copyPath()));
        // The catalogue changes meanwhile; the import brings the exported one back.
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Almacen WHERE COD_ART IN ('100002', '100007')")));
        QVERIFY(exec(QStringLiteral("UPDATE T_Almacen SET PVP1_ART = 1 WHERE COD_ART = '100001'")));
        QVERIFY(exec(QStringLiteral("INSERT INTO T_Almacen (COD_ART, DES_ART) VALUES ('EXTRA', 'sobra')")));

        auto* w = openImport();
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Insertar en Almacen"));
        // All 12 exported rows are staged before the button is pressed.
        QCOMPARE(w->ADO_TEMP->recordCount(), 12);
        c.boxes().answer(dv::MsgResult::Ok, kImported);
        dvtest::click(w, QStringLiteral("CmdACont"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        // The finish message reports how many articles were imported.
        QVERIFY(c.boxes().shown().last().text.contains(QStringLiteral("12")));
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Proceso Terminado"));
        QCOMPARE(catalogue(), before);
        // A successful import empties the staging table and the window's staging view.
        QCOMPARE(count(QStringLiteral("T_TEMP")), 0);
        QCOMPARE(w->ADO_TEMP->recordCount(), 0);
        QCOMPARE(w->ADO_Almacen->recordCount(), 12);
        // Nothing but code, description and sale price is known of them.
        QCOMPARE(
            count(QStringLiteral("T_Almacen"),
                  QStringLiteral("COALESCE(FAM_ART, PRO_ART, PVD_ART, MAR1_ART, MAR2_ART, PVP2_ART, STK_ART, "
                                 "STKM_ART, GAR_ART, IMG_ART, IVA_ART) IS NOT NULL")),
            0);
        // The window stays open; pressing again finds nothing staged and
        // leaves the catalogue alone.
        QVERIFY(dv::formIfExists<FrmInsertarenAlmacen>());
        // The second press expects a box saying T_TEMP has nothing, and no catalogue change.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("T_TEMP no tiene"));
        dvtest::click(w, QStringLiteral("CmdACont"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(catalogue(), before);
    }

    void importCutsCodeAndDescription() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // A 60-character code and a 150-character description; the import keeps the first 49 and
        // 119 characters.
        const QString code = QString(60, QLatin1Char('7'));
        const QString description = QString(150, QChar(0x00F1));  // ñ
        QVERIFY(exec(QStringLiteral("INSERT INTO T_TEMP VALUES (?, ?, NULL, 2.5)"), {code, description}));
        auto* w = openImport();
        c.boxes().answer(dv::MsgResult::Ok, kImported);
        w->CmdACont_Click();
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        // The expected catalogue entry is the cut code, the cut description and the price 2.5,
        // separated by '|'.
        QCOMPARE(catalogue(), QStringList{code.left(49) + QLatin1Char('|') + description.left(119) +
                                          QStringLiteral("|2.5")});
    }

    void failedImportLeavesTheCatalogueWhole_data() {
        QTest::addColumn<QString>("staging");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty staging table") << ""
                                             << "T_TEMP no tiene";
        // Two 50-character codes that differ only in the last character. Cut to 49 characters,
        // both become the same 49 X's, and the import must fail instead of keeping one.
        QTest::newRow("codes equal after the cut")
            << "INSERT INTO T_TEMP VALUES ('A', 'uno', NULL, 1), "
               "('" +
                   QString(49, QLatin1Char('X')) +
                   "1', 'dos', NULL, 2), "
                   "('" +
                   QString(49, QLatin1Char('X')) + "2', 'tres', NULL, 3)"
            << "No se han importado";
        QTest::newRow("a row without code")
            << "INSERT INTO T_TEMP VALUES ('A', 'uno', NULL, 1), (NULL, 'dos', NULL, 2)"
            << "No se han importado";
        // With T_TEMP dropped, the import has nothing to read from.
        QTest::newRow("no staging table") << "DROP TABLE T_TEMP"
                                          << "No se han importado";
    }
    void failedImportLeavesTheCatalogueWhole() {
        QFETCH(QString, staging);
        QFETCH(QString, message);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        if (!staging.isEmpty()) QVERIFY(exec(staging));
        const QStringList before = catalogue();
        // A value of -1 marks a missing staging table, so the final staging count is skipped.
        const int staged =
            dv::tableExists(db(), QStringLiteral("T_TEMP")) ? count(QStringLiteral("T_TEMP")) : -1;
        auto* w = openImport();
        QVERIFY(w);
        c.boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, QStringLiteral("CmdACont"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        // The success text must appear in no box shown during the failed import.
        QVERIFY(!c.boxes().messageTexts().join(QLatin1Char('|')).contains(kImported));
        QVERIFY(c.boxes().shown().last().icon != dv::MsgIcon::Information);
        QCOMPARE(catalogue(), before);
        // All 12 fixture articles survive, on top of the snapshot comparison.
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        if (staged >= 0) QCOMPARE(count(QStringLiteral("T_TEMP")), staged);
    }
};
// Registers the test class with the shared test entry point.
DV_TEST_CLASS(TestArticleExchange)

#include "tst_articles_exchange.moc"
