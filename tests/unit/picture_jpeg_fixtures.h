#pragma once
// JPEG files with faults that libjpeg meets only when it decodes, made from a
// sound file by cutting and splicing its marker segments.

#include <QByteArray>

namespace picture_test {

// The file without its quantisation tables: the header parses, the decode
// fails before its first row.
QByteArray withoutQuantTables(const QByteArray& jpeg);
// A file cut inside its entropy-coded data and followed by a second frame
// header: libjpeg fills in the missing rows, then fails on the marker.
QByteArray cutWithSecondFrame(const QByteArray& jpeg, double keep);
// The file with the frame header's size replaced.
QByteArray withFrameSize(const QByteArray& jpeg, int width, int height);

} // namespace picture_test
