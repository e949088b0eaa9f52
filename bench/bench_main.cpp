// Runs the benchmarks on the generated company and prints, for each pair,
// the program's time against the bare time of the same work (the SQLite
// statements alone, or a plain PDF writer drawing the same texts).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchCompany.h"
#include "platform/Dialogs.h"

// The program's own start-up registration: commands and lookup receivers.
void registerAllCommands();

namespace {

// Nobody is there to press "Aceptar": the note that a print went to a PDF
// file is answered at once, and any other box is said on the error output
// (it would block a real user too) and cancelled.
class BenchDialogs : public dv::Dialogs {
public:
    dv::MsgResult message(const QString& text, dv::MsgButtons buttons, dv::MsgIcon icon,
                          const QString&) override {
        if (icon == dv::MsgIcon::Information && buttons == dv::MsgButtons::Ok) return dv::MsgResult::Ok;
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(text));
        return buttons == dv::MsgButtons::YesNo ? dv::MsgResult::No : dv::MsgResult::Cancel;
    }
    QString input(const QString& prompt, const QString&, const QString&, bool* accepted, bool) override {
        std::fprintf(stderr, "unexpected input box: %s\n", qPrintable(prompt));
        if (accepted) *accepted = false;
        return {};
    }
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;      // real time per iteration (the median of repetitions)
    std::map<std::string, std::string> errors;  // rows that stopped on a failure
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name;
            if (r.error_occurred) {
                errors[name] = r.error_message;
            } else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && r.repetitions <= 1) {
                seconds[name] = r.real_accumulated_time / double(r.iterations);
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                seconds[name] = r.real_accumulated_time / double(r.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// A row passes when the program takes at most half again the bare time, or
// at most a millisecond more: below that the user cannot tell them apart.
constexpr double kMostRatio = 1.5;
constexpr double kMostExtraSeconds = 0.001;

// The offscreen platform says on every window raised that it cannot raise
// windows; between the rows that is only noise.
QtMessageHandler qtMessages = nullptr;
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support raise()"))) return;
    if (qtMessages) qtMessages(type, context, text);
}

// A time in the unit that suits it: "42.1 ms", "96.3 us", "75 ns".
std::string timeText(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qtMessages = qInstallMessageHandler(quietMessages);
    registerAllCommands();
    dv::setDialogs(std::make_unique<BenchDialogs>());
    if (bench::openBenchCompany().isEmpty()) return 1;

    // One pass of a row is at the mercy of the disk and of whatever else runs
    // at that moment: unless told otherwise, each row runs three times and
    // the medians are compared.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* a : args)
        repetitionsGiven = repetitionsGiven || std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    static char threeRepetitions[] = "--benchmark_repetitions=3";
    if (!repetitionsGiven) args.push_back(threeRepetitions);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-16s %12s %12s %8s  %s\n", "measure", "program", "bare", "ratio", "within");
    bool allWithin = true;
    for (const char* name :
         {"InvoiceList",   "DateSearch",    "NextNumber",    "DocumentTotals",  "AcceptLine",
          "CodeLookup",    "ArticleByCode", "ArticleByDesc", "JournalOpen",     "NextEntry",
          "AccountSums",   "CustomerSums",  "VatQuarter",    "VatYear",         "LikeTypical",
          "LikeWorst",     "TicketLine",    "InvoicePdf",    "InvoiceRangePdf", "LedgerBusy",
          "TrialAccounts", "TrialGroups",   "JournalPdf",    "ListingGrid",     "ListingPrint"}) {
        const std::string program = std::string("BM_") + name + "_Program";
        const std::string bare = std::string("BM_") + name + "_Bare";
        bool failed = false;
        for (const std::string& run : {program, bare}) {
            if (const auto e = reporter.errors.find(run); e != reporter.errors.end()) {
                std::printf("%-16s FAILED (%s): %s\n", name, run.c_str(), e->second.c_str());
                failed = true;
            }
        }
        if (failed) {
            allWithin = false;
            continue;
        }
        const auto p = reporter.seconds.find(program);
        const auto b = reporter.seconds.find(bare);
        if (p == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0)
            continue;  // filtered out
        const double ratio = p->second / b->second;
        const bool within = ratio <= kMostRatio || p->second - b->second <= kMostExtraSeconds;
        allWithin = allWithin && within;
        std::printf("%-16s %12s %12s %8.2f  %s\n", name, timeText(p->second).c_str(),
                    timeText(b->second).c_str(), ratio, within ? "yes" : "NO");
    }
    std::printf("Every measure within %.1f times its bare counterpart or %.0f ms of it: %s\n", kMostRatio,
                kMostExtraSeconds * 1e3, allWithin ? "yes" : "NO");
    benchmark::Shutdown();
    // The benchmarks put back what they write; a company they changed would
    // skew the next run, so the next start makes it again.
    if (!bench::companyUnchanged()) {
        std::printf("The run changed the benchmark company: the next run makes it again.\n");
        return 3;
    }
    return allWithin ? 0 : 2;
}
