/*
 * Works out an automatic scroll range from plain sizes: one function reduces the views to an
 * extent, the other settles which bars that extent needs.
 */
#include "platform/controls/scroll_geometry.h"

#include <algorithm>

namespace platform {

QSize scrollExtent(const QList<QRect>& views) {
    QSize extent(0, 0);
    for (const QRect& r : views) {
        extent.setWidth(std::max(extent.width(), r.x() + r.width()));
        extent.setHeight(std::max(extent.height(), r.y() + r.height()));
    }
    return extent;
}

ScrollGeometry scrollGeometry(QSize extent, QSize client, int barThickness) {
    ScrollGeometry g;
    // Bars only ever take space away, so this settles after at most three rounds.
    for (;;) {
        // With extent 100x95, client 100x90 and bars of 16, the first round adds the vertical bar,
        // the second sees 84 visible and adds the horizontal one, and the third agrees at 84x74,
        // for a maximum of (16, 21).
        const QSize visible(client.width() - (g.verticalBar ? barThickness : 0),
                            client.height() - (g.horizontalBar ? barThickness : 0));
        const bool h = extent.width() > visible.width();
        const bool v = extent.height() > visible.height();
        if (h == g.horizontalBar && v == g.verticalBar) {
            g.visible = QSize(std::max(0, visible.width()), std::max(0, visible.height()));
            break;
        }
        g.horizontalBar = h;
        g.verticalBar = v;
    }
    g.maximum = QPoint(std::max(0, extent.width() - g.visible.width()),
                       std::max(0, extent.height() - g.visible.height()));
    return g;
}

} // namespace platform
