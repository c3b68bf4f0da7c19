#include "platform/controls/image_view.h"

#include "platform/base/error_display.h"
#include "platform/base/errors.h"
#include "platform/graphics/raster_pool.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace platform {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::~ImageView() = default;

QSize ImageView::layoutSizeOf(QSize devicePixels) const {
    // Rounded up, so that the view reaches the picture's last device pixel.
    const qreal ratio = devicePixelRatioF();
    const auto span = [ratio](int pixels) {
        return static_cast<int>(std::ceil(pixels / ratio - 1e-9));
    };
    return QSize(span(devicePixels.width()), span(devicePixels.height()));
}

void ImageView::applyAutoSize() {
    if (autoSize_ && picture_.width() > 0 && picture_.height() > 0)
        resize(layoutSizeOf(QSize(picture_.width(), picture_.height())));
}

void ImageView::setPicture(const Picture& picture) {
    // A drawn raster that no other copy of the picture holds serves the next
    // picture of its size (raster_pool.h); one still held elsewhere (the main
    // window's copy of a picture taken from the chooser) is left alone.
    QImage replaced = drawn_ ? picture_.drawable() : QImage();
    picture_ = picture;
    drawn_ = false;
    keepRasterForReuse(std::move(replaced));
    stretched_ = QImage();
    stretchedFrom_ = 0;
    applyAutoSize();
    pictureLayoutChanged();
}

void ImageView::setAutoSize(bool on) {
    autoSize_ = on;
    applyAutoSize();
}

void ImageView::setStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    stretched_ = QImage();
    pictureLayoutChanged();
}

void ImageView::setCenter(bool on) {
    if (on == center_) return;
    center_ = on;
    pictureLayoutChanged();
}

bool ImageView::isInFront() const {
    QWidget* parent = parentWidget();
    if (!parent) return true;
    const QObjectList& siblings = parent->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it)
        if ((*it)->isWidgetType()) return *it == this;
    return true;
}

void ImageView::bringToFront() {
    if (isInFront()) return;
    // An opaque view repaints only itself when raised, and without clearing.
    raise();
}

QSizeF ImageView::deviceSize() const {
    return QSizeF(size()) * devicePixelRatioF();
}

QRect ImageView::devicePictureRect() const {
    const QSize size(picture_.width(), picture_.height());
    if (!center_) return QRect(QPoint(0, 0), size);
    const QSize whole = deviceSize().toSize();
    return QRect(QPoint((whole.width() - size.width()) / 2, (whole.height() - size.height()) / 2),
                 size);
}

bool ImageView::covers(const QRect& devicePixels) const {
    const QSizeF whole = deviceSize();
    return devicePixels.left() <= 0 && devicePixels.top() <= 0 &&
           devicePixels.x() + devicePixels.width() >= whole.width() &&
           devicePixels.y() + devicePixels.height() >= whole.height();
}

void ImageView::setOpaque(bool opaque) {
    if (opaque == testAttribute(Qt::WA_OpaquePaintEvent)) return;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ImageView::pictureLayoutChanged() {
    ++generation_;
    emit drawingChanged();
    // Opaque only where the picture covers the whole view: elsewhere what lies
    // under the view must be drawn first.
    setOpaque(!picture_.isEmpty() && (stretch_ || covers(devicePictureRect())));
    update();
}

void ImageView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (stretch_ || center_)
        pictureLayoutChanged();
    else
        setOpaque(!picture_.isEmpty() && covers(devicePictureRect()));
}

bool ImageView::event(QEvent* e) {
    const bool result = QWidget::event(e);
    // On a screen of another density the same picture takes another layout size.
    if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::ParentChange) {
        applyAutoSize();
        pictureLayoutChanged();
    }
    return result;
}

const QImage& ImageView::rasterToDraw(const QImage& drawable) {
    if (!stretch_) return drawable;
    if (stretched_.size() != size() || stretchedFrom_ != drawable.cacheKey()) {
        stretched_ = drawable.isNull() || size().isEmpty()
                         ? QImage()
                         : drawable.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        stretchedFrom_ = drawable.cacheKey();
    }
    return stretched_;
}

void ImageView::paintEvent(QPaintEvent* e) {
    if (picture_.isEmpty()) return;
    const QImage* drawable = nullptr;
    try {
        drawable = &picture_.drawable();
    } catch (const std::exception& error) {
        // Reported once the paint is over: a modal box must not run inside a
        // paint, nor an error unwind through the toolkit's painting. The picture
        // keeps what it could decode, and that is drawn now.
        const QString message = messageOf(error);
        QTimer::singleShot(0, qApp, [message] { showError(Error(message)); });
        drawable = &picture_.drawable();
    }
    drawn_ = true;
    if (stretch_)
        paintStretched(e->region(), rasterToDraw(*drawable));
    else
        paintUnscaled(e->region(), *drawable);
}

void ImageView::uncoverWhereMissing(const QRect& covered) {
    if (!covers(covered) && testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Less was decoded than the picture's size promised: let the parts it
        // leaves show what lies under the view.
        setOpaque(false);
        update();
    }
}

namespace {
bool drawsDirectly(const QImage& raster) {
    return raster.format() == QImage::Format_RGB32 ||
           raster.format() == QImage::Format_ARGB32_Premultiplied;
}
} // namespace

void ImageView::paintStretched(const QRegion& exposed, const QImage& raster) {
    const qreal ratio = devicePixelRatioF();
    uncoverWhereMissing(QRect(QPoint(0, 0), (QSizeF(raster.size()) * ratio).toSize()));
    if (raster.isNull()) return;
    const QRect covered(QPoint(0, 0), raster.size());
    QPainter p(this);
    for (const QRect& part : exposed) {
        const QRect target = part.intersected(covered);
        if (target.isEmpty()) continue;
        if (drawsDirectly(raster))
            p.drawImage(target, raster, target);
        else
            p.drawImage(target.topLeft(), raster.copy(target));
    }
}

void ImageView::paintUnscaled(const QRegion& exposed, const QImage& raster) {
    const QRect picture = devicePictureRect();
    const QRect covered(picture.topLeft(), raster.size());
    uncoverWhereMissing(covered);
    if (raster.isNull()) return;
    QPainter p(this);
    // One picture pixel per device pixel: draw in device pixels, from the whole
    // device pixel nearest to where the view starts (a view at an odd layout
    // position on a 1.5 screen starts half-way into one).
    const QTransform toDevice = p.deviceTransform();
    const QPointF start = toDevice.map(QPointF(0, 0));
    const QPoint whole(qRound(start.x()), qRound(start.y()));
    p.setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()) * toDevice.inverted());
    // Only the exposed part is drawn, so a repaint costs the same for any size of picture.
    const bool direct = drawsDirectly(raster);
    for (const QRect& part : exposed) {
        const QRect device = toDevice.mapRect(QRectF(part)).translated(-whole).toAlignedRect();
        const QRect target = device.intersected(covered);
        if (target.isEmpty()) continue;
        const QRect source = target.translated(-picture.topLeft());
        if (direct)
            p.drawImage(target, raster, source);
        else
            p.drawImage(target.topLeft(), raster.copy(source));
    }
}

} // namespace platform
