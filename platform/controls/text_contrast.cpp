#include "platform/controls/text_contrast.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Of the colour as it is drawn, in 8-bit channels: a theme's colour may be
// finer (a desktop theme's fractions), and contrast that holds only for the
// finer value does not hold on the screen.
double luminance(const QColor& c) {
    const auto drawn = [](int channel) { return linear(channel / 255.0); };
    return 0.2126 * drawn(c.red()) + 0.7152 * drawn(c.green()) + 0.0722 * drawn(c.blue());
}

// from moved a share t of the way to to, in 8-bit channels as it is drawn.
QColor mixed(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()), from.alpha());
}

// The least share of end mixed into colour that reaches minimum against
// other, or a negative number when not even end itself does. colour does not
// reach it; moving toward end, the contrast either only rises or falls to 1:1
// and then only rises, so the shares that reach it are one range up to 1.
double leastShare(const QColor& colour, const QColor& end, const QColor& other, double minimum) {
    if (contrastRatio(end, other) < minimum) return -1;
    double low = 0, high = 1;
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        (contrastRatio(mixed(colour, end, mid), other) >= minimum ? high : low) = mid;
    }
    return high;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableAgainst(const QColor& colour, const QColor& other, double minimum) {
    if (contrastRatio(colour, other) >= minimum) return colour;
    const double toBlack = leastShare(colour, Qt::black, other, minimum);
    const double toWhite = leastShare(colour, Qt::white, other, minimum);
    if (toBlack < 0 && toWhite < 0) // no colour reaches it: the strongest there is
        return contrastRatio(Qt::black, other) > contrastRatio(Qt::white, other)
                   ? QColor(Qt::black)
                   : QColor(Qt::white);
    const bool black = toWhite < 0 || (toBlack >= 0 && toBlack <= toWhite);
    return black ? mixed(colour, Qt::black, toBlack) : mixed(colour, Qt::white, toWhite);
}

QPalette readablePalette(QPalette palette) {
    const struct {
        QPalette::ColorRole text, background;
    } pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& pair : pairs)
            palette.setColor(group, pair.text,
                             readableAgainst(palette.color(group, pair.text),
                                             palette.color(group, pair.background)));
        // The selection is an accent: its shade gives way, not its text's.
        palette.setColor(group, QPalette::Highlight,
                         readableAgainst(palette.color(group, QPalette::Highlight),
                                         palette.color(group, QPalette::HighlightedText)));
    }
    return palette;
}

void setReadableTextColour(QWidget* w, const QColor& colour) {
    QPalette palette = w->palette();
    const struct {
        QPalette::ColorRole text, background;
    } pairs[] = {{QPalette::Text, QPalette::Base},
                 {QPalette::WindowText, QPalette::Window},
                 {QPalette::ButtonText, QPalette::Button}};
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto& pair : pairs)
            palette.setColor(group, pair.text,
                             readableAgainst(colour, palette.color(group, pair.background)));
    w->setPalette(palette);
}

} // namespace platform
