#pragma once
// A display area with a sunken 2-pixel edge that scrolls its views with an
// automatic range: the extent is the largest right and bottom edge of the
// visible views, measured from the unscrolled origin, worked out again when a
// view or the box changes size. The views move together.

#include <QAbstractScrollArea>

namespace platform {

class ScrollBox : public QAbstractScrollArea {
    Q_OBJECT
    // Where a layout puts the box's children.
    Q_PROPERTY(QWidget* childContainer READ contents)
public:
    explicit ScrollBox(QWidget* parent = nullptr);
    ~ScrollBox() override;

    // The widget that holds the views; it moves as the box scrolls.
    QWidget* contents() const { return contents_; }

    // What a scroll bar's arrow moves, in pixels; its trough moves a visible size.
    static constexpr int arrowStepPx = 8;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollRange();
    bool counts(const QWidget* view) const;

    QWidget* contents_;
    QSize extent_; // the extent last worked out
    bool updating_ = false;
};

} // namespace platform
