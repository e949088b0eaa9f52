// Test helper: opens a company of a program folder with the program's own
// open procedure, as a second copy of the program would, and prints the
// outcome. With a start file named, it prints "ready" and waits for that file
// to appear before opening, so that a test can start two of them together.
// With --stop-after-claim it prints "claimed" once the company and a slot are
// claimed and then waits, before the company's file is copied, for the test
// to kill it there. With --stop-in-copy it prints "copying" and the
// temporary file's path once the company's file is written there, and waits
// before that file is checked and renamed into place. With --die-writing N
// it opens the company, commits N rows of its own in the working copy, one
// transaction each, then writes more rows inside one transaction that
// never ends (spilling them into the file, as a large one does), prints
// "writing" and the slot, and waits for the test to kill it there.
//
//   dv_open_company FOLDER CODE [STARTFILE | --stop-after-claim | --stop-in-copy | --die-writing N]
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "journal/YearTables.h"
#include "platform/Database.h"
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
// A session that dies inside a write: `committed` rows reach the working
// copy for good, then a transaction is left open with rows enough to be
// written into the file before its end.
int dieWriting(int code, int committed) {
    const dunvar::OpenResult r = dunvar::openCompany(dunvar::controlDatabase(), code);
    if (!r) {
        std::printf("%s\n", outcomeName(r));
        return 1;
    }
    QSqlDatabase db = dv::database(r->workingCopy);
    auto exec = [&](const QString& sql, const QVariantList& params = {}) {
        if (dv::sqlExec(db, sql, params).ok) return true;
        std::printf("failed %s\n", qPrintable(sql));
        return false;
    };
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Sesion (EMPRESA INTEGER, N INTEGER, TEXTO TEXT)")))
        return 1;
    for (int i = 0; i < committed; ++i)
        if (!exec(QStringLiteral("INSERT INTO T_Sesion VALUES (?, ?, 'guardada')"), {code, i})) return 1;
    // A small page cache makes SQLite write the open transaction's pages into
    // the file (after saving the old ones in its journal), as a large
    // transaction does.
    if (!exec(QStringLiteral("PRAGMA cache_size = 4")) || !exec(QStringLiteral("BEGIN"))) return 1;
    for (int i = 0; i < 400; ++i)
        if (!exec(QStringLiteral("INSERT INTO T_Sesion VALUES (?, ?, ?)"),
                  {code, committed + i, QStringLiteral("a medias ") + QString(1000, QLatin1Char('x'))}))
            return 1;
    if (!exec(QStringLiteral("UPDATE T_Sesion SET TEXTO = 'cambiada a medias' WHERE N < ?"), {committed}))
        return 1;
    std::printf("writing %s\n", qPrintable(r->slot));
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}

}  // namespace

int main(int argc, char** argv) {
    dunvar::registerYearTables();  // as the program registers it at start-up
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
    const QString mode = args.size() > 3 ? args.at(3) : QString();
    if (mode == QLatin1String("--die-writing")) return dieWriting(code, args.value(4).toInt());
    if (mode == QLatin1String("--stop-in-copy")) {
        dv::setWrittenHookForTesting([](const QString& temp) {
            std::printf("copying %s\n", qPrintable(temp));
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        });
    } else if (mode == QLatin1String("--stop-after-claim")) {
        dunvar::setCompanyStepHookForTesting([](dunvar::CompanyStep step) {
            if (step != dunvar::CompanyStep::OpenClaimed) return;
            std::printf("claimed\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        });
    } else if (!mode.isEmpty()) {
        std::printf("ready\n");
        std::fflush(stdout);
        while (!QFileInfo::exists(args.at(3))) QThread::usleep(200);
    }
    const dunvar::OpenResult r = dunvar::openCompany(dunvar::controlDatabase(), code);
    std::printf("%s %s\n", outcomeName(r), r ? qPrintable(r->slot) : "");
    std::fflush(stdout);
    return 0;
}
