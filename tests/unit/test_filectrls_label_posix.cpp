// The folder label: a path shortened to fit the folder list's width.

#include "platform/filectrls/folder_label.h"

#include <gtest/gtest.h>

namespace {

// Every character 7 pixels wide: 145 pixels hold 20 characters.
int fixedWidth(const QString& text) {
    return int(text.size()) * 7;
}

TEST(FolderLabel, ShortensLeadingFoldersThenTheRootThenAllButTheLastName) {
    const struct {
        const char* folder;
        const char* shown;
    } cases[] = {
        {"/", "/"},
        {"/home", "/home"},
        {"/home/user/photos", "/home/user/photos"},         // 17 characters: fits
        {"/home/user/photos/2003x", "/.../photos/2003x"},   // 23 do not
        {"/a/b/c/d/e/f/g/h/i/j", "/a/b/c/d/e/f/g/h/i/j"},   // exactly 20: fits
        {"/a/b/c/d/e/f/g/h/i/j/kl", "/.../e/f/g/h/i/j/kl"}, // one leading folder at a time
        {"/photos/garden/roses-in-june", "/.../roses-in-june"},
        {"/a/b/abcdefghijklmnop", ".../abcdefghijklmnop"}, // only without the root
        {"/p/very-long-folder-name-1234", "very-long-folder-name-1234"},
        {"/much-too-long-a-name-here-x", "much-too-long-a-name-here-x"},
        {"/x/y/", "/x/y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::shortenFolderLabel(QString::fromUtf8(c.folder), 145, fixedWidth)
                      .toStdString(),
                  c.shown)
            << c.folder;
}

} // namespace
