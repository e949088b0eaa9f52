#pragma once
// The value of a read a check relies on: a read that fails fails the current
// test with its message and the database's text, and gives an empty value.
#include <QTest>

#include "platform/Outcome.h"

namespace dvtest {

template <class T>
T readOk(const dv::Result<T>& read) {
    if (!read)
        QTest::qFail(qPrintable(dv::fullText(read.outcome(), QStringLiteral(" :: "))), __FILE__, __LINE__);
    return read.valueOr(T{});
}

}  // namespace dvtest
