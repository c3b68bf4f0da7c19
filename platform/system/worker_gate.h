#pragma once
// What the GUI thread takes while it waits for the worker (offGuiThread): paints,
// timer ticks and every other event that is no input pass; Escape, a press of
// the waiting window's cancel button and its close box give the wait up and
// are carried out after it; all other input is dropped. A window that became
// modal during the wait (an error box) takes its input as usual. After a short
// moment the wait cursor shows, until the wait ends.

#include <QObject>
#include <QPointer>
#include <functional>

class QEventLoop;
class QTimer;
class QWidget;

namespace platform {

// How long a wait goes on before the wait cursor shows.
inline constexpr int kWaitCursorDelayMs = 250;

class WaitGate : public QObject {
public:
    // Gates the events of the loop that waits; giving up ends that loop.
    explicit WaitGate(QEventLoop& loop);
    ~WaitGate() override;

    // Posts what gave the wait up (a key, a click, a close), to run once the
    // event loop has it again.
    void carryOut();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void giveUp(std::function<void()> action);

    QEventLoop& loop_;
    QPointer<QWidget> modalAtStart_;
    QTimer* cursorTimer_;
    bool cursorShown_ = false;
    bool givenUp_ = false;
    std::function<void()> action_;
};

} // namespace platform
