/*
 * Runs a single Qt timer from a flag and an interval: the constructor and both setters go through
 * restart(), and timerEvent() turns the ticks into the timer() signal.
 */
#include "platform/controls/timer.h"

#include "platform/base/errors.h"

#include <QTimerEvent>
#include <algorithm>
#include <climits>

namespace platform {

namespace {
bool refuseSystemTimers = false;
}

Timer::Timer(QObject* parent) : QObject(parent) {
    restart();
}

Timer::~Timer() = default;

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    restart();
}

void Timer::setInterval(quint32 intervalMs) {
    if (intervalMs == intervalMs_) return;
    intervalMs_ = intervalMs;
    restart();
}

quint32 Timer::longestWaitMs() {
    // startTimer() is given an int, so restart() caps at this before narrowing: 4000000000 ms
    // waits 2147483647 ms.
    return INT_MAX;
}

void Timer::setRefuseSystemTimersForTesting(bool refuse) {
    refuseSystemTimers = refuse;
}

void Timer::restart() {
    if (timerId_ != 0) {
        killTimer(timerId_);
        // Cleared before the early return below, so that a stopped timer's id is not killed again
        // later.
        timerId_ = 0;
    }
    if (!enabled_ || intervalMs_ == 0) return;
    // A precise timer keeps ticks regular; a coarse one may drift by 5 %.
    const int waitMs = int(std::min(intervalMs_, longestWaitMs()));
    timerId_ = refuseSystemTimers ? 0 : startTimer(waitMs, Qt::PreciseTimer);
    if (timerId_ == 0) throw ResourceError(QStringLiteral("Not enough timers available"));
}

void Timer::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timerId_) {
        QObject::timerEvent(e);
        return;
    }
    emit timer();
}

} // namespace platform
