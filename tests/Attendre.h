// Waiting in Qt tests while events flow. Qt 6.8's QTRY_ macros narrow a long to an int inside the
// test's own code, which a build with warnings as errors rejects; these wait the same 5 s.
#pragma once

#include <QtTest>

// Waits until `a` equals `b`, then compares them as QCOMPARE does, with its message.
#define ATTENDRE_COMPARE(a, b)                                   \
    do {                                                         \
        (void)QTest::qWaitFor([&] { return bool((a) == (b)); }); \
        QCOMPARE(a, b);                                          \
    } while (false)

// Waits until `condition` holds, and fails if it never does.
#define ATTENDRE_VERIFY(condition) QVERIFY(QTest::qWaitFor([&] { return bool(condition); }))
