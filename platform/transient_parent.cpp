/*
 * Gives a window the main form's window as transient parent at the moment it is shown.
 * keepOverMainWindow installs an event filter as a child of the window, so the two end together,
 * and the filter does its work at every showing.
 */
#include "platform/transient_parent.h"

#include "platform/application.h"
#include "platform/form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Sets the transient parent when the window is shown: its native window exists
// by then and is not mapped yet.
class TransientParentOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The cast holds because the filter's parent is the QWidget that it was created with.
        if (e->type() == QEvent::Show && watched == parent()) apply(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void apply(QWidget* window) {
        QWindow* handle = window->windowHandle();
        const Application* app = Application::instance();
        const QWidget* main = app ? app->mainForm() : nullptr;
        if (!handle || handle->transientParent() || !main || main == window) return;
        // A hidden main form is not used; the next showing tries again.
        if (QWindow* mainHandle = main->windowHandle(); mainHandle && main->isVisible())
            handle->setTransientParent(mainHandle);
    }
};

} // namespace

void keepOverMainWindow(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return;
    const QString name = QStringLiteral("qt_transient_parent_on_show");
    // The object name marks a window that already has the filter, so repeated calls install no
    // second one.
    if (window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new TransientParentOnShow(window);
    filter->setObjectName(name);
    window->installEventFilter(filter);
}

} // namespace platform
