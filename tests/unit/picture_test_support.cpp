/*
 * Gives the picture tests their files and their checks. Corpus paths come from testcorpus, which
 * throws when the folder is missing, and readCorpusFile adds its own throw for a file that does
 * not open. Failures elsewhere are handed back as values, as a text, -1 or an AssertionResult, or
 * recorded in the running test.
 */
#include "picture_test_support.h"

#include "corpus.h"

#include "platform/base/errors.h"
#include "platform/graphics/picture.h"
#include "support/picture/picture_load.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace picture_test {

QString loadError(const QString& path) {
    try {
        // The picture itself is dropped. Any exception other than GraphicError passes through to
        // the test.
        testsupport::loadPicture(path);
    } catch (const platform::GraphicError& e) {
        return e.message();
    }
    return QStringLiteral("(loaded)");
}

qint64 peakResident() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives this figure in kB: "VmHWM:   2048 kB" is cut to "2048", and the shift
        // by 10 makes it 2097152 bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ')[0].toLongLong() << 10;
    }
    return -1;
}

QString corpusDir() {
    return testcorpus::folder();
}

QString corpusFile(const QString& relativePath) {
    return testcorpus::file(relativePath);
}

QByteArray readCorpusFile(const QString& relativePath) {
    QFile file(corpusFile(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("corpus file missing: " + file.fileName().toStdString());
    return file.readAll();
}

QByteArray bmpOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "bmp");
    return bytes;
}

QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    // ADD_FAILURE marks the test as failed but does not stop it, so the path is returned even
    // then.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected) {
    // The sizes must agree first, since the loops use actual's bounds to read both images.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // The mask drops the top byte, so 0x80ff0000 and 0xffff0000 count as the same red.
            const QRgb a = actual.pixel(x, y) & 0xffffff;
            const QRgb e = expected.pixel(x, y) & 0xffffff;
            if (a != e)
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is "
                                                     << std::hex << a << ", expected " << e;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace picture_test
