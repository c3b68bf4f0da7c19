/*
 * Filters the whole application's events while one event loop waits for a worker, and ends that
 * loop when the user gives up. The constructor installs the filter and starts the cursor timer.
 * The filter sorts each event, and giveUp stores a follow-up action and exits the loop. The
 * waiting code then calls carryOut, which only queues the action, so it is delivered after the
 * gate is destroyed and its filter removed.
 */
#include "platform/system/worker_gate.h"

#include "platform/base/button_role.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace platform {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

// The cancel button that w is or lies in.
QAbstractButton* cancelButtonAt(QWidget* w) {
    // The walk stops at the top-level window. A disabled cancel button ends it with nullptr, so a
    // press there is dropped and the wait goes on.
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && buttonRole(*b) == ButtonRole::Cancel)
            return b->isEnabled() ? b : nullptr;
    return nullptr;
}

} // namespace

WaitGate::WaitGate(QEventLoop& loop)
    : loop_(loop), modalAtStart_(QApplication::activeModalWidget()),
      cursorTimer_(new QTimer(this)) {
    cursorTimer_->setSingleShot(true);
    connect(cursorTimer_, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorShown_ = true;
    });
    // A wait of 100 ms ends before the 250 ms delay; the timer, a child of the gate, goes with it
    // and the cursor never changes.
    cursorTimer_->start(kWaitCursorDelayMs);
    qApp->installEventFilter(this);
}

WaitGate::~WaitGate() {
    qApp->removeEventFilter(this);
    // Override cursors form a stack: restoring without having set one would pop a cursor that
    // belongs to other code.
    if (cursorShown_) QApplication::restoreOverrideCursor();
}

void WaitGate::carryOut() {
    if (action_) action_();
    action_ = nullptr;
}

void WaitGate::giveUp(std::function<void()> action) {
    // The first reason wins: with Escape and then a click on cancel, only Escape is carried out.
    if (givenUp_) return;
    givenUp_ = true;
    action_ = std::move(action);
    loop_.exit();
}

bool WaitGate::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::Close && !isInput(type)) return false;
    if (!watched->isWidgetType()) return false; // the window passes it on to a widget
    auto* w = static_cast<QWidget*>(watched);
    QWidget* modal = QApplication::activeModalWidget();
    // Only a modal window opened since the wait began is exempt; the one already active at the
    // start stays gated.
    if (modal && modal != modalAtStart_ && w->window() == modal) return false;

    if (type == QEvent::Close) {
        if (!w->isWindow()) return false;
        // An ignored close event leaves the window open until the queued close() runs; called
        // directly, that close would meet this filter again and be swallowed.
        e->ignore();
        if (!givenUp_)
            giveUp([w = QPointer<QWidget>(w)] {
                if (w)
                    QMetaObject::invokeMethod(
                        w, [w] { w->close(); }, Qt::QueuedConnection);
            });
        return true;
    }
    if (givenUp_) return true;
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Enter on the numeric keypad carries KeypadModifier; masking it lets that key match,
        // while Ctrl+Space still does not.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (isCancelKey(*key)) {
            // The keyboard rules press the cancel button once the wait is over.
            giveUp([w = QPointer<QWidget>(w)] {
                if (w)
                    QCoreApplication::postEvent(
                        w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
        } else if (QAbstractButton* b = cancelButtonAt(w);
                   b && b == w && mods == Qt::NoModifier &&
                   (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                    key->key() == Qt::Key_Enter)) {
            giveUp([b = QPointer<QAbstractButton>(b)] {
                if (b) QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
            });
        }
    } else if (type == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (QAbstractButton* b = cancelButtonAt(w))
            giveUp([b = QPointer<QAbstractButton>(b)] {
                if (b) QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
            });
    }
    return true;
}

} // namespace platform
