#pragma once
// The arithmetic of a scroll box with an automatic range, free of widgets.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// The scroll extent of views placed at rects (unscrolled coordinates): the
// largest right and bottom edges, at least 0.
QSize scrollExtent(const QList<QRect>& views);

struct ScrollGeometry {
    bool horizontalBar = false;
    bool verticalBar = false;
    QSize visible;  // the client size that the bars leave
    QPoint maximum; // the largest scroll position on each axis
};

// Which bars show for an extent in a client area (the size without bars): a bar
// while the extent exceeds the visible size on its axis, where a bar on one axis
// takes barThickness from the other axis's visible size and so may bring in the
// second bar.
ScrollGeometry scrollGeometry(QSize extent, QSize client, int barThickness);

} // namespace platform
