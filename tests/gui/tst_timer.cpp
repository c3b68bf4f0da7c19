// The timer component through the real message loop: when a setting restarts
// the countdown, when it never ticks, and a system that gives no timer.

#include "gui_test.h"
#include "platform/base/errors.h"
#include "platform/controls/timer.h"
#include "platform/forms/widget_factory.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <memory>

using platform::Timer;

namespace {

// A system timer counts in its own clock's ticks (Windows: 15.6 ms on most
// machines), so a tick may read as early as that on the test's clock.
constexpr qint64 clockTickMs = 16;

// Milliseconds from start until the next tick, or -1 when none comes within waitMs.
qint64 msUntilTick(QSignalSpy& ticks, const QElapsedTimer& start, int waitMs) {
    ticks.clear();
    if (!ticks.wait(waitMs)) return -1;
    return start.elapsed();
}

std::unique_ptr<Timer> stoppedTimer(quint32 intervalMs) {
    auto t = std::make_unique<Timer>();
    t->setEnabled(false);
    t->setInterval(intervalMs);
    return t;
}

} // namespace

class TimerTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        Timer::setRefuseSystemTimersForTesting(false);
        guitest::verifyCleanUp();
    }

    void layoutSettingsReachTheComponent() {
        QObject owner;
        QObject* component = platform::createPlatformComponent(QStringLiteral("Timer"), &owner);
        auto* t = qobject_cast<Timer*>(component);
        QVERIFY(t);
        QVERIFY(t->setProperty("enabled", false));
        QVERIFY(t->setProperty("interval", 500));
        QCOMPARE(t->enabled(), false);
        QCOMPARE(t->interval(), 500u);
    }

    void sameValueDoesNotRestartTheCountdown() {
        // Margins of half an interval, for a loaded machine.
        auto t = stoppedTimer(1000);
        QSignalSpy ticks(t.get(), &Timer::timer);
        QElapsedTimer start;
        start.start();
        t->setEnabled(true);
        QTest::qWait(500);
        QVERIFY(ticks.isEmpty());
        const qint64 again = start.elapsed();
        t->setEnabled(true);
        t->setInterval(1000);
        // Not restarted: the tick comes 1000 ms after the start, before a
        // countdown begun again could end.
        const qint64 at = msUntilTick(ticks, start, 3000);
        QVERIFY2(at >= 1000 - clockTickMs && at < again + 1000, qPrintable(QString::number(at)));
    }

    void aChangeRestartsTheCountdown_data() {
        QTest::addColumn<bool>("throughOffAndOn");
        QTest::newRow("new interval") << false;
        QTest::newRow("off and on again") << true;
    }
    void aChangeRestartsTheCountdown() {
        QFETCH(bool, throughOffAndOn);
        auto t = stoppedTimer(600);
        QSignalSpy ticks(t.get(), &Timer::timer);
        t->setEnabled(true);
        QTest::qWait(200);
        QElapsedTimer restart;
        restart.start();
        if (throughOffAndOn) {
            t->setEnabled(false);
            t->setEnabled(true);
        } else {
            t->setInterval(601);
        }
        QVERIFY(ticks.isEmpty());
        // One full interval from the change: nothing at the old 600 ms mark.
        const qint64 at = msUntilTick(ticks, restart, 2000);
        QVERIFY2(at >= 600 - clockTickMs, qPrintable(QString::number(at)));
        // And it goes on ticking at that interval.
        QVERIFY(ticks.wait(2000));
    }

    void intervalZeroCountsAsOnButNeverTicks() {
        auto t = stoppedTimer(0);
        QSignalSpy ticks(t.get(), &Timer::timer);
        t->setEnabled(true);
        QVERIFY(t->enabled());
        QVERIFY(!ticks.wait(300));
        t->setInterval(50);
        QVERIFY(ticks.wait(1000));
    }

    void intervalAboveTheLongestWaitDoesNotTick_data() {
        QTest::addColumn<quint32>("intervalMs");
        QTest::newRow("2^31") << quint32(2147483648u);
        QTest::newRow("-1 tenths") << quint32(4294967196u);
        QTest::newRow("2^32-1") << quint32(4294967295u);
    }
    void intervalAboveTheLongestWaitDoesNotTick() {
        QFETCH(quint32, intervalMs);
        auto t = stoppedTimer(intervalMs);
        QSignalSpy ticks(t.get(), &Timer::timer);
        t->setEnabled(true);
        QCOMPARE(t->interval(), intervalMs);
        QVERIFY(!ticks.wait(300));
    }

    void refusedTimerKeepsTheNewState() {
        auto t = stoppedTimer(50);
        QSignalSpy ticks(t.get(), &Timer::timer);
        Timer::setRefuseSystemTimersForTesting(true);
        try {
            t->setEnabled(true);
            QFAIL("no error");
        } catch (const platform::ResourceError& e) {
            QCOMPARE(e.message(), QStringLiteral("Not enough timers available"));
        }
        QVERIFY(t->enabled());
        QVERIFY(!ticks.wait(200));
        // On already: no new request, so no error.
        t->setEnabled(true);
        // A new interval asks again.
        QVERIFY_THROWS_EXCEPTION(platform::ResourceError, t->setInterval(60));
        QCOMPARE(t->interval(), 60u);
        Timer::setRefuseSystemTimersForTesting(false);
        t->setInterval(70);
        QVERIFY(ticks.wait(1000));
    }
};

DUOMIRA_GUI_TEST_MAIN(TimerTest)
#include "tst_timer.moc"
