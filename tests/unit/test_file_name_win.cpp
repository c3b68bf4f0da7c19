#include "platform/base/sysutils.h"
#include "platform/graphics/picture_format_registry.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// The title's name part on Windows: after the last backslash, slash or drive colon.
TEST(ExtractFileNameWindows, BackslashesSlashesAndTheDrive) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Photos\\Garden\\a.bmp", "a.bmp"},
        {"Z:\\tmp/pics\\b.JPG", "b.JPG"},
        {"C:/Photos/c.jpg", "c.jpg"},
        {"D:d.bmp", "d.bmp"},
        {"C:\\Photos\\", ""},
        {"\\\\server\\share\\e.bmp", "e.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ExtractFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name))
            << c.path;
}

// The registry's extension is taken from the same name part: a dot in a
// folder or before a drive colon is no extension.
TEST(PictureFileExtensionWindows, FollowsTheNamePartsDelimiters) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"C:\\Photos\\garden.jpg", "jpg"}, {"C:\\photos.old\\garden", ""},
        {"C:\\photos.old/garden", ""},     {"D:d.bmp", "bmp"},
        {"archive.v2:garden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::pictureFileExtension(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.extension))
            << c.path;
}

} // namespace
