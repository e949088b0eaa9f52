#pragma once
// One test program per source folder: each tst_*.cpp registers its classes
// with DV_TEST_CLASS and the shared main runs them all (or the one named as
// the first argument).
#include <QObject>
#include <functional>

namespace dvtest {
int registerTest(const char* name, std::function<QObject*()> factory);
}

#define DV_TEST_CLASS(Cls) \
    static const int dv_test_registered_##Cls = ::dvtest::registerTest(#Cls, [] { return new Cls; });
