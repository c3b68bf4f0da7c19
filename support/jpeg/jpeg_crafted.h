#pragma once
// Hostile JPEG files written byte by byte, for the picture tests, the picture
// benchmark and the fuzzer's seeds. Tiny files whose frames are huge make
// libjpeg's work and memory depend on the frame, not on the data.

#include <QByteArray>

namespace testsupport {

// A progressive (SOF2) file of the given size with `components` 8-bit
// components (4 is CMYK), followed by `scans` DC scans of the first component
// (at least one) that hold no data at all. libjpeg walks every block of the frame for each
// scan and, before the first one, sets up a coefficient buffer for the whole
// frame (2 bytes per pixel and component).
QByteArray progressiveEmptyScans(int width, int height, int components, int scans);

} // namespace testsupport
