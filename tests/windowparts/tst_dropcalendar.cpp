/*
 * Exercises DropCalendar in three ways. drop selects the date and starts the timer, each grow adds
 * height up to the full size and the timer then stops, and fold hides it at zero height. open
 * shows it at full size at once. The popup option makes it a window of its own, placed by a global
 * point.
 */
#include <QDate>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "support/TestMain.h"
#include "windowparts/DropCalendar.h"

using dunvar::DropCalendar;

// The one drop-down calendar every date field of the program uses, driven
// as the windows drive it, for each look they give it.
class TestDropCalendar : public QObject {
    Q_OBJECT
private slots:
    void dropsGrowsAndFolds_data() {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<bool>("grid");
        QTest::newRow("as the month needs (journal)") << QSize() << false;
        // 3500 × 2500 twips at 15 twips a pixel is about 233 × 167 pixels.
        QTest::newRow("tax books, 3500 x 2500 twips") << QSize(233, 167) << true;
        QTest::newRow("purchase invoice, taller than the month") << QSize(290, 400) << false;
    }
    void dropsGrowsAndFolds() {
        QFETCH(QSize, design);
        QFETCH(bool, grid);
        QWidget window;
        window.resize(900, 700);
        window.show();
        auto* c = new DropCalendar(&window, {.design = design, .grid = grid});
        // The names the windows and their tests find it by.
        QCOMPARE(window.findChild<QCalendarWidget*>(QStringLiteral("Calendario")), c);
        QTimer* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        QCOMPARE(timer, c->timer());
        QCOMPARE(c->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(c->isGridVisible(), grid);
        QVERIFY(c->isHidden());

        c->drop(QDate(2024, 2, 29), QPoint(40, 60));
        QCOMPARE(c->selectedDate(), QDate(2024, 2, 29));
        QVERIFY(timer->isActive());
        QVERIFY(c->isHidden());  // it shows with the first tick
        // An empty design size expands to the size hint, so the full size is the larger of design
        // and hint in each direction.
        const QSize full = design.expandedTo(c->sizeHint());
        // If the full height is 167 pixels, the expected count is (167 + 16) / 17 + 1 = 11 ticks.
        int ticks = 0;
        // The loop calls grow itself instead of waiting for the timer, and the cap of 100 keeps a
        // timer that never stops from hanging the test.
        while (timer->isActive() && ticks < 100) {
            c->grow();
            QVERIFY(c->isVisible());
            QVERIFY(c->height() <= full.height());
            ++ticks;
        }
        QVERIFY(!timer->isActive());
        QCOMPARE(c->geometry(), QRect(QPoint(40, 60), full));
        // About 250 twips (17 pixels) a tick, and one more tick to stop.
        QCOMPARE(ticks, (full.height() + 16) / 17 + 1);

        c->fold();
        QVERIFY(c->isHidden());
        QCOMPARE(c->height(), 0);
        QVERIFY(!timer->isActive());
    }

    void opensAtOnce() {
        QWidget window;
        window.show();
        auto* c = new DropCalendar(&window, {.grid = true});
        c->open(QDate(2025, 12, 31), QPoint(10, 20));
        QVERIFY(c->isVisible());
        QVERIFY(!c->timer()->isActive());
        QCOMPARE(c->selectedDate(), QDate(2025, 12, 31));
        QCOMPARE(c->geometry(), QRect(QPoint(10, 20), c->sizeHint()));
        c->fold();
        QVERIFY(c->isHidden());
    }

    void aPopUpIsAWindowOfItsOwn() {
        QWidget window;
        window.show();
        auto* c = new DropCalendar(&window, {.popup = true});
        QVERIFY(c->isWindow());
        // A popup is placed with a global point, hence mapToGlobal.
        c->open(QDate(2024, 3, 1), window.mapToGlobal(QPoint(0, 0)));
        QVERIFY(c->isVisible());
        c->fold();
        QVERIFY(c->isHidden());
    }
};

DV_TEST_CLASS(TestDropCalendar)

#include "tst_dropcalendar.moc"
