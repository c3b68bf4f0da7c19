/*
 * Checks the contrast arithmetic and the shading built on it, from single colours up to a whole
 * palette. contrastRatio is tested first against known ratios, because the later tests use it to
 * judge what readableAgainst and readablePalette return. Both directions matter: the result must
 * reach the threshold, and colours that already do must come back untouched.
 */
#include "platform/controls/text_contrast.h"

#include <QColor>
#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>

namespace {

std::string name(const QColor& c) {
    return c.name().toStdString();
}

// The order of the two colours makes no difference. The ratio is (lighter + 0.05) / (darker +
// 0.05) in relative luminance, so white on black is 1.05 / 0.05 = 21, and pure red, with luminance
// 0.2126, gives 1.05 / 0.2626 = 4.00 on white.
TEST(ContrastRatio, FollowsRelativeLuminance) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {Qt::gray, Qt::gray, 1.0},
        {QColor(0xff, 0, 0), Qt::white, 4.00},
        {QColor(0xff, 0, 0), Qt::black, 5.25},
        {Qt::black, QColor(0x32, 0x32, 0x32), 1.63},
        {Qt::black, QColor(0x24, 0x24, 0x24), 1.35},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(platform::contrastRatio(c.a, c.b), c.ratio, 0.01)
            << name(c.a) << " on " << name(c.b);
}

// A colour that is readable stays; one that is not is shaded just far enough,
// keeping its hue: one step less shading would not do.
TEST(ReadableAgainst, ShadesOnlyAsFarAsNeeded) {
    const struct {
        QColor colour, background;
        bool unchanged;
    } cases[] = {
        {QColor(0xff, 0, 0), Qt::black, true},
        {Qt::black, Qt::white, true},
        {QColor(0xff, 0, 0), Qt::white, false},                      // a darker red
        {QColor(0xff, 0, 0), QColor(0x24, 0x24, 0x24), false},       // a lighter red
        {Qt::black, QColor(0x32, 0x32, 0x32), false},                // a light grey
        {Qt::white, QColor(0x30, 0x8c, 0xc6), false},                // the light selection's text
        {QColor(0x80, 0x80, 0x80), QColor(0x77, 0x77, 0x77), false}, // mid grey on mid grey
    };
    for (const auto& c : cases) {
        const QColor readable = platform::readableAgainst(c.colour, c.background);
        SCOPED_TRACE(name(c.colour) + " on " + name(c.background) + " gave " + name(readable));
        EXPECT_GE(platform::contrastRatio(readable, c.background), platform::readableContrast);
        EXPECT_EQ(readable == c.colour, c.unchanged);
        // Greys have equal channels and skip this check; for the reds, the margin of 100 rules out
        // reaching the contrast by fading to grey, white or black.
        if (c.colour.red() > c.colour.green()) { // red stays red
            EXPECT_GT(readable.red(), readable.green() + 100);
        }
        // Half the shading falls short.
        const QColor halfway((c.colour.red() + readable.red()) / 2,
                             (c.colour.green() + readable.green()) / 2,
                             (c.colour.blue() + readable.blue()) / 2);
        // An unchanged colour is its own midpoint and already meets the threshold, so it must be
        // left out. For the others this catches shading that goes about twice as far as needed.
        if (!c.unchanged) {
            EXPECT_LT(platform::contrastRatio(halfway, c.background), platform::readableContrast);
        }
    }
}

// A desktop theme gives its colours as fractions, finer than the 8 bits drawn
// (GTK's dark field, #242424 on the screen): the contrast holds for what is drawn.
TEST(ReadableAgainst, HoldsForTheDrawnColours) {
    // Rebuilding from the 8-bit channels drops the finer fraction that a QColor made by fromRgbF
    // keeps.
    const auto drawn = [](const QColor& c) { return QColor(c.red(), c.green(), c.blue()); };
    for (const double shade : {0.1405, 0.141, 0.1415}) {
        const QColor field = QColor::fromRgbF(shade, shade, shade);
        // The formula below has 0x24 written into it, so the test stops here if a shade would be
        // drawn as anything else.
        ASSERT_EQ(name(field), "#242424");
        const QColor red = platform::readableAgainst(QColor(0xff, 0, 0), field);
        // The ratio is worked out here without contrastRatio, from the channels as drawn, so a
        // rounding error in that function cannot hide itself. The field is the darker colour and
        // therefore the divisor.
        const double exact = (0.2126 * std::pow((red.red() / 255.0 + 0.055) / 1.055, 2.4) +
                              0.7152 * std::pow((red.green() / 255.0 + 0.055) / 1.055, 2.4) +
                              0.0722 * std::pow((red.blue() / 255.0 + 0.055) / 1.055, 2.4) + 0.05) /
                             (std::pow((0x24 / 255.0 + 0.055) / 1.055, 2.4) + 0.05);
        EXPECT_GE(exact, platform::readableContrast) << name(red) << " on " << shade;
        // Exact equality, not a tolerance: the ratio must not depend on any fraction lost in
        // drawing.
        EXPECT_EQ(platform::contrastRatio(red, field),
                  platform::contrastRatio(drawn(red), drawn(field)));
    }
}

// Window text is repaired by changing the text, but the selection by changing the highlight behind
// it. Disabled text is left faint.
TEST(ReadablePalette, ShadesFaintTextAndTheSelectionOnly) {
    QPalette p(Qt::black, Qt::black);
    p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    p.setColor(QPalette::WindowText, Qt::black); // faint
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black); // readable: kept
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Must follow the setColor calls without a group, which write to all groups and would
    // overwrite this one.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0xf0, 0xf0, 0xf0)); // faint by design
    const QPalette r = platform::readablePalette(p);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_GE(platform::contrastRatio(r.color(group, QPalette::WindowText),
                                          r.color(group, QPalette::Window)),
                  4.5);
        // The background is unchanged, so the contrast gained above, from 1.63 for black on
        // #323232, comes from the text alone.
        EXPECT_EQ(r.color(group, QPalette::Window), p.color(group, QPalette::Window));
        EXPECT_EQ(r.color(group, QPalette::Text), QColor(Qt::black));
        // White on this highlight starts below the threshold; with the text still white, the next
        // check can pass only if the highlight itself was shaded.
        EXPECT_EQ(r.color(group, QPalette::HighlightedText), QColor(Qt::white));
        EXPECT_GE(platform::contrastRatio(r.color(group, QPalette::HighlightedText),
                                          r.color(group, QPalette::Highlight)),
                  4.5);
    }
    EXPECT_EQ(r.color(QPalette::Disabled, QPalette::Text), QColor(0xf0, 0xf0, 0xf0));
}

} // namespace
