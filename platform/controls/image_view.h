#pragma once
// A picture view without a window of its own: it draws its picture, unscaled
// from its top-left corner (or centred, or stretched to its size), and covers
// that rectangle; without a picture it draws nothing and lets whatever lies
// under it show through. Unscaled means one picture pixel per device pixel at
// any device pixel ratio: the picture's layout size is its size over the ratio.

#include "platform/graphics/picture.h"

#include <QImage>
#include <QWidget>

namespace platform {

class ImageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool center READ center WRITE setCenter)
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    const Picture& picture() const { return picture_; }
    // Keeps a copy of the picture. With auto size, a picture with positive width
    // and height gives the view its layout size (rounded up); left and top stay.
    void setPicture(const Picture& picture);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // Scales the picture to exactly the view's size (nearest neighbour, aspect
    // not kept); center has no effect then.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    bool center() const { return center_; }
    void setCenter(bool on);

    // Changes whenever what the view draws changes otherwise than by its size
    // or place: a new picture, stretching or centring turned on or off.
    qint64 drawingGeneration() const { return generation_; }

    // Whether the view is the last in its parent's order, drawn over its siblings.
    bool isInFront() const;
    // Makes the view the last in its parent's order and repaints its rectangle
    // without clearing it first; does nothing when it is already the last.
    void bringToFront();

signals:
    // What the view draws changed: drawingGeneration() moved on.
    void drawingChanged();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The raster that a paint draws now: the picture's drawable, or while
    // stretching the scaled one, made once per picture and size and kept.
    const QImage& rasterToDraw(const QImage& drawable);

private:
    // The layout size that covers this many device pixels at the view's ratio.
    QSize layoutSizeOf(QSize devicePixels) const;
    void applyAutoSize();
    QSizeF deviceSize() const;
    // Where the unscaled picture lies, in device pixels from the view's corner.
    QRect devicePictureRect() const;
    // Whether a rectangle in device pixels leaves none of the view uncovered.
    bool covers(const QRect& devicePixels) const;
    void uncoverWhereMissing(const QRect& covered);
    void paintStretched(const QRegion& exposed, const QImage& raster);
    void paintUnscaled(const QRegion& exposed, const QImage& raster);
    void setOpaque(bool opaque);
    void pictureLayoutChanged();

    Picture picture_;
    // The scaled raster kept for drawing while stretching (null before the first
    // paint or when not stretching). Made once per picture and size.
    QImage stretched_;
    qint64 stretchedFrom_ = 0; // cache key of the raster that stretched_ was made from
    qint64 generation_ = 0;
    bool drawn_ = false; // picture_ was drawn (decoded, for a JPEG picture)
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
};

} // namespace platform
