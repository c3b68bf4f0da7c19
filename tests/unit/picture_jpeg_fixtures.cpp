/*
 * Makes faulty JPEGs by walking a sound file's marker segments up to its first scan, then
 * dropping, appending or overwriting bytes at the offsets found. Each result is a new array, so
 * one source file can serve several faults.
 */
#include "picture_jpeg_fixtures.h"

#include <vector>

namespace picture_test {

namespace {

struct Segment {
    int marker; // the second byte of FF xx
    qsizetype at;
    qsizetype size; // the marker and its segment
};

// The marker segments before the first scan's data (SOS included).
std::vector<Segment> headerSegments(const QByteArray& jpeg) {
    std::vector<Segment> segments;
    qsizetype at = 2; // after SOI
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const int marker = uchar(jpeg[at + 1]);
        const qsizetype length = uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]);
        // The length field counts its own two bytes but not the marker: FF DB 00 43 takes 2 + 67 =
        // 69 bytes.
        segments.push_back({marker, at, 2 + length});
        at += 2 + length;
        // Scan data follows SOS and carries no length, so the walk cannot step over it.
        if (marker == 0xDA) break;
    }
    return segments;
}

Segment find(const QByteArray& jpeg, int marker) {
    for (const Segment& s : headerSegments(jpeg)) {
        if (s.marker == marker) return s;
    }
    return {0, 0, 0};
}

} // namespace

QByteArray withoutQuantTables(const QByteArray& jpeg) {
    QByteArray out = jpeg.left(2);
    qsizetype end = 2;
    for (const Segment& s : headerSegments(jpeg)) {
        if (s.marker != 0xDB) out += jpeg.mid(s.at, s.size);
        end = s.at + s.size;
    }
    return out + jpeg.mid(end);
}

QByteArray cutWithSecondFrame(const QByteArray& jpeg, double keep) {
    const Segment sof = find(jpeg, 0xC0);
    return jpeg.left(qsizetype(jpeg.size() * keep)) + jpeg.mid(sof.at, sof.size);
}

QByteArray withFrameSize(const QByteArray& jpeg, int width, int height) {
    QByteArray out = jpeg;
    const Segment sof = find(jpeg, 0xC0);
    // Marker, length and precision fill bytes 0 to 4; height, then width, follow high byte first,
    // so 300 becomes 01 2C.
    out[sof.at + 5] = char(height >> 8);
    out[sof.at + 6] = char(height);
    out[sof.at + 7] = char(width >> 8);
    out[sof.at + 8] = char(width);
    return out;
}

} // namespace picture_test
