/*
 * Tests the platform layer in four test classes: Spanish number and date handling, files, the
 * DataControl record browser, and the dialog layer. Most slots are data driven, with a `_data`
 * function supplying the rows. TestFiles keeps one temporary folder for all its slots and sets it
 * as the program folder, so files made by one slot are still there for later ones and are cleared
 * where they would get in the way. TestDataControl rebuilds an SQLite file with tables T and N
 * before every slot and closes every connection after it. TestDialogs replaces the dialog layer
 * for one slot and puts the previous one back.
 */
#include <sys/stat.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "platform/SqlLike.h"
#include "platform/TextFile.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

// Checks text-to-number, number-to-text and date conversions in the Spanish style, where a comma
// marks decimals and a dot groups thousands.
class TestSpanish : public QObject {
    Q_OBJECT
private slots:
    // Halves round to the even neighbour: 10,5 gives 10, 11,5 gives 12 and -0,5 gives 0. 32767 and
    // -32768 are the accepted limits and 32768 fails. Blanks around the digits are accepted, but a
    // trailing letter rejects the whole text.
    void toInt16_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "21" << true << 21;
        QTest::newRow("half to even down") << "10,5" << true << 10;
        QTest::newRow("half to even up") << "11,5" << true << 12;
        QTest::newRow("negative half") << "-0,5" << true << 0;
        QTest::newRow("thousands") << "1.234" << true << 1234;
        QTest::newRow("max") << "32767" << true << 32767;
        QTest::newRow("over") << "32768" << false << 0;
        QTest::newRow("min") << "-32768" << true << -32768;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letters") << "12a" << false << 0;
        QTest::newRow("blanks") << "  7 " << true << 7;
    }
    // A row marked not ok only checks that no value comes back; its expected value of 0 is never
    // compared.
    void toInt16() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        auto v = dv::toInt16(text);
        QCOMPARE(v.has_value(), ok);
        if (ok) QCOMPARE(*v, value);
    }

    // A dot groups thousands in "1.234,56" and "1.234.567" but is a decimal point in "12.5". A
    // trailing euro sign is accepted and ",5" reads as 0.5. Two commas, a lone comma or a letter
    // give no value.
    void parseNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("grouped") << "1.234,56" << true << 1234.56;
        QTest::newRow("two groups") << "1.234.567" << true << 1234567.0;
        QTest::newRow("sql dot") << "12.5" << true << 12.5;
        QTest::newRow("euro") << "1.234,50 €" << true << 1234.5;
        QTest::newRow("negative") << "-3,25" << true << -3.25;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("letter") << "1a" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("lone comma") << "," << false << 0.0;
    }
    // QCOMPARE on doubles compares fuzzily, so 1234.56 parsed from text matches the literal even
    // if the last bits differ.
    void parseNumber() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        auto v = dv::parseNumber(text);
        QCOMPARE(v.has_value(), ok);
        if (ok) QCOMPARE(*v, value);
    }

    // Patterns use English separators ("#,##0.00") while the output uses Spanish ones. As doubles,
    // 0.285 and 1.005 lie just below their half cent, yet they must show as 0,29 and 1,01. -0.001
    // rounds to zero and must not keep its minus sign. "#,##0" rounds 1234.5 up to 1.235.
    void formatNumber_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouping") << 1234.5 << "###,##0.00"
                                  << "1.234,50";
        QTest::newRow("millions") << 1234567.891 << "#,##0.00"
                                  << "1.234.567,89";
        QTest::newRow("small") << 0.5 << "#,##0.00"
                               << "0,50";
        QTest::newRow("negative") << -1234.5 << "#,##0.00"
                                  << "-1.234,50";
        QTest::newRow("euro suffix") << 121.0 << "#,##0.00 €"
                                     << "121,00 €";
        QTest::newRow("no decimals") << 1234.5 << "#,##0"
                                     << "1.235";
        QTest::newRow("no grouping") << 1234.5 << "0.00"
                                     << "1234,50";
        QTest::newRow("half cent up") << 0.285 << "0.00"
                                      << "0,29";
        QTest::newRow("half cent") << 1.005 << "0.00"
                                   << "1,01";
        QTest::newRow("negative zero") << -0.001 << "0.00"
                                       << "0,00";
        QTest::newRow("three decimals") << 2.5 << "#,##0.000"
                                        << "2,500";
    }
    // The formatted text must match exactly, separators and suffix included.
    void formatNumber() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(dv::formatNumber(value, pattern), text);
    }

    // A two-digit year of 29 lands in 2029 and one of 30 lands in 1930. An impossible date, month
    // 13 or month/year-only text must give no date, which the row marks with an invalid QDate.
    void dates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("d/m/yyyy") << "7/3/2013" << QDate(2013, 3, 7);
        QTest::newRow("dd-mm-yyyy") << "07-03-2013" << QDate(2013, 3, 7);
        QTest::newRow("yy 20s") << "1/1/29" << QDate(2029, 1, 1);
        QTest::newRow("yy 30s") << "1/1/30" << QDate(1930, 1, 1);
        QTest::newRow("iso") << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("not leap") << "29/02/2023" << QDate();
        QTest::newRow("month 13") << "1/13/2023" << QDate();
        QTest::newRow("word") << "ayer" << QDate();
        QTest::newRow("month/year") << "03/2024" << QDate();
    }
    // A row with an invalid expected date passes only if parseDate returns nothing.
    void dates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        auto d = dv::parseDate(text);
        QCOMPARE(d.has_value(), date.isValid());
        if (d) QCOMPARE(*d, date);
    }

    // Stored dates read digit by digit give what the general parser gives.
    void storedDates_data() {
        // The stored forms cover a time suffix, a non-leap 29 February, month 0 and 13, year 0,
        // single-digit fields, other separators, a stray letter and empty text. The empty one gets
        // the row name "empty" so that every row has a readable name.
        QTest::addColumn<QString>("stored");
        for (const char* t :
             {"2013-03-07", "2013-03-07 10:15:00", "2024-02-29", "2023-02-29", "2013-13-01", "2013-00-10",
              "0000-01-01", "2013-3-7", "07/03/2013", "2013-03-0x", "", "20130307", "2013/03/07"})
            QTest::newRow(*t ? t : "empty") << QString::fromLatin1(t);
    }
    // The reference is QDate::fromString on the first ten characters in yyyy-MM-dd form.
    // dateFromStored must agree with it on every input, including which ones are invalid.
    void storedDates() {
        QFETCH(QString, stored);
        const QDate general = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(dv::dateFromStored(stored), general);
        QCOMPARE(dv::dateFromStored(stored).isValid(), general.isValid());
    }

    // roundTo rounds halves away from zero on the decimal value: 2.675 gives 2.68 and -2.675 gives
    // -2.68, although the double is just below 2.675. sameAmount absorbs the binary error in 0.1 +
    // 0.2 but not a one-cent difference. toSpanishText drops a zero fraction, so 3.0 gives "3".
    void roundingCents() {
        QCOMPARE(dv::roundTo(2.675, 2), 2.68);
        QCOMPARE(dv::roundTo(-2.675, 2), -2.68);
        QVERIFY(dv::sameAmount(0.1 + 0.2, 0.3));
        QVERIFY(!dv::sameAmount(10.0, 10.01));
        QCOMPARE(dv::toSpanishText(12.5), QString("12,5"));
        QCOMPARE(dv::toSpanishText(3.0), QString("3"));
    }
};

// One temporary folder serves every slot in this class and is deleted with the object, so slots
// see each other's files.
class TestFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
private slots:
    // An existing file is found whatever the case of the name asked for ("1.mdb" and "1.Mdb" both
    // find 1.MDB). A name with no file behind it resolves to the folder path spelled as given.
    void caseBlindNames() {
        dv::setProgramFolder(dir.path());
        QFile f(dir.filePath("1.MDB"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(dv::resolvePath("1.mdb"), dir.filePath("1.MDB"));
        QVERIFY(dv::fileExists("1.Mdb"));
        QCOMPARE(dv::resolvePath("nuevo.CFG"), dir.filePath("nuevo.CFG"));
    }

    // 3 << 20 is 3,145,728 bytes. A copy from a missing source must fail with a message and leave
    // the 3 MB target untouched. The "*.bin*" filter would also catch leftovers such as b.bin plus
    // a suffix, so a count of 2 means only a.bin and b.bin exist.
    void safeCopyReplacesWholeOrNothing() {
        const QString src = dir.filePath("a.bin"), dst = dir.filePath("b.bin");
        QVERIFY(dv::writeFileAtomic(src, QByteArray(3 << 20, 'x')));
        QVERIFY(dv::writeFileAtomic(dst, "old"));
        QVERIFY(dv::safeCopyFile(src, dst));
        QCOMPARE(QFileInfo(dst).size(), qint64(3 << 20));
        const dv::Outcome missing = dv::safeCopyFile(dir.filePath("missing.bin"), dst);
        QVERIFY(!missing);
        QVERIFY(!missing.message().isEmpty());
        QCOMPARE(QFileInfo(dst).size(), qint64(3 << 20));
        // No temporary files are left behind.
        QCOMPARE(QDir(dir.path()).entryList({"*.bin*"}, QDir::Files).size(), 2);
    }

    // A disk that fills up in the last kilobytes of a write: the write
    // fails, says why in Spanish, and the old file stays whole.
    void fullDiskKeepsTheOldFile() {
        // The source is 65,536 bytes, and the target already holds the five bytes "antes".
        const QString src = dir.filePath("grande.bin"), dst = dir.filePath("destino.bin");
        QVERIFY(dv::writeFileAtomic(src, QByteArray(64 * 1024, 'n')));
        QVERIFY(dv::writeFileAtomic(dst, "antes"));
        // The list includes hidden files; at the end it is compared with the folder again to show
        // that no temporary file survived the failures.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Caps the bytes a write may put out at 3,000 short of the 65,536 to copy, so the copy
        // fails near its end.
        dv::setWriteLimitForTesting(64 * 1024 - 3000);
        const dv::Outcome copied = dv::safeCopyFile(src, dst);
        QVERIFY(!copied);
        QCOMPARE(copied.message(), QStringLiteral("No queda espacio en el disco"));
        // A direct atomic write of the same size hits the same cap and must report the same
        // message.
        const dv::Outcome written = dv::writeFileAtomic(dst, QByteArray(64 * 1024, 'n'));
        QVERIFY(!written);
        QCOMPARE(written.message(), QStringLiteral("No queda espacio en el disco"));
        // A cap of 0 makes even a short new file fail, and nuevo.CFG must not appear.
        dv::setWriteLimitForTesting(0);
        QVERIFY(!dv::writeFileAtomic(dir.filePath("nuevo.CFG"), "\"x\"\r\n"));
        // -1 is set back before the checks that follow, which read files, and before later slots,
        // which write them.
        dv::setWriteLimitForTesting(-1);
        QVERIFY(!QFileInfo::exists(dir.filePath("nuevo.CFG")));
        QFile f(dst);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antes"));
        // No temporary file is left behind, hidden ones included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    // A copy is checked before it replaces anything; a link at the target
    // is never written through.
    void checkedCopiesAndLinks() {
        // The checker receives the path of the finished temporary copy. It reads that copy whole
        // and then refuses it. Its failure message becomes the result of the copy, and the target
        // keeps "viejo".
        const QString src = dir.filePath("origen.bin"), dst = dir.filePath("copia.bin");
        QVERIFY(dv::writeFileAtomic(src, "nuevo"));
        QVERIFY(dv::writeFileAtomic(dst, "viejo"));
        QByteArray checked;
        const dv::Outcome refused = dv::safeCopyFile(src, dst, [&checked](const QString& temp) {
            QFile t(temp);
            if (t.open(QIODevice::ReadOnly)) checked = t.readAll();
            return dv::Outcome::failure(QStringLiteral("no es una base de datos"));
        });
        QVERIFY(!refused);
        QCOMPARE(checked, QByteArray("nuevo"));  // the whole copy, before the rename
        QCOMPARE(refused.message(), QStringLiteral("no es una base de datos"));
        QFile old(dst);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("viejo"));

        // A symbolic link at the target points to a file in another folder. Both the copy and the
        // atomic write must refuse it, the outside file must keep its text, and the link must
        // still be a link, not a regular file that replaced it.
        QTemporaryDir outside;
        const QString victim = outside.filePath("ajeno.txt");
        QVERIFY(dv::writeFileAtomic(victim, "de fuera"));
        const QString link = dir.filePath("enlace.MDB");
        QVERIFY(QFile::link(victim, link));
        QVERIFY(dv::isSymLink(link));
        const dv::Outcome throughLink = dv::safeCopyFile(src, link);
        QVERIFY(!throughLink);
        QVERIFY(throughLink.message().contains(QStringLiteral("enlace simbolico")));
        QVERIFY(!dv::writeFileAtomic(link, "encima"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("de fuera"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // writeTextLines ends every line with CR LF. quoted wraps the text in double quotes and
    // quotedDate writes the ISO date between # signs. readTextLines gives the lines back without
    // their endings and fails on a missing file.
    void quotedLinesRoundTrip() {
        const QString p = dir.filePath("v.txt");
        QVERIFY(dv::writeTextLines(p, {dv::quoted("VERSION=1.5"), dv::quotedDate(QDate(2024, 5, 6))}));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\"VERSION=1.5\"\r\n#2024-05-06#\r\n"));
        auto lines = dv::readTextLines(p);
        QVERIFY(lines);
        QCOMPARE(*lines, QStringList({"\"VERSION=1.5\"", "#2024-05-06#"}));
        QVERIFY(!dv::readTextLines(dir.filePath("nada.txt")));
    }

    // The link names ACCESO1.MDB while the file on disk is acceso1.mdb, so the target is found
    // case-blind. databaseForLink must open it. All databases are closed afterwards, and a missing
    // link gives an empty string.
    void dataLinks() {
        dv::setProgramFolder(dir.path());
        QVERIFY(dv::writeDataLink(dir.filePath("ACCESO1.UDL"), "ACCESO1.MDB"));
        QFile db(dir.filePath("acceso1.mdb"));
        QVERIFY(db.open(QIODevice::WriteOnly));
        db.close();
        QCOMPARE(dv::dataLinkTarget("acceso1.udl"), dir.filePath("acceso1.mdb"));
        QVERIFY(dv::databaseForLink("ACCESO1.UDL").isOpen());
        dv::closeAllDatabases();
        QCOMPARE(dv::dataLinkTarget("missing.udl"), QString());
    }

    // A file of the program folder that is a link to a device, a pipe, a
    // folder or something far larger than any real one is refused at once,
    // with a message naming it: never read until memory runs out, never
    // waited on.
    void onlyRegularFilesOfASaneSizeAreRead_data() {
        // Each row puts a different kind of non-regular or oversized entry at the same CFGPOS.CFG
        // path.
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("larger than the limit") << "large";
    }
    // Each row first clears whatever earlier rows or slots left behind: a file or link at the
    // path, a folder of that name, and copia.bin from checkedCopiesAndLinks.
    void onlyRegularFilesOfASaneSizeAreRead() {
        QFETCH(QString, kind);
        dv::setProgramFolder(dir.path());
        const QString name = QStringLiteral("CFGPOS.CFG");
        const QString path = dir.filePath(name);
        QFile::remove(path);
        QFile::remove(dir.filePath("copia.bin"));
        QDir(path).removeRecursively();
        if (kind == "zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        // mkfifo comes from sys/stat.h. 0600 gives the owner read and write access.
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir(name));
        if (kind == "large") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\"VALOR=1\"\r\n");
            // The file keeps its short real text but is grown to one byte past kLargestTextFile,
            // so only its size can cause the refusal.
            QVERIFY(f.resize(dv::kLargestTextFile + 1));
        }
        // The failure message must contain the file name; QVERIFY2 prints the message when it does
        // not.
        const dv::Result<QByteArray> read = dv::readSmallFile(path);
        QVERIFY(!read);
        QVERIFY2(read.message().contains(name), qPrintable(read.message()));
        QVERIFY(!dv::readTextLines(path));
        QCOMPARE(dv::dataLinkTarget(name), QString());
        QVERIFY(!dv::dataLinkSource(name));
        // Nor is anything but a regular file copied or opened as a database.
        if (kind != "large") {
            QVERIFY(!dv::safeCopyFile(path, dir.filePath("copia.bin")));
            QVERIFY(!QFileInfo::exists(dir.filePath("copia.bin")));
            QVERIFY(!dv::checkDatabaseFile(path, {}));
        }
        QFile::remove(path);
        QDir(path).removeRecursively();

        // A real one, as large as a real one may be, is read whole.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\"VALOR=1\"\r\n").repeated(1000));
        f.close();
        const auto lines = dv::readTextLines(path);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 1000);
    }
};

// Checks DataControl browsing, editing, LIKE matching, grid refreshes and headers against an
// SQLite file that is rebuilt for every slot.
class TestDataControl : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The handle is cleared before closeAllDatabases in both init and cleanup, so this class holds
    // no open copy of the connection when it is closed.
    QSqlDatabase db;
private slots:
    // Recreates dc.mdb as an empty file and opens it through dv::database. T gets a primary key
    // and three rows. N has no key and holds two identical rows.
    void init() {
        dvtest::failOnConnectionStillInUse();
        db = QSqlDatabase();
        dv::closeAllDatabases();
        const QString p = dir.filePath("dc.mdb");
        QFile::remove(p);
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        db = dv::database(p);
        QVERIFY(dv::sqlScript(db,
                              "CREATE TABLE T (COD INTEGER PRIMARY KEY, NOMBRE TEXT, IMPORTE REAL);\n"
                              "INSERT INTO T VALUES (1,'uno',1.5);\nINSERT INTO T VALUES (2,'dos',2.5);\n"
                              "INSERT INTO T VALUES (3,'tres',3.5);\n"
                              "CREATE TABLE N (A TEXT, B TEXT);\nINSERT INTO N VALUES ('x','1');\n"
                              "INSERT INTO N VALUES ('x','1');\n")
                    .ok);
    }
    // Drops the handle, then closes every database, in the same order as init.
    void cleanup() {
        db = QSqlDatabase();
        dv::closeAllDatabases();
    }

    // The "%" parameter binds to the LIKE in the record source, so all three rows load. Field
    // names match whatever their case. moveNext past the last row fails and sets eof. find also
    // moves the grid's current row. cancelUpdate discards a pending setField, while update writes
    // it to the table.
    void browseEditAddDelete() {
        dv::DataControl dc;
        QTableView view;
        dc.setConnection([this] { return db; });
        dc.bindView(&view);
        dc.setRecordSource("SELECT * FROM T WHERE NOMBRE LIKE ? ORDER BY 1", {"%"});
        dc.setUpdateTable("T");
        QVERIFY(dc.refresh());
        QCOMPARE(dc.recordCount(), 3);
        QCOMPARE(dc.field("nombre").toString(), QString("uno"));
        QVERIFY(dc.moveLast());
        QCOMPARE(dc.field(0).toInt(), 3);
        QVERIFY(!dc.moveNext());
        QVERIFY(dc.eof());
        QVERIFY(dc.find("COD", 2));
        QCOMPARE(view.currentIndex().row(), 1);
        dc.setField("NOMBRE", "DOS");
        dc.cancelUpdate();
        QCOMPARE(dc.field("NOMBRE").toString(), QString("dos"));
        dc.setField("NOMBRE", "DOS");
        QVERIFY(dc.update());
        QCOMPARE(dvtest::scalar(db, "SELECT NOMBRE FROM T WHERE COD=2").toString(), QString("DOS"));
        dc.addNew();
        QCOMPARE(dc.recordCount(), 4);
        dc.setField("COD", 9);
        dc.setField("NOMBRE", "nueve");
        QVERIFY(dc.update());
        QCOMPARE(dvtest::scalar(db, "SELECT COUNT(*) FROM T").toInt(), 4);
        dc.addNew();
        dc.cancelUpdate();
        QCOMPARE(dc.recordCount(), 4);
        // A duplicate key fails, reports, and stays pending.
        dc.moveFirst();
        dc.setField("COD", 9);
        QVERIFY(!dc.update());
        QVERIFY(!dc.lastError().isEmpty());
        dc.cancelUpdate();
        QVERIFY(dc.find("COD", 2));
        QVERIFY(dc.deleteCurrent());
        // Deleting COD 2 at position 1 leaves the current position at 1, which now holds COD 3.
        QCOMPARE(dc.currentRow(), 1);  // the position of the deleted row
        QCOMPARE(dc.field("COD").toInt(), 3);
        QCOMPARE(dvtest::scalar(db, "SELECT COUNT(*) FROM T").toInt(), 3);
        // The grid moving moves the current row.
        view.setCurrentIndex(dc.model()->index(0, 1));
        QCOMPARE(dc.field("COD").toInt(), 1);
        // Column 2 is IMPORTE; 1.5 is shown with a Spanish decimal comma.
        QCOMPARE(dc.displayText(0, 2), QString("1,5"));
    }

    // N has no key and two identical rows. Deleting the current one must remove just one of them,
    // leaving 1.
    void tableWithoutKeyDeletesOneRow() {
        dv::DataControl dc;
        dc.setConnection([this] { return db; });
        dc.setRecordSource("SELECT * FROM N");
        dc.setUpdateTable("N");
        QVERIFY(dc.refresh());
        QVERIFY(dc.deleteCurrent());
        QCOMPARE(dvtest::scalar(db, "SELECT COUNT(*) FROM N").toInt(), 1);
    }

    // Case is ignored for accented letters and ñ, but an accented letter never matches its plain
    // one. _ takes one character even when it is multibyte, and % may match nothing. The runs of
    // "%a" ending in b check both outcomes on a long text.
    void likeIgnoresSpanishCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("matches");
        QTest::newRow("accent upper") << "GARCÍA LÓPEZ"
                                      << "garcía%" << 1;
        QTest::newRow("eñe") << "PEÑA"
                             << "%eña" << 1;
        QTest::newRow("ascii") << "Bar Sol"
                               << "bar s%" << 1;
        QTest::newRow("one char") << "abc"
                                  << "a_c" << 1;
        QTest::newRow("one multibyte char") << "añc"
                                            << "a_c" << 1;
        QTest::newRow("accent differs") << "GARCIA"
                                        << "garcía" << 0;
        QTest::newRow("shorter") << "ab"
                                 << "abc" << 0;
        QTest::newRow("longer") << "abcd"
                                << "abc" << 0;
        QTest::newRow("empty any") << ""
                                   << "%" << 1;
        QTest::newRow("inner") << "20240315"
                               << "%0315" << 1;
        QTest::newRow("two wildcards") << "C/ Mayor, 8"
                                       << "%mayor%8" << 1;
        QTest::newRow("wildcard then one") << "abcbd"
                                           << "%b_" << 1;
        QTest::newRow("retry past a false start") << "aab"
                                                  << "%ab" << 1;
        QTest::newRow("one after any at the end") << "ab"
                                                  << "%_b_" << 0;
        QTest::newRow("many wildcards, no match") << QString(50, QLatin1Char('a')) << "%a%a%a%a%a%a%a%b" << 0;
        QTest::newRow("many wildcards, match") << QString(50, QLatin1Char('a')) + "b"
                                               << "%a%a%a%a%a%a%a%b" << 1;
        QTest::newRow("folding inside the search") << "XÑXÑXÑZ"
                                                   << "%ñ%ñz" << 1;
        // A NUL is a letter like any other: it neither ends the pattern nor
        // the text (a search for one NUL matched every row).
        QTest::newRow("nul pattern") << "abc" << QString(QChar(0)) << 0;
        QTest::newRow("search for a nul") << "abc" << QString::fromUtf8("%\0%", 3) << 0;
        QTest::newRow("nul inside the pattern") << "ab" << QString::fromUtf8("ab\0c", 4) << 0;
        QTest::newRow("nul pattern, nul text") << QString(QChar(0)) << QString(QChar(0)) << 1;
        QTest::newRow("nul inside the text") << QString::fromUtf8("ab\0c", 4) << "ab" << 0;
        QTest::newRow("nul matched by one") << QString::fromUtf8("a\0c", 3) << "a_c" << 1;
        QTest::newRow("multibyte after nul")
            << QString::fromUtf8("x\0Ñ", 4) << QString::fromUtf8("x\0ñ", 4) << 1;
    }
    // Each row runs through the connection's LIKE with both sides bound, giving 1 or 0.
    void likeIgnoresSpanishCase() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, matches);
        QCOMPARE(dvtest::scalar(db, "SELECT ? LIKE ?", {text, pattern}).toInt(), matches);
    }

    // A search with many wildcards against a long run of one letter: the
    // backtracking matcher tried every way of placing the wildcards and did
    // not end within the test's time limit; the two-pointer walk ends at once.
    void likeWorstCaseEnds() {
        // likeMatch is called directly on a 200-byte run of 'a'. The third argument sets the
        // escape character, so "%\\%%" matches any text holding a literal percent sign.
        const QByteArray text(200, 'a');
        QVERIFY(!dv::likeMatch("%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%b", text.constData()));
        QVERIFY(dv::likeMatch("%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%a%", text.constData()));
        QVERIFY(dv::likeMatch("%\\%%", "50% dto", '\\'));
        QVERIFY(!dv::likeMatch("%\\%%", "50 dto", '\\'));
    }

    // ESCAPE makes \% a literal percent sign. NULL LIKE gives NULL, not 0. "D%" matches only 'dos'
    // among uno, dos and tres, so case is ignored.
    void likeEscapeAndNull() {
        QCOMPARE(dvtest::scalar(db, "SELECT 'a%c' LIKE 'a\\%c' ESCAPE '\\'").toInt(), 1);
        QCOMPARE(dvtest::scalar(db, "SELECT 'abc' LIKE 'a\\%c' ESCAPE '\\'").toInt(), 0);
        QVERIFY(dvtest::scalar(db, "SELECT NULL LIKE 'a'").isNull());
        QCOMPARE(dvtest::scalar(db, "SELECT COUNT(*) FROM T WHERE NOMBRE LIKE ?", {"D%"}).toInt(), 1);
        // A search box holding a NUL finds nothing, as any text no row holds.
        QCOMPARE(dvtest::scalar(db, "SELECT COUNT(*) FROM T WHERE NOMBRE LIKE '%' || ? || '%'",
                                {QString(QChar(0))})
                     .toInt(),
                 0);
    }

    // A refresh with the same columns tells the grid which rows went, changed
    // or came; what the grid shows must still be the stored rows, in order.
    void refreshShowsTheStoredRows_data() {
        // Each change is made to W directly between two refreshes of the control. pendingNewRow
        // adds an unsaved row before the change, and the second refresh must drop it, since the
        // grid has to equal the stored rows.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("pendingNewRow");
        QTest::newRow("row added at the end") << "INSERT INTO W VALUES (4,'cuatro',4)" << false;
        QTest::newRow("row added between") << "INSERT INTO W VALUES (0,'cero',0)" << false;
        QTest::newRow("row taken away") << "DELETE FROM W WHERE COD = 2" << false;
        QTest::newRow("all taken away") << "DELETE FROM W" << false;
        QTest::newRow("value changed") << "UPDATE W SET NOMBRE = 'DOS' WHERE COD = 2" << false;
        QTest::newRow("same value, other type") << "UPDATE W SET V = 2.0 WHERE COD = 2" << false;
        QTest::newRow("nothing changed") << "SELECT 1" << false;
        QTest::newRow("new row stored") << "INSERT INTO W VALUES (4,'cuatro',4)" << true;
        QTest::newRow("new row dropped") << "SELECT 1" << true;
    }
    // init recreates dc.mdb before every row, so W can be created afresh each time without being
    // dropped.
    void refreshShowsTheStoredRows() {
        QFETCH(QString, change);
        QFETCH(bool, pendingNewRow);
        // V takes whatever type it is given.
        QVERIFY(dv::sqlScript(db,
                              "CREATE TABLE W (COD INTEGER PRIMARY KEY, NOMBRE TEXT, V);\n"
                              "INSERT INTO W VALUES (1,'uno',1);\nINSERT INTO W VALUES (2,'dos',2);\n"
                              "INSERT INTO W VALUES (3,'tres',3);\n")
                    .ok);
        dv::DataControl dc;
        QTableView view;
        dc.setConnection([this] { return db; });
        // The model tester watches the grid model's signals during both refreshes and fails the
        // test through QtTest if they are inconsistent.
        auto* grid = dv::bindGrid(&dc, &view, {{"COD", "Codigo"}, {"NOMBRE", "Nombre"}, {"V", "Valor"}});
        QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dc.setRecordSource("SELECT * FROM W ORDER BY COD");
        dc.setUpdateTable("W");
        QVERIFY(dc.refresh());
        // The current row is moved to the last row first, so the later check shows that a refresh
        // resets it.
        QVERIFY(dc.moveLast());
        if (pendingNewRow) dc.addNew();
        QVERIFY(dv::sqlExec(db, change).ok);
        QVERIFY(dc.refresh());
        const auto stored = dvtest::rows(db, "SELECT COD, NOMBRE, V FROM W ORDER BY COD");
        QCOMPARE(grid->rowCount(), stored.size());
        for (int r = 0; r < stored.size(); ++r) {
            for (int c = 0; c < 3; ++c) {
                QCOMPARE(dc.valueAt(r, c), stored.at(r).value(c));
                // The type check catches the "same value, other type" row: V holding 2.0 must come
                // back as a double, not the integer 2 it held before.
                QCOMPARE(dc.valueAt(r, c).typeId(), stored.at(r).value(c).typeId());
                QCOMPARE(grid->index(r, c).data().toString(), dc.displayText(r, c));
            }
        }
        // After a refresh the first row is current, or no row (-1) when the table is empty.
        QCOMPARE(dc.currentRow(), stored.isEmpty() ? -1 : 0);
        QCOMPARE(view.currentIndex().row(), stored.isEmpty() ? -1 : 0);
    }

    // The bound grid's headers remember caption sizes; they must measure as a
    // plain header does, also after their font changed.
    void boundHeadersMeasureAsPlainOnes() {
        // The plain view shares the bound view's model, so any difference in size hints comes from
        // the bound view's headers. A size of 0 checks the default font, and 24 checks again after
        // both headers of both views get a 24-point font.
        dv::DataControl dc;
        dc.setConnection([this] { return db; });
        QTableView bound;
        dv::bindGrid(&dc, &bound,
                     {{"COD", "Codigo"}, {"NOMBRE", "Nombre del cliente"}, {"IMPORTE", "Importe"}});
        dc.setRecordSource("SELECT * FROM T ORDER BY COD");
        QVERIFY(dc.refresh());
        QTableView plain;
        plain.setModel(bound.model());
        QFont big = plain.font();
        for (const int size : {0, 24}) {
            if (size) {
                big.setPointSize(size);
                for (QTableView* v : {&bound, &plain}) {
                    v->horizontalHeader()->setFont(big);
                    v->verticalHeader()->setFont(big);
                }
            }
            for (int c = 0; c < 3; ++c)
                QCOMPARE(bound.horizontalHeader()->sectionSizeHint(c),
                         plain.horizontalHeader()->sectionSizeHint(c));
            QCOMPARE(bound.verticalHeader()->sizeHint().width(), plain.verticalHeader()->sizeHint().width());
        }
    }

    // A source naming a missing table makes refresh fail, leaving no records, bof and eof both
    // true, and an error text.
    void badSourceIsReported() {
        dv::DataControl dc;
        dc.setConnection([this] { return db; });
        dc.setRecordSource("SELECT * FROM NoTable");
        QVERIFY(!dc.refresh());
        QCOMPARE(dc.recordCount(), 0);
        QVERIFY(dc.bof() && dc.eof());
        QVERIFY(!dc.lastError().isEmpty());
    }
};

// Checks the scripted dialog layer used in tests and that real message boxes show their text as
// plain text.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // setDialogs takes ownership of s and returns the layer it replaced, which is put back at the
    // end. s stays usable while it is installed. The answers are queued before the calls that use
    // them.
    void scriptedAnswersAndRecords() {
        auto* s = new dv::ScriptedDialogs;
        auto previous = dv::setDialogs(std::unique_ptr<dv::Dialogs>(s));
        s->answer(dv::MsgResult::Yes, "salir");
        s->answerInput("abc");
        QCOMPARE(dv::msgBox("¿Realmente desea salir?", dv::MsgButtons::YesNo, dv::MsgIcon::None, "Salir"),
                 dv::MsgResult::Yes);
        bool ok = false;
        QCOMPARE(dv::inputBox("Nombre", "Buscar", "%", &ok), QString("abc"));
        QVERIFY(ok);
        QCOMPARE(s->shown().size(), 2);
        QCOMPARE(s->shown().at(0).title, QString("Salir"));
        QCOMPARE(s->shown().at(1).defaultText, QString("%"));
        QVERIFY(s->unexpected().isEmpty());
        // An unforeseen question is answered No and recorded.
        QCOMPARE(dv::msgBox("¿Borrar?", dv::MsgButtons::YesNo), dv::MsgResult::No);
        QCOMPARE(s->unexpected().size(), 1);
        QCOMPARE(s->shown().last().title, dv::programTitle());
        dv::setDialogs(std::move(previous));
    }

    // Markup in a box's text (a company name from a file) is shown as typed.
    void messageBoxesShowPlainText() {
        // message blocks in the box's own event loop, so a 10 ms timer polls for the active modal
        // box. Once it finds the box, it stops, records the box's text format and text, and clicks
        // No.
        dv::QtDialogs qt;
        const QString text = QStringLiteral("Desea restaurar la empresa \"<b>BAR</b><img src=x>\"");
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            answer.stop();
            format = box->textFormat();
            shown = box->text();
            box->button(QMessageBox::No)->click();
        });
        answer.start(10);
        QCOMPARE(qt.message(text, dv::MsgButtons::YesNo, dv::MsgIcon::None, QStringLiteral("Dunvar")),
                 dv::MsgResult::No);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }
};

// Each class is registered to run, and the moc include is needed because the Q_OBJECT classes are
// defined in this .cpp file.
DV_TEST_CLASS(TestSpanish)
DV_TEST_CLASS(TestFiles)
DV_TEST_CLASS(TestDataControl)
DV_TEST_CLASS(TestDialogs)
#include "tst_platform.moc"
