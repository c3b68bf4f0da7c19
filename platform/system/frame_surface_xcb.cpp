#include "platform/system/frame_surface.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/present.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#endif

namespace platform {

#if QT_CONFIG(xcb)
namespace {

template <typename Reply> struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

bool hasPresentAndShape(xcb_connection_t* c) {
    // Asked of the server once: the answer does not change while it runs.
    static const bool has = [c] {
        const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &xcb_present_id);
        const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
        if (!present || !present->present || !shape || !shape->present) return false;
        Freed<xcb_present_query_version_reply_t> version{xcb_present_query_version_reply(
            c, xcb_present_query_version(c, XCB_PRESENT_MAJOR_VERSION, XCB_PRESENT_MINOR_VERSION),
            nullptr)};
        return bool(version);
    }();
    return has;
}

// The surface's frames live in server pixmaps; a flip is one PresentPixmap, which
// the server carries out at the next vertical blank (not asynchronously, no
// target: the first blank after the request). Exposed parts are copied back at
// once from the frame shown last.
class XcbFrameSurface final : public FrameSurface, public QAbstractNativeEventFilter {
public:
    XcbFrameSurface(xcb_connection_t* c, xcb_window_t parent, uint8_t depth)
        : c_(c), depth_(depth), window_(xcb_generate_id(c)), gc_(xcb_generate_id(c)) {
        // No background: the server never clears the surface, so an expose shows
        // the last frame until it is copied in again, never a blank.
        const std::array<uint32_t, 2> values{XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
        // Only exposures are selected: pointer and keyboard events pass up to
        // the toolkit's window, which handles them as its own.
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, parent, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());
        xcb_create_gc(c_, gc_, window_, 0, nullptr);
        maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(c_)) * 4;
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
            d->installNativeEventFilter(this);
            // Presents of one turn of the event loop (a flip of the picture and
            // of its indicator) go to the server in one write, before it sleeps.
            flushBeforeSleep_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock,
                                                 [this] { flushPresents(); });
        }
    }

    ~XcbFrameSurface() override {
        QObject::disconnect(flushBeforeSleep_);
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
            d->removeNativeEventFilter(this);
        dropAll();
        xcb_free_gc(c_, gc_);
        xcb_destroy_window(c_, window_);
        xcb_flush(c_);
    }

    void setGeometry(const QRect& r) override {
        if (r == geometry_) return;
        geometry_ = r;
        const std::array<uint32_t, 4> values{uint32_t(r.x()), uint32_t(r.y()),
                                             uint32_t(qMax(1, r.width())),
                                             uint32_t(qMax(1, r.height()))};
        xcb_configure_window(c_, window_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values.data());
        xcb_flush(c_);
    }

    void setVisibleRegion(const QRegion& region) override {
        if (region == visible_ && shaped_) return;
        visible_ = region;
        shaped_ = true;
        std::vector<xcb_rectangle_t> rects;
        for (const QRect& r : region)
            rects.push_back(
                {int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
        xcb_shape_rectangles(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                             XCB_CLIP_ORDERING_UNSORTED, window_, 0, 0, uint32_t(rects.size()),
                             rects.data());
        xcb_flush(c_);
    }

    void setShown(bool shown) override {
        if (shown == shown_) return;
        shown_ = shown;
        if (shown) {
            // Above the toolkit's own child windows, if it made any.
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            xcb_map_window(c_, window_);
        } else {
            xcb_unmap_window(c_, window_);
        }
        xcb_flush(c_);
    }

    void keep(int slot, const QImage& frame) override {
        if (slot < 0 || slot >= int(pixmaps_.size())) return;
        const xcb_pixmap_t pixmap = xcb_generate_id(c_);
        xcb_create_pixmap(c_, depth_, pixmap, window_, uint16_t(frame.width()),
                          uint16_t(frame.height()));
        // In bands that each fit one request.
        const std::size_t rowBytes = std::size_t(frame.bytesPerLine());
        const int rowsPerRequest =
            qMax(1, int((maxRequestBytes_ - sizeof(xcb_put_image_request_t) - 64) / rowBytes));
        for (int y = 0; y < frame.height(); y += rowsPerRequest) {
            const int rows = qMin(rowsPerRequest, frame.height() - y);
            xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc_, uint16_t(frame.width()),
                          uint16_t(rows), 0, int16_t(y), 0, depth_, uint32_t(rowBytes * rows),
                          frame.constScanLine(y));
        }
        // A pixmap still waiting to be presented stays alive in the server.
        if (pixmaps_[std::size_t(slot)]) xcb_free_pixmap(c_, pixmaps_[std::size_t(slot)]);
        pixmaps_[std::size_t(slot)] = pixmap;
        sizes_[std::size_t(slot)] = frame.size();
    }

    void dropAll() override {
        for (xcb_pixmap_t& p : pixmaps_) {
            if (p) xcb_free_pixmap(c_, p);
            p = 0;
        }
        shownSlot_ = -1;
    }

    void present(int slot) override {
        if (slot < 0 || slot >= int(pixmaps_.size()) || !pixmaps_[std::size_t(slot)]) return;
        shownSlot_ = slot;
        xcb_present_pixmap(c_, window_, pixmaps_[std::size_t(slot)], ++serial_, 0, 0, 0, 0, 0, 0, 0,
                           XCB_PRESENT_OPTION_NONE, 0, 0, 0, 0, nullptr);
        presentPending_ = true;
    }

    void flushPresents() {
        if (!presentPending_) return;
        presentPending_ = false;
        xcb_flush(c_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_EXPOSE) return false;
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        if (expose->window != window_) return false;
        if (shownSlot_ >= 0 && pixmaps_[std::size_t(shownSlot_)]) {
            xcb_copy_area(c_, pixmaps_[std::size_t(shownSlot_)], window_, gc_, int16_t(expose->x),
                          int16_t(expose->y), int16_t(expose->x), int16_t(expose->y), expose->width,
                          expose->height);
            if (expose->count == 0) xcb_flush(c_);
        }
        return true;
    }

private:
    xcb_connection_t* c_;
    uint8_t depth_;
    xcb_window_t window_;
    xcb_gcontext_t gc_;
    std::size_t maxRequestBytes_ = 0;
    std::array<xcb_pixmap_t, 2> pixmaps_{};
    std::array<QSize, 2> sizes_{};
    int shownSlot_ = -1;
    uint32_t serial_ = 0;
    QRect geometry_;
    QRegion visible_;
    bool shaped_ = false;
    bool shown_ = false;
    bool presentPending_ = false;
    QMetaObject::Connection flushBeforeSleep_;
};

} // namespace
#endif

std::unique_ptr<FrameSurface> FrameSurface::create(QWidget* window) {
#if QT_CONFIG(xcb)
    // The way back to the toolkit's drawing, for a display whose Present
    // misbehaves (and for testing that drawing on a server that has Present).
    if (qEnvironmentVariableIntValue("DUOMIRA_NO_PRESENT") == 1) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->testAttribute(Qt::WA_WState_Created)) return nullptr;
    xcb_connection_t* c = x11->connection();
    if (!hasPresentAndShape(c)) return nullptr;
    const auto parent = xcb_window_t(window->winId());
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr)};
    // Frames are uploaded as 32-bit pixels: a screen of 24 or 32 bits takes them as they are.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32)) return nullptr;
    return std::make_unique<XcbFrameSurface>(c, parent, geometry->depth);
#else
    (void)window;
    return nullptr;
#endif
}

} // namespace platform
