#pragma once
// Helpers for the picture tests: where the corpus is, files in a temporary
// folder, comparing rasters pixel by pixel, and JPEG files made by libjpeg.

#include "support/jpeg/jpeg_crafted.h"
#include "support/jpeg/jpeg_writer.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in GoogleTest's failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace picture_test {

using testsupport::encodeJpeg;
using testsupport::progressiveEmptyScans;

// The shared test corpus (tests/support/corpus.h), whether or not it is there.
QString corpusDir();
// The path of a corpus file, and its bytes. Both throw std::runtime_error when
// the corpus or the file is missing, naming what was looked for: the test
// fails with that reason.
QString corpusFile(const QString& relativePath);
QByteArray readCorpusFile(const QString& relativePath);

// The image as a bitmap file, as Qt writes it.
QByteArray bmpOf(const QImage& image);

// Writes bytes to a file and returns its path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes);

// The message of the GraphicError that loading the file raises, or "(loaded)".
QString loadError(const QString& path);

// Peak resident memory of the process so far, in bytes (-1 when unknown).
qint64 peakResident();

// Every pixel's colour equal (alpha ignored); on failure says where first.
::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected);

} // namespace picture_test
