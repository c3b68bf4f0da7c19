#pragma once
// The two frames the flip floors (present_floor, present_floor_qt) take turns
// presenting: server pixmaps of a window's size, each a gradient of its own,
// filled row by row.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <vector>

inline std::array<xcb_pixmap_t, 2> makeFlipPixmaps(xcb_connection_t* c, xcb_window_t window,
                                                   uint8_t depth, uint16_t width, uint16_t height) {
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    std::array<xcb_pixmap_t, 2> pixmaps{};
    std::vector<uint32_t> row(width);
    for (std::size_t i = 0; i < pixmaps.size(); ++i) {
        pixmaps[i] = xcb_generate_id(c);
        xcb_create_pixmap(c, depth, pixmaps[i], window, width, height);
        for (uint32_t x = 0; x < width; ++x)
            row[x] = i ? 0x204080u + x : 0x802040u + x;
        for (int y = 0; y < height; ++y)
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmaps[i], gc, width, 1, 0, int16_t(y), 0,
                          depth, uint32_t(width) * 4, reinterpret_cast<uint8_t*>(row.data()));
    }
    xcb_free_gc(c, gc);
    xcb_flush(c);
    return pixmaps;
}
