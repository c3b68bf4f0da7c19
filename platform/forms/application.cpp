#include "platform/forms/application.h"

#include "platform/base/error_display.h"
#include "platform/base/errors.h"
#include "platform/forms/accessibility.h"
#include "platform/forms/form.h"
#include "platform/graphics/screen_depth.h"
#include "platform/system/layout_fonts.h"
#include "platform/system/session_end.h"
#include "platform/system/sound.h"
#include "platform/system/start_show.h"
#include "platform/system/taskbar_entry.h"
#include "platform/system/wayland_settle.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSessionManager>
#include <QWindow>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

QString kindOf(const std::exception& error) {
    if (auto* own = dynamic_cast<const Error*>(&error)) return QString::fromLatin1(own->kind());
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 ? name.get() : typeid(error).name());
}

} // namespace

// Every modal window, as it is shown, tied to the main window.
class Application::ModalParents : public QObject {
public:
    explicit ModalParents(Application* app) : QObject(app), app_(*app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->isModal()) tieToMainWindow(w);
        return false;
    }

private:
    // At its showing the native window exists and is not mapped yet. A window
    // with a parent widget keeps its parent's window, which leads to the main
    // window in turn.
    void tieToMainWindow(QWidget* window) const {
        QWindow* handle = window->windowHandle();
        const Form* main = app_.mainForm();
        if (!handle || handle->transientParent() || !main || main == window) return;
        if (QWindow* mainHandle = main->windowHandle(); mainHandle && main->isVisible())
            handle->setTransientParent(mainHandle);
    }

    const Application& app_;
};

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Closing the main form ends the program; hidden forms never keep it alive.
    setQuitOnLastWindowClosed(false);
    captureScreenDepth(); // JPEG pictures decode for the depth the screen had at start-up
    installAccessibleRoles();
    installLayoutFontSubstitutes();
    // At the end of a session: agree at once and quit, without a question.
    connect(this, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { terminate(); });
    onTerminationSignal(this, [this] { terminate(); });
    setErrorDisplay([this](const std::exception& error) { showException(error); });
    // The X11 window manager already keeps modal windows over the ones they
    // block; elsewhere (native Wayland) a modal window without a transient
    // parent can be buried by a click on the main window.
    if (platformName() != QLatin1String("xcb")) installEventFilter(new ModalParents(this));
}

Application::~Application() {
    shutdown();
    setErrorDisplay({});
}

Application* Application::instance() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::setTitle(const QString& title) {
    title_ = title;
    if (Form* main = mainForm()) showTaskbarTitle(main, title_);
}

void Application::setIcon(const QIcon& icon) {
    setWindowIcon(icon);
}

void Application::adopt(Form* form) {
    forms_.push_back(form);
    if (form == mainForm()) showTaskbarTitle(form, title_);
    // Closing the main form ends the program.
    connect(form, &Form::closed, this, [this, form] {
        if (form == mainForm()) terminate();
    });
    // A form destroyed before shutdown (tests) is no longer the application's.
    connect(form, &QObject::destroyed, this, [this, form] { std::erase(forms_, form); });
}

int Application::start(const std::function<void()>& setup) {
    try {
        setup();
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                        startupErrorText(error, QFileInfo(applicationFilePath()).fileName()),
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText); // a message is shown as it is, never as markup
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        shutdown();
        return 1;
    }
    if (Form* main = mainForm()) showMainWindowAtStart(main, startShowRequest());
    exec();
    shutdown();
    return 0;
}

void Application::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::terminate() {
    QCoreApplication::exit(0);
}

void Application::shutdown() {
    // No message loop reads the termination signals any more: from here on
    // they end the process as they ordinarily do, whatever the shutdown meets.
    endTerminationSignalWatch();
    if (forms_.empty()) return;
    for (Form* form : forms_)
        form->hide();
    // The last created first: the chooser, then the main window.
    while (!forms_.empty()) {
        Form* last = forms_.back();
        forms_.pop_back();
        delete last;
    }
    settleWaylandConnection(1000);
}

void Application::showException(const std::exception& error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (dynamic_cast<const AbortError*>(&error)) return;
    QPointer<QWidget> active = activeWindow();
    QMessageBox box(QMessageBox::Critical, title_, errorDisplayText(messageOf(error)),
                    QMessageBox::Ok, active);
    box.setTextFormat(Qt::PlainText); // an entry such as "<b>7</b>" is quoted as typed
    box.setWindowModality(Qt::ApplicationModal);
    playSound(Sound::Error);
    box.exec();
    if (active) active->activateWindow();
}

bool Application::notify(QObject* receiver, QEvent* e) {
    // An error ends the handling of this message; the program carries on.
    bool handled = false;
    reportingErrors([&] { handled = QApplication::notify(receiver, e); });
    return handled;
}

QString errorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString startupErrorText(const std::exception& error, const QString& module) {
    const auto* own = dynamic_cast<const Error*>(&error);
    const quintptr place = reinterpret_cast<quintptr>(own ? own->place() : &error);
    const QString message = messageOf(error);
    const bool needsDot = !message.isEmpty() && !message.endsWith(u'.');
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
        .arg(kindOf(error), module, QStringLiteral("%1").arg(place, 8, 16, QChar(u'0')).toUpper(),
             message, needsDot ? QStringLiteral(".") : QString());
}

} // namespace platform
