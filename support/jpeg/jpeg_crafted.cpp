#include "jpeg_crafted.h"

#include <initializer_list>

namespace testsupport {

QByteArray progressiveEmptyScans(int width, int height, int components, int scans) {
    auto bytes = [](std::initializer_list<int> values) {
        QByteArray b;
        for (int v : values)
            b += char(v);
        return b;
    };
    auto u16 = [&](int v) { return bytes({v >> 8, v & 0xFF}); };
    QByteArray out("\xFF\xD8", 2);
    // One quantisation table of ones.
    out += QByteArray("\xFF\xDB", 2) + u16(67) + char(0) + QByteArray(64, 1);
    out += QByteArray("\xFF\xC2", 2) + u16(8 + 3 * components) + char(8) + u16(height) +
           u16(width) + char(components);
    for (int c = 1; c <= components; ++c)
        out += bytes({c, 0x11, 0}); // no subsampling, table 0
    // A DC table whose one code, "0", means "no difference".
    out += QByteArray("\xFF\xC4", 2) + u16(2 + 1 + 16 + 1) + char(0x00) + char(1) +
           QByteArray(15, 0) + char(0);
    // One component, DC table 0, spectral range 0..0, no successive approximation.
    const QByteArray scan = QByteArray("\xFF\xDA", 2) + u16(8) + bytes({1, 1, 0x00, 0, 0, 0});
    for (int i = 0; i < scans; ++i)
        out += scan;
    return out + QByteArray("\xFF\xD9", 2);
}

} // namespace testsupport
