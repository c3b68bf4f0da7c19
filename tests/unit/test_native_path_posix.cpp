/*
 * Checks that a file name's bytes survive the trip into a QString and back even when they are not
 * valid UTF-8, while the text for display may lose them.
 */
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

namespace {

using platform::displayPath;
using platform::fromNativePath;
using platform::toNativePath;

TEST(NativePath, EveryNameRoundTripsByItsBytes) {
    const struct {
        QByteArray bytes;
        // Every byte outside valid UTF-8 shows as its own U+FFFD: f4 90 80 80, which would lie
        // past U+10FFFF, gives four of them, not one.
        const char16_t* shown; // displayPath(fromNativePath(bytes))
    } cases[] = {
        {"", u""},
        {"plain.bmp", u"plain.bmp"},
        {"caf\xc3\xa9.jpg", u"café.jpg"},
        {"\xf0\x9f\x93\xb7.bmp", u"\U0001F4F7.bmp"},
        {"latin1-\xe9t\xe9.bmp", u"latin1-\uFFFDt\uFFFD.bmp"},
        {"\xff\xfe", u"\uFFFD\uFFFD"},
        {"cut-\xc3", u"cut-\uFFFD"},
        {"overlong-\xc0\xaf", u"overlong-\uFFFD\uFFFD"},
        {"surrogate-\xed\xb2\x80", u"surrogate-\uFFFD\uFFFD\uFFFD"},
        {"beyond-\xf4\x90\x80\x80", u"beyond-\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray-\x80-\xc3\xa9", u"stray-\uFFFD-é"},
        {"\xf0\x9f\x93\xb7\xff", u"\U0001F4F7\uFFFD"},
    };
    for (const auto& c : cases) {
        const QString held = fromNativePath(c.bytes);
        EXPECT_EQ(toNativePath(held), c.bytes) << c.bytes.toHex().constData();
        EXPECT_EQ(displayPath(held), QString::fromUtf16(c.shown)) << c.bytes.toHex().constData();
    }
}

TEST(NativePath, HeldTextWithoutCarriedBytesIsUtf8) {
    EXPECT_EQ(toNativePath(QStringLiteral("/tmp/Bilder/é.jpg")),
              QByteArray("/tmp/Bilder/\xc3\xa9.jpg"));
    // Held text can be extended like ordinary text: appending "/b" after a carried \xff equals
    // converting the longer path whole.
    EXPECT_EQ(fromNativePath(QByteArray("/tmp/x\xff/a.bmp")) + QStringLiteral("/b"),
              fromNativePath(QByteArray("/tmp/x\xff/a.bmp/b")));
}

} // namespace
