// Test helper: opens a company of a program folder with the program's own
// open procedure, as a second copy of the program would, and prints the
// outcome. With a start file named, it prints "ready" and waits for that file
// to appear before opening, so that a test can start two of them together.
//
//   dv_open_company FOLDER CODE [STARTFILE]
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "platform/Files.h"
#include "shell/Companies.h"

namespace {
const char* outcomeName(dunvar::OpenOutcome o) {
    switch (o) {
        case dunvar::OpenOutcome::Opened:
            return "Opened";
        case dunvar::OpenOutcome::NoCompany:
            return "NoCompany";
        case dunvar::OpenOutcome::InUse:
            return "InUse";
        case dunvar::OpenOutcome::NoSlot:
            return "NoSlot";
        case dunvar::OpenOutcome::CopyFailed:
            return "CopyFailed";
        case dunvar::OpenOutcome::SchemaRefused:
            return "SchemaRefused";
        case dunvar::OpenOutcome::ControlError:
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
    if (args.size() > 3) {
        std::printf("ready\n");
        std::fflush(stdout);
        while (!QFileInfo::exists(args.at(3))) QThread::usleep(200);
    }
    const dunvar::OpenResult r = dunvar::openCompany(dunvar::controlDatabase(), code);
    std::printf("%s %s\n", outcomeName(r.outcome), qPrintable(r.slot));
    std::fflush(stdout);
    return 0;
}
