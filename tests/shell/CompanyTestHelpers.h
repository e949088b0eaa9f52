#pragma once
// Small readers and writers of the control database and of company files for
// the company tests.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "platform/Database.h"
#include "platform/Files.h"
#include "shell/Companies.h"
#include "support/Sql.h"

namespace companytest {

// True when a rule that can fail succeeded; a failure's words go to the test
// log, so that a failing check says why.
inline bool succeeded(const dv::Outcome& outcome) {
    if (!outcome) qWarning("%s", qPrintable(dv::fullText(outcome, QStringLiteral(" / "))));
    return outcome.ok();
}
template <class T>
bool succeeded(const dv::Result<T>& result) {
    return succeeded(result.outcome()) && result.ok();
}

// True when the result is a success that did what is expected.
template <class T>
bool gave(const dv::Result<T>& result, const T& expected) {
    return succeeded(result) && *result == expected;
}
inline bool gave(const dunvar::UnlockResult& result, dunvar::Unlocking expected) {
    return succeeded(result) && result->how == expected;
}

inline QString estado(int code) {
    auto v = dv::sqlValue(dunvar::controlDatabase(),
                          QStringLiteral("SELECT ESTADO FROM T_Empresas WHERE COD_EMP = ?"), {code})
                 .valueOr({});
    return v ? v->toString() : QStringLiteral("<none>");
}

inline QString slotFile(const QString& access) {
    auto v = dv::sqlValue(dunvar::controlDatabase(),
                          QStringLiteral("SELECT DB_FILE FROM T_Accesos WHERE F_ACCESS = ?"), {access})
                 .valueOr({});
    return v ? v->toString() : QStringLiteral("<none>");
}

inline int slotsNaming(const QString& file) {
    auto v = dv::sqlValue(dunvar::controlDatabase(),
                          QStringLiteral("SELECT COUNT(*) FROM T_Accesos WHERE DB_FILE = ? COLLATE NOCASE"),
                          {file})
                 .valueOr({});
    return v ? v->toInt() : -1;
}

inline bool exec(const QString& sql, const QVariantList& params = {}) {
    return dv::sqlExec(dunvar::controlDatabase(), sql, params).ok;
}

// The whole control database as text, to show that nothing was written.
inline QString controlSnapshot() {
    QString out;
    for (const char* sql : {"SELECT * FROM T_Empresas ORDER BY 1", "SELECT * FROM T_Accesos ORDER BY 1"}) {
        for (const auto& r : dvtest::rows(dunvar::controlDatabase(), QString::fromLatin1(sql))) {
            for (int i = 0; i < r.count(); ++i) out += r.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// A row in a marker table of a company file (the file is closed afterwards).
inline bool putMarker(const QString& file, const QString& text) {
    const QString path = dv::resolvePath(file);
    bool ok = false;
    {
        QSqlDatabase db = dv::database(path);
        ok = dv::sqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS T_TestMarca (TEXTO TEXT)")).ok &&
             dv::sqlExec(db, QStringLiteral("INSERT INTO T_TestMarca VALUES (?)"), {text}).ok;
    }
    dv::closeDatabase(path);
    return ok;
}

inline bool hasMarker(const QString& file, const QString& text) {
    const QString path = dv::resolvePath(file);
    bool found = false;
    {
        QSqlDatabase db = dv::database(path);
        if (dv::tableExists(db, QStringLiteral("T_TestMarca"))) {
            auto v =
                dv::sqlValue(db, QStringLiteral("SELECT COUNT(*) FROM T_TestMarca WHERE TEXTO = ?"), {text})
                    .valueOr({});
            found = v && v->toInt() > 0;
        }
    }
    dv::closeDatabase(path);
    return found;
}

inline bool hasTable(const QString& file, const QString& table) {
    const QString path = dv::resolvePath(file);
    bool found = false;
    { found = dv::tableExists(dv::database(path), table); }
    dv::closeDatabase(path);
    return found;
}

inline QByteArray bytesOf(const QString& file) {
    QFile f(dv::resolvePath(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A second company, a copy of the demo one under its own name.
inline bool addCompany(int code, const QString& name) {
    const QString db = QString::number(code) + QStringLiteral(".MDB");
    dv::closeDatabase(dv::resolvePath(QStringLiteral("1.MDB")));
    if (!dv::safeCopyFile(dv::resolvePath(QStringLiteral("1.MDB")), dv::resolvePath(db))) return false;
    if (!QFile::copy(dv::resolvePath(QStringLiteral("1.CFG")),
                     dv::resolvePath(QString::number(code) + QStringLiteral(".CFG"))))
        return false;
    return exec(
        QStringLiteral(
            "INSERT INTO T_Empresas VALUES (?, ?, 'B00000000', 'Calle', '28001', 'MADRID', 'LIBRE', 2)"),
        {code, name});
}

// Runs the deferred deletes of windows that were closed.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace companytest
