/*
 * Pins down when scroll bars appear and how far they travel: view rectangles go through
 * scrollExtent, and the resulting size goes to scrollGeometry with a fixed client area and bar
 * thickness. A bar takes room from the other direction, so one can force the other. The extent is
 * also tested by itself.
 */
#include "platform/controls/scroll_geometry.h"

#include <gtest/gtest.h>

namespace {

using platform::scrollExtent;
using platform::scrollGeometry;

// The display area: 817 x 617 less a 2-pixel edge, 14-pixel bars, views at 8,8.
const QSize client(813, 613);
constexpr int bar = 14;

// The offset counts towards the extent: a view 805 wide ends at 813 and just fits, 806 ends at 814
// and overflows.
QRect view(int w, int h) {
    return QRect(8, 8, w, h);
}

TEST(ScrollGeometry, BarsFollowTheExtentOfBothViews) {
    const struct {
        const char* name;
        QList<QRect> views;
        bool hBar, vBar;
        QSize visible;
        QPoint maximum;
    } cases[] = {
        {"start-up: two empty 800x600 views",
         {view(800, 600), view(800, 600)},
         false,
         false,
         {813, 613},
         {0, 0}},
        {"640x480 in both", {view(640, 480), view(640, 480)}, false, false, {813, 613}, {0, 0}},
        {"640x480 beside an empty view",
         {view(640, 480), view(800, 600)},
         false,
         false,
         {813, 613},
         {0, 0}},
        {"805 wide still fits", {view(805, 605), view(800, 600)}, false, false, {813, 613}, {0, 0}},
        {"806x600: the horizontal bar brings the vertical one",
         {view(806, 600), view(800, 600)},
         true,
         true,
         {799, 599},
         {15, 9}},
        {"800x606: the vertical bar brings the horizontal one",
         {view(800, 606), view(800, 600)},
         true,
         true,
         {799, 599},
         {9, 15}},
        {"wide and short alone: one bar", {view(1000, 100)}, true, false, {813, 599}, {195, 0}},
        {"tall and narrow alone: one bar", {view(100, 1000)}, false, true, {799, 613}, {0, 395}},
        {"large behind small",
         {view(3000, 2000), view(640, 480)},
         true,
         true,
         {799, 599},
         {2209, 1409}},
        {"no views", {}, false, false, {813, 613}, {0, 0}},
    };
    // For 806x600 the extent is 814x608: 814 exceeds 813, the horizontal bar leaves 613 - 14 = 599
    // rows, 608 no longer fits, and the maximum becomes 814 - 799 = 15 by 608 - 599 = 9.
    for (const auto& c : cases) {
        const auto g = scrollGeometry(scrollExtent(c.views), client, bar);
        EXPECT_EQ(g.horizontalBar, c.hBar) << c.name;
        EXPECT_EQ(g.verticalBar, c.vBar) << c.name;
        EXPECT_EQ(g.visible, c.visible) << c.name;
        EXPECT_EQ(g.maximum, c.maximum) << c.name;
    }
}

// Width and height may come from different rectangles, here 500 from the second and 900 from the
// first. A rectangle wholly at negative coordinates gives 0, not a negative size.
TEST(ScrollExtent, IsTheFarthestEdgeFromTheOrigin) {
    EXPECT_EQ(scrollExtent({view(800, 600), view(640, 480)}), QSize(808, 608));
    EXPECT_EQ(scrollExtent({QRect(20, 0, 10, 900), QRect(0, 30, 500, 10)}), QSize(500, 900));
    EXPECT_EQ(scrollExtent({QRect(-50, -50, 10, 10)}), QSize(0, 0));
}

} // namespace
