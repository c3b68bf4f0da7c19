/*
 * Draws a push button with its glyph and caption side by side, and applies all of a kind's
 * settings in one go. A kind other than bkCustom, or a non-empty path, ends in loadGlyph, which
 * stores the prepared strip and its image count; sizeHint measures from these and glyphImage cuts
 * out what paintEvent draws. A click passes through nextCheckState, which either closes the window
 * with the button's signals blocked or reports the modal result.
 */
#include "platform/controls/bitbtn.h"

#include "platform/base/button_role.h"
#include "platform/base/errors.h"
#include "platform/graphics/resource_image.h"

#include <QPixmap>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

namespace {

struct KindSettings {
    BitBtn::Kind kind;
    const char* caption;
    const char* glyph;
    ButtonRole role;
    ModalResult modalResult;
};

// bkCustom has no row because setKind returns before it searches here. An & in a caption marks the
// mnemonic letter.
constexpr KindSettings kinds[] = {
    {BitBtn::bkOK, "OK", ":/glyphs/ok.bmp", ButtonRole::Default, mrOk},
    {BitBtn::bkCancel, "Cancel", ":/glyphs/cancel.bmp", ButtonRole::Cancel, mrCancel},
    {BitBtn::bkClose, "&Close", ":/glyphs/close.bmp", ButtonRole::None, mrNone},
};

// The colour of the bottom-left pixel becomes transparent wherever it occurs.
QImage withTransparentBackground(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to 255 here and in the comparison below, so pixels match by colour alone,
    // whatever alpha the source holds.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xff000000u) == key) row[x] = 0;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

BitBtn::BitBtn(QWidget* parent) : QPushButton(parent) {}

BitBtn::~BitBtn() = default;

// bkCustom changes the stored kind alone: caption, glyph, role and modal result stay as they were.
// The other kinds overwrite all four, so a caption or result of the button's own has to be set
// after the kind.
void BitBtn::setKind(Kind kind) {
    if (kind == bkCustom) {
        kind_ = kind;
        return;
    }
    for (const KindSettings& k : kinds) {
        if (kind != k.kind) continue;
        kind_ = kind;
        setText(QString::fromLatin1(k.caption));
        loadGlyph(QString::fromLatin1(k.glyph));
        setButtonRole(*this, k.role);
        modalResult_ = k.modalResult;
        return;
    }
    throw LayoutError(
        QStringLiteral("Bitmap button %1: unknown kind %2").arg(objectName()).arg(int(kind)));
}

void BitBtn::setGlyph(const QString& path) {
    if (path.isEmpty()) {
        glyphPath_.clear();
        glyphs_ = QImage();
        glyphCount_ = 0;
        updateGeometry();
        update();
        return;
    }
    loadGlyph(path);
}

void BitBtn::loadGlyph(const QString& path) {
    const QImage source = readResourceImage(path);
    if (source.isNull())
        throw LayoutError(
            QStringLiteral("Bitmap button %1: cannot read glyph %2").arg(objectName(), path));
    // Members change only from here on, so a failed read keeps the previous glyph.
    glyphPath_ = path;
    glyphs_ = withTransparentBackground(source);
    // Square images side by side: normal, disabled, pressed, held down.
    const int w = glyphs_.width(), h = glyphs_.height();
    // Several images are assumed only when the width is a whole multiple of the height, up to
    // four: 32x16 gives 2, while 40x16 and 80x16 count as one image. The count is at least 1
    // whenever glyphs_ holds an image, which the divisions in glyphImage and sizeHint rely on.
    glyphCount_ = (w % h == 0 && w / h >= 1 && w / h <= 4) ? w / h : 1;
    updateGeometry();
    update();
}

QImage BitBtn::glyphImage() const {
    if (glyphs_.isNull()) return {};
    const int w = glyphs_.width() / glyphCount_;
    if (isEnabled()) return glyphs_.copy(0, 0, w, glyphs_.height());
    // The disabled image is the second in the strip, so it starts at x = w.
    if (glyphCount_ >= 2) return glyphs_.copy(w, 0, w, glyphs_.height());
    // No disabled image of its own: the style greys the normal one.
    QStyleOption opt;
    opt.initFrom(this);
    const QPixmap normal = QPixmap::fromImage(glyphs_);
    return style()->generatedIconPixmap(QIcon::Disabled, normal, &opt).toImage();
}

QSize BitBtn::sizeHint() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    QSize content = textSize;
    if (!glyphs_.isNull()) {
        const int gw = glyphs_.width() / glyphCount_;
        // A 16 pixel glyph and a 30 pixel caption need 16 + 4 + 30 = 50; without a caption the gap
        // is dropped too.
        content.rwidth() += gw + (text().isEmpty() ? 0 : glyphSpacing);
        content.setHeight(qMax(content.height(), glyphs_.height()));
    }
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, content, this);
}

void BitBtn::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Only the bevel is left to the style; drawing the whole button control would add a label of
    // the style's own.
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    // Glyph and caption side by side, the pair centred on the button.
    const QImage image = glyphImage();
    const QSize glyphSize = image.isNull() ? QSize() : image.size();
    const int textWidth =
        text().isEmpty() ? 0 : fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    const int spacing = (glyphSize.width() > 0 && textWidth > 0) ? glyphSpacing : 0;
    const int total = glyphSize.width() + spacing + textWidth;
    int x = (width() - total) / 2;
    int yShift = 0;
    if (opt.state & (QStyle::State_Sunken | QStyle::State_On)) {
        x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this);
        // Kept apart from x because glyph and caption are each centred vertically on their own and
        // then shifted alike.
        yShift = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this);
    }
    // Crisp pixels where the screen scales the glyph; the bevel may leave smoothing on.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!image.isNull())
        p.drawImage(QPoint(x, (height() - glyphSize.height()) / 2 + yShift), image);
    if (textWidth > 0) {
        const QRect textRect(x + glyphSize.width() + spacing, yShift, textWidth, height());
        p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                       isEnabled(), text(), QPalette::ButtonText);
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void BitBtn::nextCheckState() {
    QPushButton::nextCheckState();
    if (kind_ == bkClose) {
        // The click ends here: the window closes and no click handler runs. The
        // signals come back once the click has been handled.
        const bool wereBlocked = blockSignals(true);
        // The clicked signal would be emitted after this method returns, so unblocking directly
        // here would let its handlers run. The queued call waits for the event loop and restores
        // the earlier value, which keeps a block set by someone else.
        QMetaObject::invokeMethod(
            this, [this, wereBlocked] { blockSignals(wereBlocked); }, Qt::QueuedConnection);
        window()->close();
        return;
    }
    // Not reached for bkClose, so a modal result set on such a button goes unreported.
    if (modalResult_ != mrNone) emit modalResultChosen(modalResult_);
}

} // namespace platform
