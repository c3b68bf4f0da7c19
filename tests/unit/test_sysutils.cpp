/*
 * Fixes the edge cases of three small helpers with tables of input and expected result: text to
 * integer, tenths of a second to milliseconds, and path to file name. Integer parsing is split in
 * two, since accepted text yields a value and refused text must throw ConvertError with the entry
 * in its message.
 */
#include "platform/base/errors.h"
#include "platform/base/sysutils.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using platform::StrToInt;

// Hexadecimal covers the full 32-bit pattern, so $80000000 and $FFFFFFFF come out negative, while
// decimal must lie within the signed range. The lowest int is written as -2147483647 - 1 because
// 2147483648 does not fit an int literal.
TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"5", 5},
        {"10", 10},
        {"20", 20},
        {"1", 1},
        {"0", 0},
        {"+3", 3},
        {"-1", -1},
        {"-0", 0},
        {"007", 7},
        {"   42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"+0000000000002147483647", 2147483647},
        {"$A", 10},
        {"$a", 10},
        {"0x14", 20},
        {"0X14", 20},
        {"x14", 20},
        {"X14", 20},
        {"  $ff", 255},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$000000000A", 10}, // leading zeros are not significant digits
        {"0x0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.value) << "'" << c.text << "'";
}

TEST(StrToInt, RefusesAnythingElseQuotingTheEntryAsTyped) {
    const char* const cases[] = {
        "",           "   ",
        "5 ", // a blank after the digits
        " 5 ",
        "\t5", // only spaces are skipped
        "1.5",        "abc", "5a",         "+",           "-",
        "$",          "0x",  "x",
        "+$A", // no sign before a prefix
        "-0x14",      "- 5", "2147483648", "-2147483649", "99999999999999999999",
        "$100000000", // 9 significant hex digits
        "$FFFFFFFFF", "$G",  "0x1g",       "1e3",
        "\xd9\xa3", // a digit, but not one of 0 to 9
    };
    for (const char* text : cases) {
        // Decoded as UTF-8 so that the two-byte entry in the table reaches the parser as one
        // character.
        const QString entry = QString::fromUtf8(text);
        try {
            StrToInt(entry);
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // entries still run.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const platform::ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(entry));
        }
    }
}

// The product with 100 is kept modulo 2^32: 42949673 gives 4294967300 - 4294967296 = 4, and -1
// gives 4294967296 - 100 = 4294967196.
TEST(TenthsToIntervalMs, WrapsIn32Bits) {
    const struct {
        int tenths;
        quint32 ms;
    } cases[] = {
        {5, 500},
        {10, 1000},
        {20, 2000},
        {1, 100},
        {0, 0},
        {-1, 4294967196u},
        {42949673, 4},
        {42949672, 4294967200u},
        {2147483647, 4294967196u},
        {-2147483647 - 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::tenthsToIntervalMs(c.tenths), c.ms) << c.tenths;
}

// A path ending in a slash has an empty name, and one without a slash is returned whole.
TEST(ExtractFileName, TakesWhatFollowsTheLastSlash) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/ann/a.bmp", "a.bmp"}, {"a.bmp", "a.bmp"}, {"/a.bmp", "a.bmp"},
        {"/home/ann/", ""},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ExtractFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name))
            << c.path;
}

} // namespace
