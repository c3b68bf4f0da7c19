// Every file of the shared corpus through the loader, as its manifest expects:
// "loads" rows load at the stated size and match their reference decode pixel
// for pixel, "must-fail" rows fail with the loader's message, "either" rows may
// do both but must not crash (and must match their reference if they load).

#include "corpus.h"
#include "picture_test_support.h"
#include "platform/base/errors.h"
#include "platform/graphics/picture.h"
#include "support/picture/picture_load.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using picture_test::corpusDir;
using picture_test::samePixels;

struct ManifestRow {
    std::string path;
    std::string kind; // "bmp" or "jpeg"
    std::string expectation;
    std::optional<int> width, height;
    std::string reference; // "" when none
};

std::vector<ManifestRow> readManifest() {
    std::vector<ManifestRow> rows;
    QFile file(corpusDir() + QStringLiteral("/manifest.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    file.readLine(); // the header line
    while (!file.atEnd()) {
        const QList<QByteArray> f = file.readLine().trimmed().split('\t');
        if (f.size() < 8) continue;
        auto number = [](const QByteArray& s) -> std::optional<int> {
            bool ok = false;
            const int n = s.toInt(&ok);
            return ok ? std::optional<int>(n) : std::nullopt;
        };
        rows.push_back({f[0].toStdString(), f[1].toStdString(), f[2].toStdString(), number(f[3]),
                        number(f[4]), f[7] == "-" ? std::string() : f[7].toStdString()});
    }
    return rows;
}

struct Outcome {
    bool loaded = false;
    bool drawn = false;
    std::optional<QString> error; // the message of the load's or first drawing's error
    bool jpegError = false;       // that error was a JpegError
    platform::Picture picture;
};

Outcome loadAndDraw(const QString& path) {
    Outcome o;
    try {
        o.picture = testsupport::loadPicture(path);
        o.loaded = true;
        o.picture.drawable();
        o.drawn = true;
    } catch (const platform::Error& e) {
        o.error = e.message();
        o.jpegError = dynamic_cast<const platform::JpegError*>(&e) != nullptr;
    }
    return o;
}

void expectMatchesReference(const platform::Picture& picture, const ManifestRow& row) {
    const QImage reference(corpusDir() + QLatin1Char('/') + QString::fromStdString(row.reference),
                           "bmp");
    ASSERT_FALSE(reference.isNull()) << row.reference;
    if (reference.format() == QImage::Format_Indexed8) {
        // The 8-bit references are the quantiser's 236 colours, padded to 256 slots.
        EXPECT_EQ(picture.raster().format(), QImage::Format_Indexed8);
        EXPECT_LE(picture.raster().colorCount(), 236);
        EXPECT_TRUE(samePixels(picture.raster(), reference));
    }
    EXPECT_TRUE(samePixels(picture.drawable(), reference));
}

class Corpus : public ::testing::TestWithParam<ManifestRow> {};

TEST_P(Corpus, BehavesAsTheManifestSays) {
    const ManifestRow& row = GetParam();
    const Outcome o =
        loadAndDraw(corpusDir() + QLatin1Char('/') + QString::fromStdString(row.path));

    if (row.expectation == "must-fail") {
        // Loading an empty JPEG file succeeds by design, and its first drawing
        // raises the decoder's error; so a failure of the load or of the first
        // drawing is the failing outcome.
        ASSERT_TRUE(o.error.has_value()) << "loaded and drew without an error";
        if (row.kind == "bmp") {
            EXPECT_EQ(o.error->toStdString(), "Bitmap image is not valid");
        } else {
            EXPECT_TRUE(o.jpegError);
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^JPEG error #\\d+$")).match(*o.error).hasMatch())
                << o.error->toStdString();
        }
        return;
    }
    if (row.expectation == "loads") {
        ASSERT_TRUE(o.drawn) << "failed: " << o.error.value_or(QString()).toStdString();
    }
    if (!o.drawn) return; // an "either" row that fails cleanly
    EXPECT_EQ(o.picture.width(), row.width.value_or(-1));
    EXPECT_EQ(o.picture.height(), row.height.value_or(-1));
    EXPECT_EQ(o.picture.drawable().size(), QSize(o.picture.width(), o.picture.height()));
    if (!row.reference.empty()) expectMatchesReference(o.picture, row);
}

std::string rowName(const ::testing::TestParamInfo<ManifestRow>& info) {
    std::string name = info.param.path;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Manifest, Corpus, ::testing::ValuesIn(readManifest()), rowName);
// Without the corpus there are no rows: IsReadable below says why, once.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Corpus);

TEST(CorpusManifest, IsReadable) {
    const QString missing = testcorpus::missing();
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    EXPECT_FALSE(readManifest().empty()) << "no manifest under " << corpusDir().toStdString();
}

} // namespace
