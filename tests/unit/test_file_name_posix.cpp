#include "platform/base/sysutils.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// A ":" and a "\" are ordinary characters in a POSIX file name.
TEST(ExtractFileNamePosix, OnlyTheSlashEndsAFolder) {
    EXPECT_EQ(platform::ExtractFileName(QStringLiteral("/mnt/c:\\pics\\b.jpg")),
              QStringLiteral("c:\\pics\\b.jpg"));
}

} // namespace
