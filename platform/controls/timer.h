#pragma once
// A non-visual timer component: an on/off state and an unsigned 32-bit interval
// in milliseconds of its own, ticking through the message loop.
//
// A setting takes effect only when the new value differs; every such change
// restarts the countdown. On with interval 0 counts as on but never ticks. An
// interval above the longest wait that the system supports waits that longest
// wait between ticks.

#include <QObject>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(uint interval READ interval WRITE setInterval)
public:
    // On, with 1000 ms, as a newly placed timer component is.
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    bool enabled() const { return enabled_; }
    // Throws ResourceError "Not enough timers available" when the system gives
    // no timer; the new state is kept all the same (on, without ticks).
    void setEnabled(bool enabled);

    quint32 interval() const { return intervalMs_; }
    // Throws as setEnabled does.
    void setInterval(quint32 intervalMs);

    // The longest wait that one system timer supports, in milliseconds.
    static quint32 longestWaitMs();

    // Tests: while set, every request for a system timer is refused.
    static void setRefuseSystemTimersForTesting(bool refuse);

signals:
    void timer();

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    void restart();

    bool enabled_ = true;
    quint32 intervalMs_ = 1000;
    int timerId_ = 0;
};

} // namespace platform
