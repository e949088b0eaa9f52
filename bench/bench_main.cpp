// Runs the benchmarks on the generated company and prints, for each pair,
// the program's time against the bare SQLite time of the same statement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>

#include "BenchCompany.h"
#include "journal/Registration.h"
#include "listings/Registration.h"
#include "salesdocs/LookupReceivers.h"
#include "salesdocs/Registration.h"
#include "taxbooks/Registration.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;  // real time per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dunvar::registerDocumentListCommands();
    dunvar::registerJournalCommands();
    // The editor's line takes its article through the lookup's receiver.
    dunvar::registerSalesdocsReceivers();
    dunvar::registerTaxbooksCommands();
    dunvar::registerListingsCommands();
    if (bench::openBenchCompany().isEmpty()) return 1;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-16s %12s %12s %8s\n", "measure", "program", "bare SQLite", "ratio");
    bool withinLimit = true;
    for (const char* name : {"InvoiceList", "DateSearch", "NextNumber", "DocumentTotals", "AcceptLine",
                             "CodeLookup", "ArticleByCode", "ArticleByDesc", "JournalOpen", "NextEntry",
                             "AccountSums", "CustomerSums", "VatQuarter", "VatYear", "LikeTypical",
                             "LikeWorst", "TicketLine", "InvoicePdf", "InvoiceRangePdf", "LedgerBusy",
                             "TrialAccounts", "TrialGroups", "JournalPdf", "ListingGrid", "ListingPrint"}) {
        const auto p = reporter.seconds.find(std::string("BM_") + name + "_Program");
        const auto b = reporter.seconds.find(std::string("BM_") + name + "_Bare");
        if (p == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0) continue;
        const double ratio = p->second / b->second;
        std::printf("%-16s %9.3f ms %9.3f ms %8.2f\n", name, p->second * 1e3, b->second * 1e3, ratio);
        const std::string n(name);
        if ((n == "InvoiceList" || n == "JournalOpen" || n == "NextEntry" || n == "AccountSums" ||
             n == "VatQuarter" || n == "VatYear" || n == "LedgerBusy" || n == "TrialAccounts" ||
             n == "TrialGroups" || n == "JournalPdf" || n == "ListingGrid" || n == "ListingPrint") &&
            ratio > 1.5)
            withinLimit = false;
    }
    std::printf(
        "The invoice list, the journal, its books, the VAT summary and the listings must stay within 1.5 times "
        "the bare queries: %s\n",
        withinLimit ? "yes" : "NO");
    benchmark::Shutdown();
    return withinLimit ? 0 : 2;
}
