// Test helper: opens a company of a program folder with the program's own
// open procedure, as a second copy of the program would, and prints the
// outcome. With a start file named, it prints "ready" and waits for that file
// to appear before opening, so that a test can start two of them together.
// With --stop-after-claim it prints "claimed" once the company and a slot are
// claimed and then waits, before the company's file is copied, for the test
// to kill it there.
//
//   dv_open_company FOLDER CODE [STARTFILE | --stop-after-claim]
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "platform/Files.h"
#include "shell/Companies.h"

namespace {
const char* outcomeName(const dunvar::OpenResult& r) {
    if (r) return "Opened";
    switch (r.outcome().reason<dunvar::OpenRefusal>()) {
        case dunvar::OpenRefusal::NoCompany:
            return "NoCompany";
        case dunvar::OpenRefusal::InUse:
            return "InUse";
        case dunvar::OpenRefusal::NoSlot:
            return "NoSlot";
        case dunvar::OpenRefusal::CopyFailed:
            return "CopyFailed";
        case dunvar::OpenRefusal::NotACompany:
            return "NotACompany";
        case dunvar::OpenRefusal::BadName:
            return "BadName";
        case dunvar::OpenRefusal::SchemaRefused:
            return "SchemaRefused";
        case dunvar::OpenRefusal::ControlError:
            return "ControlError";
    }
    return "?";
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: dv_open_company CARPETA CODIGO [ARCHIVO_INICIO]\n");
        return 2;
    }
    dv::setProgramFolder(args.at(1));
    const int code = args.at(2).toInt();
    // Connect before the start signal, so both copies race on the open itself.
    if (!dunvar::controlDatabase().isOpen()) {
        std::printf("ControlError\n");
        return 1;
    }
    if (args.size() > 3 && args.at(3) == QLatin1String("--stop-after-claim")) {
        dunvar::setCompanyStepHookForTesting([](dunvar::CompanyStep step) {
            if (step != dunvar::CompanyStep::OpenClaimed) return;
            std::printf("claimed\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        });
    } else if (args.size() > 3) {
        std::printf("ready\n");
        std::fflush(stdout);
        while (!QFileInfo::exists(args.at(3))) QThread::usleep(200);
    }
    const dunvar::OpenResult r = dunvar::openCompany(dunvar::controlDatabase(), code);
    std::printf("%s %s\n", outcomeName(r), r ? qPrintable(r->slot) : "");
    std::fflush(stdout);
    return 0;
}
