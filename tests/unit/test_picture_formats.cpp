// The picture-format registry and loading by extension: lookup order and case,
// the file-name extension, the load's messages, the file closed after the load,
// and the rows other than bitmaps and JPEG.

#include "picture_test_support.h"
#include "platform/base/errors.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/picture_format_registry.h"
#include "support/picture/picture_load.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <jpeglib.h>
// jerror.h after jpeglib.h
#include <jerror.h>

namespace {

using platform::Picture;
using platform::PictureFormat;
using platform::PictureFormatRegistry;
using platform::PictureKind;
using namespace picture_test;

// A fresh registry filled by addBuiltInFormats shows the rows and their order. The application's
// registry is asked only through find, so the loop proves that it holds each row, not where it
// stands. The two JPEG spellings are rows of their own with one description and one kind.
TEST(PictureFormatRegistry, HoldsTheSixRowsInOrder) {
    const struct {
        const char* extension;
        const char* description;
        PictureKind kind;
    } expected[] = {
        {"wmf", "Metafiles", PictureKind::Metafile},
        {"emf", "Enhanced Metafiles", PictureKind::EnhancedMetafile},
        {"ico", "Icons", PictureKind::Icon},
        {"bmp", "Bitmaps", PictureKind::Bitmap},
        {"jpeg", "JPEG Image File", PictureKind::Jpeg},
        {"jpg", "JPEG Image File", PictureKind::Jpeg},
    };
    // The rows in order, read through a registry's own protected state.
    struct Inspected : PictureFormatRegistry {
        using PictureFormatRegistry::rows_;
    } builtIn;
    platform::addBuiltInFormats(builtIn);
    const auto& rows = builtIn.rows_;
    // Must stop the test on a mismatch: the loop indexes both tables by the number of rows, and a
    // longer registry would read past the end of expected.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].extension, expected[i].extension);
        EXPECT_EQ(rows[i].description, expected[i].description);
        EXPECT_EQ(rows[i].kind, expected[i].kind);
        // The application's registry holds the same rows.
        const PictureFormat* found = platform::pictureFormatRegistry().find(rows[i].extension);
        // Stops here on null, since the next lines read through the pointer.
        ASSERT_NE(found, nullptr) << rows[i].extension.toStdString();
        EXPECT_EQ(found->description, rows[i].description);
        EXPECT_EQ(found->kind, rows[i].kind);
    }
}

// Two rows answer to "bmp" and differ in case, description and kind, so the result tells which one
// was picked: the icon row, added last.
TEST(PictureFormatRegistry, FindsTheMostRecentRowIgnoringCase) {
    PictureFormatRegistry registry;
    registry.add({"bmp", "Bitmaps", PictureKind::Bitmap});
    registry.add({"JPG", "JPEG Image File", PictureKind::Jpeg});
    registry.add({"Bmp", "Not a bitmap", PictureKind::Icon});
    ASSERT_NE(registry.find("bmp"), nullptr);
    EXPECT_EQ(registry.find("bmp")->description, "Not a bitmap");
    // "BMP" is spelt like neither stored row, so this holds only if case is ignored; the "jpg"
    // lookup below does the same against a row stored in capitals.
    EXPECT_EQ(registry.find("BMP")->kind, PictureKind::Icon);
    ASSERT_NE(registry.find("jpg"), nullptr);
    EXPECT_EQ(registry.find("jpg")->kind, PictureKind::Jpeg);
    EXPECT_EQ(registry.find("png"), nullptr);
    // An empty extension must match nothing, not the first or the last row.
    EXPECT_EQ(registry.find(""), nullptr);
}

// The extension comes without its dot and in the case it was written; ignoring case is left to the
// registry's find. A dot in a folder's name does not count, so "/photos.old/garden" has none,
// while a leading dot does: "/photos/.bmp" gives "bmp".
TEST(PictureFileExtension, IsWhatFollowsTheLastDotOfTheName) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/photos/garden.jpg", "jpg"},
        {"SCAN.BMP", "BMP"},
        {"archive.tar.gz", "gz"},
        {"/photos.old/garden", ""},
        {"/photos/garden.", ""},
        {"/photos/.bmp", "bmp"},
        {"a:b.jpg", "jpg"},
        {"no extension", ""},
        {"/photos/shot.v2/x.jpeg", "jpeg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::pictureFileExtension(c.path), c.extension) << c.path;
}

// Each path fails at a different stage: the extension lookup, the refusal of metafiles, the
// opening, then the decoding. The messages are compared whole, so changing a word or a format's
// description breaks a case here.
TEST(PictureLoad, FailuresCarryTheirMessages) {
    QTemporaryDir dir;
    const QString d = dir.path();
    writeFile(d, "picture.png", "\x89PNG");
    writeFile(d, "text.bmp", "This is not a bitmap");
    writeFile(d, "text.jpg", "This is not a JPEG file");
    // Both metafiles are there and readable, so their refusal comes from the kind of the row and
    // not from a failed opening. The capitals of "drawing.EMF" also take the lookup through its
    // case-blind match.
    writeFile(d, "drawing.wmf", QByteArray(64, '\0'));
    writeFile(d, "drawing.EMF", QByteArray(64, '\0'));
    // A folder with a bitmap's extension passes the lookup and has to fail at the opening, with
    // the same message as a missing file.
    QDir(d).mkdir("folder.bmp");
    // The JPEG case builds its number from the library's own JERR_NO_SOI, so the expected text
    // follows the header that the test is compiled with.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        // The extension is looked up before the file is opened.
        {d + "/picture.png", "Unknown picture file extension (.png)"},
        {d + "/missing.PNG", "Unknown picture file extension (.PNG)"},
        {d + "/no-extension", "Unknown picture file extension (.)"},
        // Named as the system writes the path (backslashes on Windows).
        {d + "/missing.bmp", "Cannot open file " + QDir::toNativeSeparators(d + "/missing.bmp")},
        {d + "/folder.bmp", "Cannot open file " + QDir::toNativeSeparators(d + "/folder.bmp")},
        {d + "/text.bmp", "Bitmap image is not valid"},
        {d + "/text.jpg", QStringLiteral("JPEG error #%1").arg(JERR_NO_SOI)},
        {d + "/drawing.wmf",
         "Metafiles cannot be shown: there is no metafile decoder on this platform"},
        {d + "/drawing.EMF",
         "Enhanced Metafiles cannot be shown: there is no metafile decoder on this platform"},
        // Refused before the file is opened: no file need be there.
        {d + "/missing.wmf",
         "Metafiles cannot be shown: there is no metafile decoder on this platform"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadError(c.path), c.message) << c.path.toStdString();
}

// The descriptors that the process holds open on the file.
int openDescriptorsOn(const QString& path) {
    // Entries of /proc/self/fd are links to what each descriptor has open, and the kernel gives
    // the resolved path. The path is made canonical for the same reason: with a linked temporary
    // folder the plain one would never match. Call this while the file still exists, as
    // canonicalFilePath is empty for a missing file.
    int count = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        count += fd.symLinkTarget() == target ? 1 : 0;
    return count;
}

TEST(PictureLoad, TheFileIsClosedBeforeTheLoadReturns) {
    QTemporaryDir dir;
    for (const char* name : {"testorig.jpg", "shira_bird8.bmp"}) {
        const QString path =
            writeFile(dir.path(), name, readCorpusFile(QStringLiteral("libjpeg-turbo/") + name));
        // The picture is still alive when the descriptors are counted, so a file held open by the
        // picture itself would be counted too.
        const Picture picture = testsupport::loadPicture(path);
        EXPECT_EQ(openDescriptorsOn(path), 0) << name;
        // A JPEG picture keeps the bytes, not the file: it draws after removal.
        ASSERT_TRUE(QFile::remove(path));
        // For the JPEG this is the first drawing, made when the file is already gone, so the
        // pixels can come only from bytes held in memory.
        EXPECT_FALSE(picture.drawable().isNull()) << name;
    }
}

TEST(PictureLoad, IconsDecodeThroughQtKeepingTransparency) {
    QTemporaryDir dir;
    // Opaque blue on the diagonal and clear elsewhere: below, (5, 5) lies on the diagonal and must
    // stay blue, and (5, 6) lies beside it and must stay clear.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int i = 0; i < 32; ++i)
        icon.setPixel(i, i, qRgba(0, 0, 255, 255));
    const QString path = dir.path() + "/eye.ICO";
    ASSERT_TRUE(icon.save(path, "ico"));

    const Picture picture = testsupport::loadPicture(path);
    EXPECT_EQ(picture.width(), 32);
    ASSERT_EQ(picture.drawable().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(picture.drawable().pixel(5, 5), qRgba(0, 0, 255, 255));
    // Only the alpha is compared, because a fully transparent pixel shows no colour.
    EXPECT_EQ(qAlpha(picture.drawable().pixel(5, 6)), 0);

    writeFile(dir.path(), "broken.ico", "not an icon");
    EXPECT_EQ(loadError(dir.path() + "/broken.ico"), "Icon image is not valid");
}

TEST(PictureFromImage, KeepsTheRasterInDrawnForm) {
    QImage indexed(4, 2, QImage::Format_Indexed8);
    // Filled with index 1, every pixel stands for (200, 100, 0), so a conversion that took the
    // wrong palette entry would show.
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
    indexed.fill(1);
    QImage translucent(4, 2, QImage::Format_ARGB32);
    translucent.fill(qRgba(255, 0, 0, 255));
    // Only (0, 0) is clear. The pixel compared below, (1, 1), is opaque, and premultiplying by an
    // alpha of 255 leaves its colour as it was.
    translucent.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const struct {
        const char* name;
        QImage source;
        QImage::Format drawn;
    } cases[] = {
        {"indexed", indexed, QImage::Format_RGB32},
        {"24-bit", QImage(4, 2, QImage::Format_RGB888), QImage::Format_RGB32},
        {"translucent", translucent, QImage::Format_ARGB32_Premultiplied},
    };
    for (const auto& c : cases) {
        const Picture picture = Picture::fromImage(c.source);
        EXPECT_FALSE(picture.isEmpty()) << c.name;
        EXPECT_EQ(picture.drawable().format(), c.drawn) << c.name;
        EXPECT_EQ(picture.drawable().pixel(1, 1), c.source.pixel(1, 1)) << c.name;
    }
    // A null image gives an empty picture with no width and a null drawable, and raises nothing.
    const Picture none = Picture::fromImage(QImage());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.width(), 0);
    EXPECT_TRUE(none.drawable().isNull());
    EXPECT_TRUE(Picture().isEmpty());
}

} // namespace
