/*
 * Unit tests for the shell's configuration code, using Qt Test with data-driven cases where a
 * `_data` slot feeds rows to the slot of the same name. `TestConfiguracion` covers the `.CFG` line
 * parser, date-to-SQL conversion, the NIF letter, running SQL against an open company and creating
 * a fiscal-year journal table. `TestConfigLoader` writes 43-line config files into a temporary
 * folder and checks how `loadConfig` fills a `ProgramState`. It also checks how a bad line, a
 * short file or a missing file resets later fields, how the fiscal year survives only a reload of
 * the same company, and how text round-trips through the file's encoding.
 */
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include "journal/YearTables.h"
#include "platform/Database.h"
#include "platform/TextFile.h"
#include "shell/ConfigFile.h"
#include "shell/ConfigTable.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

class TestConfiguracion : public QObject {
    Q_OBJECT
private slots:
    // `Obtener_Valor` returns the text after the first `=`, without the closing character. For
    // example, `"A=B=C"` gives `B=C`. A line with no `=` keeps its opening quote. An empty line,
    // or an unquoted `KEY=`, gives no value at all.
    void obtenerValor_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value");
        QTest::newRow("version") << "\"VERSION=1.5\"" << true << "1.5";
        QTest::newRow("logo") << "\"LOGOTIPO=logo.jpg\"" << true << "logo.jpg";
        QTest::newRow("empty value") << "\"IVA_DEFAULT=\"" << true << "";
        QTest::newRow("no equals") << "\"ABC\"" << true << "\"ABC";
        QTest::newRow("two equals") << "\"A=B=C\"" << true << "B=C";
        QTest::newRow("quote inside") << "\"NOM_EMP=Bar \"Sol\"\"" << true << "Bar \"Sol\"";
        QTest::newRow("empty line") << "" << false << "";
        QTest::newRow("ends with equals") << "KEY=" << false << "";
    }
    void obtenerValor() {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        QFETCH(QString, value);
        auto v = Obtener_Valor(line);
        QCOMPARE(v.has_value(), ok);
        if (ok) QCOMPARE(*v, value);
    }

    // `Fecha_SQL` turns `d/m/y` or ISO dates into a quoted ISO literal, reading a two-digit year
    // such as 24 as 2024. Any text it cannot read as a real date, including 31 February, comes
    // back unchanged rather than empty.
    void fechaSql_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("d/m/yyyy") << "7/3/2013"
                                  << "'2013-03-07'";
        QTest::newRow("end of year") << "31/12/2013"
                                     << "'2013-12-31'";
        QTest::newRow("two-digit year") << "1/2/24"
                                        << "'2024-02-01'";
        QTest::newRow("stored form") << "2024-02-29"
                                     << "'2024-02-29'";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("word") << "hola"
                              << "hola";
        QTest::newRow("impossible day") << "31/02/2013"
                                        << "31/02/2013";
        QTest::newRow("month only") << "03/2024"
                                    << "03/2024";
    }
    void fechaSql() {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(Fecha_SQL(text), literal);
    }

    // `Letra_NIF` accepts only remainders 0 to 22. A remainder outside that range gives an empty
    // string. The last row derives its remainder from a full number: 12345678 % 23 is 14.
    void letraNif_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<QString>("letter");
        QTest::newRow("0") << 0 << "T";
        QTest::newRow("1") << 1 << "R";
        QTest::newRow("22") << 22 << "E";
        QTest::newRow("23") << 23 << "";
        QTest::newRow("-1") << -1 << "";
        QTest::newRow("12345678") << (12345678 % 23) << "Z";
    }
    void letraNif() {
        QFETCH(int, rest);
        QFETCH(QString, letter);
        QCOMPARE(Letra_NIF(rest), letter);
    }

    // Needs a company with at least one client. A malformed `DELETE` must fail without removing
    // any rows. Values passed as bound parameters are stored literally, so quotes and semicolons
    // in a name stay part of the name.
    void ejecutarSqlBadStatementChangesNothing() {
        dvtest::CompanyScope company;
        QVERIFY2(company.ok(), qPrintable(company.error()));
        const int before = dvtest::scalar(companyDb(), "SELECT COUNT(*) FROM T_Clientes").toInt();
        QVERIFY(before > 0);
        auto r = Ejecutar_SQL("DELETE FROM T_Clientes WHERE");
        QVERIFY(!r.ok);
        QCOMPARE(dvtest::scalar(companyDb(), "SELECT COUNT(*) FROM T_Clientes").toInt(), before);
        r = Ejecutar_SQL("UPDATE T_Clientes SET NOMBRE = ? WHERE COD_CLI = ?",
                         {"O'Brien; DROP TABLE T_Clientes", 1});
        QVERIFY(r.ok);
        QCOMPARE(dvtest::scalar(companyDb(), "SELECT NOMBRE FROM T_Clientes WHERE COD_CLI = 1").toString(),
                 QString("O'Brien; DROP TABLE T_Clientes"));
        // `finish()` must report no errors before `DB_FILE` is cleared, because clearing it leaves
        // no open company for the scope to check.
        QVERIFY(company.finish().isEmpty());
        // With no company open nothing runs and nothing breaks.
        state().DB_FILE.clear();
        QVERIFY(!Ejecutar_SQL("DELETE FROM T_Clientes").ok);
    }

    // Journal tables are named `T_` plus four digits. Creating one adds the ten listed columns in
    // order, and creating it again succeeds while keeping its rows.
    void crearTablaEjercicio() {
        dvtest::CompanyScope company;
        QVERIFY2(company.ok(), qPrintable(company.error()));
        auto db = [] { return companyDb(); };
        QVERIFY(!dv::tableExists(db(), "T_2031"));
        QVERIFY(Crear_Tabla_Ejercicio("T_2031"));
        QCOMPARE(dv::tableColumns(db(), "T_2031"),
                 QStringList({"ID", "Asiento", "L_Asiento", "Fecha", "Cuenta", "Descripcion", "Debe", "Haber",
                              "S_Deudor", "S_Acreedor"}));
        QVERIFY(dv::sqlExec(db(),
                            "INSERT INTO T_2031 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                            "VALUES (1, '2031-01-01', '570000000', 'Apertura', 10, 0)")
                    .ok);
        // An existing journal and its entries are left alone.
        QVERIFY(Crear_Tabla_Ejercicio("T_2031"));
        QCOMPARE(dvtest::scalar(db(), "SELECT COUNT(*) FROM T_2031").toInt(), 1);
        // The database refuses an account longer than nine characters.
        QVERIFY(!dv::sqlExec(db(), "INSERT INTO T_2031 (Asiento, Cuenta) VALUES (2, '5700000001')").ok);
        // Each rejected name must create nothing. This includes names with a trailing or leading
        // newline, and a name that is already taken by `T_Clientes`.
        for (const char* bad : {"T_31", "T_2031; DROP TABLE T_Clientes", "T_Clientes", "2031", "T_20311",
                                "T_2032\n", "\nT_2032"}) {
            QVERIFY2(!Crear_Tabla_Ejercicio(QString::fromUtf8(bad)), bad);
        }
        // Confirms that none of the newline variants slipped through as a `T_2032` table.
        QCOMPARE(dvtest::scalar(db(), "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'T_2032%'").toInt(),
                 0);
        QVERIFY(dv::tableExists(db(), "T_Clientes"));
        QVERIFY(company.finish().isEmpty());
    }
};

class TestConfigLoader : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Every loader test reuses this one file inside the class's temporary folder, rewriting it
    // before loading.
    QString path() { return dir.filePath("9.CFG"); }
    QStringList fullValues() {
        QStringList v;
        for (int i = 0; i < 43; ++i) v << QString("v%1").arg(i + 1);
        // whole-number lines
        for (int n : {2, 3, 5, 6, 27, 30, 38, 39, 41}) v[n - 1] = QString::number(n * 10);
        v[12] = "TRUE";
        v[32] = "1";
        v[33] = "0";
        return v;
    }
private slots:
    // The one table of the lines agrees with the shipped template, line by
    // line, and every line the loader keeps names where it goes.
    void tableMatchesTheShippedTemplate() {
        // The template is read from the Qt resource. Each of its 43 lines must equal the quoted
        // key plus the template value from the matching table row.
        const auto lines = dv::readTextLines(QStringLiteral(":/data/CONFIG.CFG"));
        QVERIFY(lines);
        QCOMPARE(lines->size(), 43);
        for (int i = 0; i < 43; ++i) {
            const ConfigLine& l = configTable()[i];
            QCOMPARE(l.position, i + 1);
            QCOMPARE(lines->at(i),
                     dv::quoted(QString::fromLatin1(l.key) + QString::fromUtf8(l.templateValue)));
            QCOMPARE(configKeys()[i], QString::fromLatin1(l.key));
            // A row's kind and its target pointer must agree: a text row points at a text field,
            // and a number row at a number field.
            QCOMPARE(l.kind == ConfigKind::Text, l.text != nullptr);
            QCOMPARE(l.kind == ConfigKind::Number, l.number != nullptr);
        }
        // Written from the template's values, the file loads every line.
        QStringList values;
        for (const ConfigLine& l : configTable()) values << QString::fromUtf8(l.templateValue);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("T.CFG"));
        QVERIFY(writeConfig(file, values));
        ProgramState s;
        // `loadConfig` returns how many lines it applied, so 43 means the whole template loaded.
        QCOMPARE(loadConfig(s, file), 43);
        QCOMPARE(s.IVA_DEFAULT, 21);
        QCOMPARE(s.FUENTETICKETS, QStringLiteral("Arial"));
    }

    void fullFileFillsEveryVariable() {
        QVERIFY(writeConfig(path(), fullValues()));
        auto lines = dv::readTextLines(path());
        QVERIFY(lines);
        QCOMPARE(lines->size(), 43);
        // The written `CONTROL_STOCK` line carries a blank before the value. The loader keeps that
        // blank, and `stockControlOn` still reads `" 1"` as on.
        QCOMPARE(lines->at(32), QString("\"CONTROL_STOCK= 1\""));
        QCOMPARE(lines->at(31), QString("\"SECUENCIA APERTURA CAJON=v32\""));
        ProgramState s;
        QCOMPARE(loadConfig(s, path()), 43);
        QCOMPARE(s.Logo, QString("v1"));
        QCOMPARE(s.AnchoLogo, 20);
        QCOMPARE(s.AltoLogo, 30);
        QCOMPARE(s.formato, QString("v4"));
        QCOMPARE(s.AnchoFormato, 50);
        QCOMPARE(s.AltoFormato, 60);
        QCOMPARE(s.Pie_Pagina1, QString("v7"));
        QCOMPARE(s.Pie_PaginaT2, QString("v12"));
        QCOMPARE(s.Empresa, QString("v14"));
        QCOMPARE(s.Telefono, QString("v19"));
        QCOMPARE(s.ControlGarantia, QString("v20"));
        QCOMPARE(s.ImprimirCodigoBarras, QString("v21"));
        QCOMPARE(s.LeyPD, QString("v22"));
        QCOMPARE(s.ImpresoraDefault, QString("v23"));
        QCOMPARE(s.ImpresoraTickets, QString("v24"));
        QCOMPARE(s.FTP_USER, QString("v25"));
        QCOMPARE(s.FTP_PASSWORD, QString("v26"));
        QCOMPARE(s.IVA_DEFAULT, 270);
        QCOMPARE(s.APERTURA_CAJON, QString("v28"));
        QCOMPARE(s.TPVTACTIL_INICIO, QString("v29"));
        QCOMPARE(s.NUMLINEAS_FINAL_TICKETS, 300);
        QCOMPARE(s.USAR_IMPRESORA_TICKETS_EN_FACTURAS, QString("v31"));
        QCOMPARE(s.SECUENCIA_APERTURA_CAJON, QString("v32"));
        QCOMPARE(s.CONTROL_STOCK, QString(" 1"));
        QVERIFY(s.stockControlOn());
        QCOMPARE(s.PRECIOIVA_INCLUIDO_EN_TICKETS, QString("v35"));
        QCOMPARE(s.LOGOTICKETS, QString("v37"));
        QCOMPARE(s.ANCHOLOGOTICKETS, 380);
        QCOMPARE(s.ALTOLOGOTICKETS, 390);
        QCOMPARE(s.FUENTETICKETS, QString("v40"));
        QCOMPARE(s.TAMANOFUENTETICKETS, 410);
        QCOMPARE(s.AUTOMATIZARTICKETS, QString("v42"));
        QCOMPARE(s.INDICARUNIDADESTPVBAR, QString("v43"));
        // `AnoActual` is not read from the file. It is set to `T_` plus the current calendar year.
        QCOMPARE(s.AnoActual, QString("T_%1").arg(QDate::currentDate().year()));
    }

    // A whole number that cannot be parsed stops the load at that line. The return value, 26,
    // counts only the lines applied before it.
    void badWholeNumberStopsTheLoad() {
        QStringList v = fullValues();
        v[26] = "veintiuno";  // IVA_DEFAULT
        QVERIFY(writeConfig(path(), v));
        ProgramState s;
        s.FTP_USER = "anterior";
        s.APERTURA_CAJON = "LPT1";
        QCOMPARE(loadConfig(s, path()), 26);
        QCOMPARE(s.FTP_USER, QString("v25"));   // before the bad line: applied
        QCOMPARE(s.IVA_DEFAULT, 0);             // the bad line: not applied
        // Fields after the failing line are reset to defaults, so values left from a previously
        // loaded company never survive.
        QCOMPARE(s.APERTURA_CAJON, QString());  // after it: defaults, never the old company's
        QCOMPARE(s.AnoActual.size(), 6);
    }

    void emptyFontSizeStopsBeforeTheLastLines() {
        QStringList v = fullValues();
        v[40] = "";
        QVERIFY(writeConfig(path(), v));
        ProgramState s;
        s.AUTOMATIZARTICKETS = "1";
        QCOMPARE(loadConfig(s, path()), 40);
        QCOMPARE(s.AUTOMATIZARTICKETS, QString());
    }

    // Whole-number lines accept a comma decimal and round half to even. For example, 10,5 gives 10
    // and 11,5 gives 12, while -2,5 gives -2. Surrounding blanks are ignored.
    void bankersRounding_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("loaded");
        QTest::newRow("10,5") << "10,5" << 10;
        QTest::newRow("11,5") << "11,5" << 12;
        QTest::newRow("10,6") << "10,6" << 11;
        QTest::newRow("-2,5") << "-2,5" << -2;
        QTest::newRow("blanks") << " 21 " << 21;
    }
    void bankersRounding() {
        QFETCH(QString, typed);
        QFETCH(int, loaded);
        QStringList v = fullValues();
        v[1] = typed;
        QVERIFY(writeConfig(path(), v));
        ProgramState s;
        QCOMPARE(loadConfig(s, path()), 43);
        QCOMPARE(s.AnchoLogo, loaded);
    }

    void outOfRangeAndMissingFile() {
        QStringList v = fullValues();
        v[1] = "40000";
        QVERIFY(writeConfig(path(), v));
        ProgramState s;
        QCOMPARE(loadConfig(s, path()), 1);
        ProgramState t;
        t.Empresa = "Anterior S.L.";
        t.AnoActual = "T_1999";
        QCOMPARE(loadConfig(t, dir.filePath("no-existe.CFG")), 0);
        QCOMPARE(t.Empresa, QString());
        QCOMPARE(t.AnoActual, QString("T_%1").arg(QDate::currentDate().year()));
    }

    // A file cut to 20 lines loads those 20 and resets every later field. Lines beyond the 43rd,
    // including a trailing empty line, are ignored.
    void shortFileAndExtraLines() {
        QStringList lines = configLines(fullValues()).mid(0, 20);
        QVERIFY(dv::writeTextLines(path(), lines));
        ProgramState s;
        s.LeyPD = "texto anterior";
        QCOMPARE(loadConfig(s, path()), 20);
        QCOMPARE(s.ControlGarantia, QString("v20"));
        QCOMPARE(s.LeyPD, QString());
        QStringList more = configLines(fullValues());
        more << "\"EXTRA=1\""
             << "";
        QVERIFY(dv::writeTextLines(path(), more));
        QCOMPARE(loadConfig(s, path()), 43);
    }

    // `Cargar_Valores` keeps a chosen `AnoActual` only while `yearChosenFor` names the same
    // `CFG_FILE`. Switching to another file goes back to the calendar year.
    void fiscalYearKeptOnlyForTheSameCompany() {
        dvtest::TempProgramFolder folder;
        auto& s = state();
        s.CFG_FILE = "1.CFG";
        Cargar_Valores();
        const QString calendar = QString("T_%1").arg(QDate::currentDate().year());
        QCOMPARE(s.AnoActual, calendar);
        QCOMPARE(s.Empresa, QString("COMERCIAL DEMO, S.L."));
        s.AnoActual = "T_2024";
        s.yearChosenFor = "1.CFG";
        Cargar_Valores();
        QCOMPARE(s.AnoActual, QString("T_2024"));
        s.CFG_FILE = "2.CFG";
        Cargar_Valores();
        QCOMPARE(s.AnoActual, calendar);
    }

    // The file stores text in a single-byte Windows encoding with CRLF line ends, as the byte
    // check shows. Loading must turn those bytes back into the same Unicode text, including the
    // euro sign.
    void windows1252Text() {
        QStringList v = fullValues();
        v[13] = "Cañas y Tapas €";
        QVERIFY(writeConfig(path(), v));
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(
            bytes.contains("NOM_EMP=Ca\xF1"
                           "as y Tapas \x80\"\r\n"));
        ProgramState s;
        loadConfig(s, path());
        QCOMPARE(s.Empresa, QString("Cañas y Tapas €"));
    }
};

// Both test classes are registered with the shared test main. The `.moc` include is needed because
// the `Q_OBJECT` classes are declared in this `.cpp` file.
DV_TEST_CLASS(TestConfiguracion)
DV_TEST_CLASS(TestConfigLoader)
#include "tst_configuracion.moc"
