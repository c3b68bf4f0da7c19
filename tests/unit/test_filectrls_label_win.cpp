// The folder label on Windows: backslashes and a drive letter, shortened as the
// users of the drive box know it ("C:\...\Garden\Roses").

#include "platform/filectrls/folder_label.h"

#include <gtest/gtest.h>

namespace {

// Every character 7 pixels wide: 145 pixels hold 20 characters.
int fixedWidth(const QString& text) {
    return int(text.size()) * 7;
}

TEST(FolderLabelWindows, ShortensAfterTheDriveWithBackslashes) {
    const struct {
        const char* folder;
        const char* shown;
    } cases[] = {
        {"C:\\", "C:\\"},
        {"C:", "C:\\"},
        {"D:\\Photos", "D:\\Photos"},
        {"C:\\Photos\\2003\\Garden\\Roses", "C:\\...\\Garden\\Roses"},      // 27, 24, then 19
        {"C:\\a\\b\\c\\d\\e\\f\\g\\h\\i", "C:\\a\\b\\c\\d\\e\\f\\g\\h\\i"}, // exactly 20: fits
        {"C:\\Photos\\June\\Garden-Roses-x", "...\\Garden-Roses-x"}, // only without the drive
        {"C:\\p\\a-folder-name-far-too-long", "a-folder-name-far-too-long"},
        {"\\\\server\\share\\x", "\\\\server\\share\\x"},
        {"\\\\server\\share\\photos\\garden", "...\\garden"}, // the share is its root
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::shortenFolderLabel(QString::fromUtf8(c.folder), 145, fixedWidth)
                      .toStdString(),
                  c.shown)
            << c.folder;
}

} // namespace
