#include "platform/system/taskbar_entry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>
#include <windows.h>

namespace platform {

namespace {

// The window that holds the application's taskbar button. The taskbar shows
// a window's caption, and the main window's caption changes as the program
// goes; so this window of no size, titled with the application's title, holds
// the button (WS_EX_APPWINDOW) and owns the main window, which has no button
// of its own then. Minimising either minimises the application: the windows
// it owns are hidden and this one is minimised; restoring it (from the taskbar,
// the task-switch list or a window manager under Wine) shows them again as they
// were and gives the activation back to the one that had it. Closing it from
// the taskbar closes the main window.
//
// System commands reach a window procedure only (Qt hands none to its native
// event filters), so the holder's and the main window's procedures are
// subclassed: their messages come here first, and the rest go on to Qt's.
class TaskbarHolder : public QObject {
public:
    explicit TaskbarHolder(QWidget* main) : QObject(main), main_(main) {
        holder_.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint);
        // Shown with the main window, behind it, never taking the activation.
        holder_.setProperty("_q_showWithoutActivating", true);
        holder_.create();
        hwnd_ = reinterpret_cast<HWND>(holder_.winId());
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE,
                          GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        // No size and an empty region, so that it draws nothing, not even the
        // pixel that Wine maps for a window of no size. In the middle of the
        // screen: a window wholly outside the screen is not mapped under Wine,
        // and has no taskbar entry there.
        SetWindowPos(hwnd_, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2,
                     GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowRgn(hwnd_, CreateRectRgn(0, 0, 0, 0), FALSE); // the system owns the region
        current_ = this;
        holderProc_ = subclass(hwnd_, &TaskbarHolder::holderProc);
        main->installEventFilter(this);
    }
    ~TaskbarHolder() override {
        if (mainHwnd_ && IsWindow(mainHwnd_))
            SetWindowLongPtrW(mainHwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainProc_));
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(holderProc_));
        if (current_ == this) current_ = nullptr;
    }

    QWidget* main() const { return main_; }
    void setTitle(const QString& title) { holder_.setTitle(title); }

    void minimise() {
        if (minimised_) return;
        minimised_ = true;
        hidden_ = ownedWindows();
        // Hidden and shown again by this one alone: the default handling of an
        // owner's minimise and restore shows them again as a normal window is
        // shown, which restores a maximised one.
        for (HWND w : hidden_)
            ShowWindow(w, SW_HIDE);
        ShowWindow(hwnd_, SW_MINIMIZE);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            // Before the native window is shown: the owner is given to it then.
            if (QWindow* handle = main_->windowHandle()) {
                handle->setTransientParent(&holder_);
                if (!mainHwnd_) {
                    mainHwnd_ = reinterpret_cast<HWND>(handle->winId());
                    mainProc_ = subclass(mainHwnd_, &TaskbarHolder::mainProc);
                }
            }
            if (!holder_.isVisible()) holder_.show();
        } else if (e->type() == QEvent::Hide && !e->spontaneous()) {
            holder_.hide();
        }
        return false;
    }

private:
    static WNDPROC subclass(HWND w, WNDPROC proc) {
        return reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    }

    static bool isCommand(WPARAM wParam, UINT command) { return (wParam & 0xFFF0) == command; }

    static LRESULT CALLBACK mainProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
        TaskbarHolder* self = current_;
        if (message == WM_SYSCOMMAND && isCommand(wParam, SC_MINIMIZE)) {
            self->minimise();
            return 0;
        }
        return CallWindowProcW(self->mainProc_, w, message, wParam, lParam);
    }

    static LRESULT CALLBACK holderProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
        TaskbarHolder* self = current_;
        switch (message) {
        case WM_SYSCOMMAND:
            if (isCommand(wParam, SC_MINIMIZE)) {
                self->minimise();
                return 0;
            }
            if (isCommand(wParam, SC_RESTORE) && self->minimised_) {
                ShowWindow(w, SW_RESTORE); // shows the hidden windows (WM_SIZE)
                return 0;
            }
            break;
        case WM_SIZE:
            if (self->minimised_ && wParam != SIZE_MINIMIZED) self->showHidden();
            break;
        case WM_ACTIVATE:
            // Later, once a restore has shown the windows again.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
                QTimer::singleShot(0, self, [self] { self->passActivation(); });
            break;
        case WM_CLOSE:
            // As the main window's close box: nothing while a modal window is open.
            if (!QGuiApplication::modalWindow()) self->main_->close();
            return 0;
        default:
            break;
        }
        return CallWindowProcW(self->holderProc_, w, message, wParam, lParam);
    }

    // The visible windows of this process that this one owns, directly or
    // through another, the lowest first.
    std::vector<HWND> ownedWindows() const {
        struct Search {
            HWND root;
            std::vector<HWND> found;
        } search{hwnd_, {}};
        EnumWindows(
            [](HWND w, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD process = 0;
                GetWindowThreadProcessId(w, &process);
                if (w != s->root && process == GetCurrentProcessId() && IsWindowVisible(w) &&
                    GetAncestor(w, GA_ROOTOWNER) == s->root)
                    s->found.push_back(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        std::reverse(search.found.begin(), search.found.end()); // EnumWindows goes top first
        return search.found;
    }

    void showHidden() {
        minimised_ = false;
        const std::vector<HWND> windows = std::move(hidden_);
        hidden_.clear();
        for (HWND w : windows)
            if (IsWindow(w)) ShowWindow(w, SW_SHOWNA); // in the state it had, maximised or not
    }

    void passActivation() {
        if (minimised_ || GetActiveWindow() != hwnd_) return;
        if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal->isVisible())
            modal->requestActivate();
        else if (main_->isVisible())
            main_->activateWindow();
    }

    static inline TaskbarHolder* current_ = nullptr;
    QWidget* main_;
    QWindow holder_;
    HWND hwnd_ = nullptr;
    WNDPROC holderProc_ = nullptr;
    HWND mainHwnd_ = nullptr;
    WNDPROC mainProc_ = nullptr;
    bool minimised_ = false;
    std::vector<HWND> hidden_;
};

QPointer<TaskbarHolder> holder;

bool nativeWindows() {
    return QGuiApplication::platformName() == QLatin1String("windows");
}

} // namespace

void showTaskbarTitle(QWidget* mainWindow, const QString& title) {
    // Also what other platforms read, so that the application reads the same everywhere.
    mainWindow->setWindowIconText(title);
    if (!nativeWindows()) return;
    if (!holder || holder->main() != mainWindow) holder = new TaskbarHolder(mainWindow);
    holder->setTitle(title);
}

void minimiseToTaskbar(QWidget* mainWindow) {
    if (holder && holder->main() == mainWindow)
        holder->minimise();
    else
        mainWindow->showMinimized();
}

} // namespace platform
