#include "platform/system/window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <windows.h>

namespace platform {

// A dialog frame (WS_DLGFRAME) in place of the sizing border (WS_THICKFRAME);
// the frame's buttons stay those that the window's flags name.
void useFixedFrame(QWidget* window) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void useMaximisableFrame(QWidget* window) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
}

// The window is shown: its flags are changed on the native window alone, as
// setWindowFlags would hide it. The thinner frame keeps the outer size, so
// the window is sized again to keep its client area.
void restoreFixedFrame(QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags() | Qt::MSWindowsFixedSizeDialogHint;
    window->overrideWindowFlags(flags);
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    const bool native = QGuiApplication::platformName() == QLatin1String("windows");
    const auto hwnd = reinterpret_cast<HWND>(handle->winId());
    RECT client{};
    if (native) GetClientRect(hwnd, &client);
    handle->setFlags(flags);
    if (!native) return;
    AdjustWindowRectEx(&client, DWORD(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace platform
