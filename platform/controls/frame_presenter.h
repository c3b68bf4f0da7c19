#pragma once
// Shows a scroll box's visible part through a frame surface (frame_surface.h),
// where the display has one: for each view of the box, the frame with that view
// in front is drawn once and kept on the display's side, and bringing a view to
// the front presents its frame on the next vertical blank, so a flip never
// shows half of one picture over half of the other. The frames are drawn again
// only when what they show changes (a scroll, a view's picture, size or
// place, the box's size, colours or density, a window laid over the box).
// Meanwhile the toolkit does not draw the views at all.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QVector>
#include <memory>

class QWidget;

namespace platform {

class CoverWatch;
class FrameSurface;

class FramePresenter : public QObject {
    Q_OBJECT
public:
    // `viewport` shows `contents`, whose child widgets are the views.
    FramePresenter(QWidget* viewport, QWidget* contents);
    ~FramePresenter() override;

    // Whether frames are presented (false where the display cannot, or before
    // the box has been shown and painted once by the toolkit).
    bool isPresenting() const { return surface_ != nullptr && shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Look; // what the frames show, to tell when they must be drawn again
    void start();
    void stop();
    // Something the frames show may have changed: compared at the next sync.
    void markStale();
    // Presents the frame of the view in front if the frames are known to be
    // current; false if a whole sync is needed.
    bool presentFront();
    void watchView(QObject* view);
    void followDrawing(QObject* view);
    // Draws the frames again if what they show changed, and presents the frame
    // of the view now in front.
    void sync();
    QVector<QWidget*> views() const;
    void drawFrames(const QVector<QWidget*>& views, const QRect& deviceGeometry, qreal ratio);

    QWidget* viewport_;
    QWidget* contents_;
    std::unique_ptr<FrameSurface> surface_;
    bool unavailable_ = false;
    bool shown_ = false;
    bool drawing_ = false;
    bool stale_ = true;
    bool toolkitPainted_ = false;  // the box has been painted once by the toolkit
    bool startAfterPaint_ = false; // shown before that: frames from its first paint on
    std::unique_ptr<Look> look_;
    QVector<QPointer<QWidget>> framed_; // the view in front in each frame slot
    QWidget* presented_ = nullptr;
    CoverWatch* cover_ = nullptr;
    QTimer later_;
};

} // namespace platform
