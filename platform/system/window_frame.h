#pragma once
// The frame that the window system draws around a window of a fixed size.

class QWidget;

namespace platform {

// Gives a window that the program keeps at a fixed size a frame that offers
// neither resizing nor maximising. Windows draws a sizing border (and lets a
// window manager under Wine resize and maximise the window) unless the window
// asks for a dialog frame; elsewhere the fixed size itself tells the window
// manager. Call before the native window exists.
void useFixedFrame(QWidget* window);

// A window of a fixed size that is to be shown maximised all the same (as the
// process was asked at its start) takes the frame of a window that can be
// maximised, before its native window exists: a window manager under Wine
// maximises no other. A maximised window is not resized by its frame.
void useMaximisableFrame(QWidget* window);

// Once such a window is restored: the fixed frame again.
void restoreFixedFrame(QWidget* window);

} // namespace platform
