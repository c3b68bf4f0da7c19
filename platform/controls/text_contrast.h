#pragma once
// Contrast between a text colour and its background, as accessibility
// guidelines measure it (relative luminance, 1:1 to 21:1), and the least
// change that makes a colour readable against another.

class QColor;
class QPalette;
class QWidget;

namespace platform {

// The contrast ratio of two opaque colours as they are drawn (8-bit channels):
// (L1 + 0.05) / (L2 + 0.05), L1 the lighter.
double contrastRatio(const QColor& a, const QColor& b);

// What ordinary text needs against its background.
constexpr double readableContrast = 4.5;

// colour itself when it reaches minimum against other; otherwise colour
// shaded toward black or white (the way that gets there with less change)
// just far enough to reach it. Keeps the hue as long as it can: red on white
// becomes a darker red, red on a dark grey a lighter one.
QColor readableAgainst(const QColor& colour, const QColor& other,
                       double minimum = readableContrast);

// The palette with every text colour that is too faint against its background
// (window, base, button and tooltip text) shaded until it is readable, and the
// selection shaded until its text is readable on it. The active and inactive
// colours; disabled text is meant to look faint.
QPalette readablePalette(QPalette palette);

// Gives w's text (window, base and button text, every colour group) the
// colour, shaded where needed to be readable on the background it is drawn on.
void setReadableTextColour(QWidget* w, const QColor& colour);

} // namespace platform
