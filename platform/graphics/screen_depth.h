#pragma once
// The screen's bits per pixel, read once at start-up: on a screen of 8 bits or
// fewer, JPEG pictures decode to an 8-bit palette.

namespace platform {

// The depth captured at start-up; 24 until captured (no screen, e.g. in tools).
int screenDepth();
// Reads the depth of the primary screen. Called once, by the application.
void captureScreenDepth();
// Sets the depth as if read at start-up (Qt cannot draw on an 8-bit screen, so
// tests reach the 8-bit path this way).
void setScreenDepth(int bitsPerPixel);

} // namespace platform
