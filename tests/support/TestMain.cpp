/*
 * Collects the test classes registered through registerTest and runs each with QTest::qExec under
 * one QApplication. Before that it registers the lookup receivers and year tables and installs
 * dialogs that fail any test that opens a box.
 */
#include "support/TestMain.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <cstring>
#include <memory>
#include <vector>

#include "docprint/Registration.h"
#include "journal/YearTables.h"
#include "listings/Registration.h"
#include "masterdata/LookupReceivers.h"
#include "platform/Dialogs.h"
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
    // A function-local static is built on first use, so registrations from other files' static
    // initializers work whatever their order.
    static std::vector<Entry> r;
    return r;
}
}  // namespace

int registerTest(const char* name, std::function<QObject*()> factory) {
    registry().push_back({name, std::move(factory)});
    return int(registry().size());
}
// Outside a scripted-dialogs scope no box may open: a real one would wait
// for a click that never comes. Meeting one fails the test at once.
class NoBoxesExpected : public dv::Dialogs {
public:
    dv::MsgResult message(const QString& text, dv::MsgButtons buttons, dv::MsgIcon, const QString&) override {
        QTest::qFail(qPrintable(QStringLiteral("caja de mensaje inesperada: ") + text), __FILE__, __LINE__);
        // Answers Ok when that is the only button and Cancel otherwise, so the code after the box
        // takes its declining path.
        return buttons == dv::MsgButtons::Ok ? dv::MsgResult::Ok : dv::MsgResult::Cancel;
    }
    QString input(const QString& prompt, const QString&, const QString&, bool* accepted, bool) override {
        QTest::qFail(qPrintable(QStringLiteral("peticion de texto inesperada: ") + prompt), __FILE__,
                     __LINE__);
        if (accepted) *accepted = false;
        return QString();
    }
};
}  // namespace dvtest

int main(int argc, char** argv) {
    // Defaults to the offscreen platform unless the environment names one; it must be set before
    // QApplication is made.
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
    // The journal's yearly tables, which opening a company makes.
    dunvar::registerYearTables();
    // Stays installed except while a ScriptedDialogsScope replaces it for a test's lifetime and
    // then puts it back.
    dv::setDialogs(std::make_unique<dvtest::NoBoxesExpected>());
    const char* only = nullptr;
    std::vector<char*> args(argv, argv + argc);
    // A first argument not starting with '-' names the one class to run. It is removed so QTest
    // does not see it, and the remaining arguments go to each qExec.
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
    // Returns 1 when any class failed, 2 when none ran (for example, a name that matches no
    // class), and 0 otherwise.
    return failed ? 1 : (ran ? 0 : 2);
}
