#pragma once
// The large company the benchmarks run on: ten years of a busy shop,
// generated once into a cached program folder and reused while the company
// schema is unchanged.
#include <QList>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace bench {

struct CompanySize {
    int years = 10;
    int firstYear = 2015;
    int invoicesPerYear = 5000;
    int linesPerInvoice = 4;
    int budgets = 20000;
    int deliveryNotes = 20000;
    int linesPerOtherDocument = 2;
    int customers = 5000;
    int articles = 20000;
    int tickets = 500000;  // over the ten years, numbered on across them
    int linesPerTicket = 2;
    int journalLinesPerYear = 100000;  // sales entries of three lines each
    int ticketsPerYear = 15000;
    int purchasesPerYear = 1200;
    int ratesPerPurchase = 2;
};

// Makes (or finds) the company and points the program state at it: the
// program folder, its working copy and a fiscal year in the middle of the ten.
// Returns the fiscal year's four digits; empty after a failure (printed).
QString openBenchCompany(const CompanySize& size = {});

// Whether the company still holds what it was made with (the benchmarks put
// back what they write); a changed one is made again at the next start.
bool companyUnchanged();

// The highest row id of a table of the company, and the ids above it later:
// a measure that adds rows takes away exactly those, never a row it found.
qint64 highestId(const QString& table, const QString& idColumn);
QList<qint64> idsAbove(const QString& table, const QString& idColumn, qint64 highest);

// The path of the company's database file, for the bare SQLite connection.
QString benchDatabasePath();

// A writable plain connection to the company file with the program's journal
// and sync settings, the reference the program's writes are measured against.
sqlite3* bareWritableDb();
// Runs one statement on it, every value bound; returns the first column of
// the first row (or the rows read when `rows`).
qint64 bareStep(const QString& sql, const QVariantList& params, int* rows = nullptr);

}  // namespace bench
