/*
 * Runs Windows error codes through InOutError and compares the messages: some codes have a text of
 * their own, the others appear as "I/O error" and a number.
 */
#include "platform/base/errors.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The codes are GetLastError's, as the system gives them.
TEST(InOutErrorWindows, TextFollowsTheSystemsCode) {
    // In the last three rows the number is the system's code unchanged, as ERROR_NOT_READY is 21.
    const struct {
        DWORD err;
        const char* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "File access denied"},
        {ERROR_NOT_READY, "I/O error 21"},
        {ERROR_INVALID_DRIVE, "I/O error 15"},
        {ERROR_BAD_NETPATH, "I/O error 53"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::InOutError(int(c.err)).message().toStdString(), c.text) << c.err;
}

} // namespace
