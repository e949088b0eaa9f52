#include "support/TestMain.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <cstring>
#include <memory>
#include <vector>

#include "docprint/Registration.h"
#include "listings/Registration.h"
#include "masterdata/LookupReceivers.h"
#include "pos/LookupReceivers.h"
#include "purchases/Registration.h"
#include "salesdocs/LookupReceivers.h"

namespace dvtest {
namespace {
struct Entry {
    const char* name;
    std::function<QObject*()> factory;
};
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}
}  // namespace

int registerTest(const char* name, std::function<QObject*()> factory) {
    registry().push_back({name, std::move(factory)});
    return int(registry().size());
}
}  // namespace dvtest

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The lookups' receivers, as start-up registers them.
    dunvar::registerMasterdataReceivers();
    dunvar::registerSalesdocsReceivers();
    dunvar::registerDocprintReceivers();
    dunvar::registerPosReceivers();
    dunvar::registerPurchasesReceivers();
    dunvar::registerListingsReceivers();
    const char* only = nullptr;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        args.erase(args.begin() + 1);
    }
    int failed = 0, ran = 0;
    for (auto& e : dvtest::registry()) {
        if (only && std::strcmp(only, e.name) != 0) continue;
        std::unique_ptr<QObject> t(e.factory());
        failed += QTest::qExec(t.get(), int(args.size()), args.data()) != 0 ? 1 : 0;
        ++ran;
    }
    return failed ? 1 : (ran ? 0 : 2);
}
