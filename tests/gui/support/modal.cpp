#include "modal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace guitest {

namespace {
int pending = 0;  // actions still waiting for their window
int timedOut = 0; // actions whose window never came

void poll(const std::shared_ptr<std::function<void(QWidget*)>>& action, QWidget* before,
          const std::shared_ptr<QElapsedTimer>& clock, int timeoutMs) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible() && modal->isActiveWindow()) {
        --pending;
        (*action)(modal);
        wakeEventLoop(); // the action may have ended the modal loop
        return;
    }
    if (clock->elapsed() > timeoutMs) {
        --pending;
        ++timedOut; // modalHandled() reports it
        return;
    }
    QTimer::singleShot(10, [=] { poll(action, before, clock, timeoutMs); });
}
} // namespace

void wakeEventLoop() {
    QCoreApplication::eventDispatcher()->wakeUp();
}

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs) {
    ++pending;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(action));
    // A window that is already modal is passed over.
    QWidget* before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [=] { poll(shared, before, clock, timeoutMs); });
}

bool modalHandled() {
    if (pending > 0) return false; // still waiting: ask again later
    const bool ok = timedOut == 0;
    timedOut = 0;
    return ok;
}

} // namespace guitest
