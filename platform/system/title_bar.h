#pragma once
// What the window manager shows in a window's title bar.

class QWidget;

namespace platform {

// Qt's X11 window writes the application's name into the title bar in place of
// an empty caption; this makes an empty caption show nothing. Call it after the
// caption changes and once the native window exists; other captions and other
// platforms are left to Qt.
void showEmptyCaptionAsNothing(QWidget* window);

} // namespace platform
