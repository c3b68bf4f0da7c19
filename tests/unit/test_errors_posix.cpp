/*
 * Checks the message that InOutError builds from an errno value: several codes may share one text,
 * and a code without a text of its own is shown by its number.
 */
#include "platform/base/errors.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(InOutError, TextFollowsTheCode) {
    // The last two rows rest on Linux's numbers, EIO 5 and ENOMEDIUM 123.
    const struct {
        int err;
        const char* text;
    } cases[] = {
        {ENOENT, "File not found"},
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {ELOOP, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EIO, "I/O error 5"},
        {ENOMEDIUM, "I/O error 123"},
    };
    for (const auto& c : cases) {
        const platform::InOutError e(c.err);
        EXPECT_EQ(e.message().toStdString(), c.text) << "errno " << c.err;
    }
}

} // namespace
