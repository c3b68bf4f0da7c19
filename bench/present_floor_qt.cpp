// The floor under a flip for a program of this toolkit: what bench/present_floor
// does, driven by the toolkit's own event loop and timer instead of a bare
// poll on a timerfd. A window of the display area's size with two pixmaps of
// it; every interval, a timer's slot presents the other pixmap for the next
// blank, and flushes. What a flip of the real program costs beyond this is its
// own; what this costs beyond present_floor is the toolkit's.
//
//   present_floor_qt FLIPS INTERVAL_MS
//
// Prints its own CPU time per flip (all threads) in microseconds.

#include "bench/flip_pixmaps.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/present.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <ctime>

namespace {

long long cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int flips = args.size() == 3 ? args[1].toInt() : 0;
    const int intervalMs = args.size() == 3 ? args[2].toInt() : 0;
    if (flips < 1 || intervalMs < 1) {
        std::fputs("usage: present_floor_qt FLIPS INTERVAL_MS\n", stderr);
        return 1;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fputs("present_floor_qt: not on X11\n", stderr);
        return 1;
    }
    xcb_connection_t* c = x11->connection();
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_present_id);
    if (!ext || !ext->present) {
        std::fputs("present_floor_qt: the X server has no Present extension\n", stderr);
        return 1;
    }
    constexpr int width = 813, height = 613;
    QWidget window;
    window.resize(width, height);
    window.show();
    const auto win = xcb_window_t(window.winId());
    const uint8_t depth = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root_depth;
    const auto pixmaps = makeFlipPixmaps(c, win, depth, width, height);

    int flip = -1; // the first tick only starts the count
    long long start = 0;
    uint32_t serial = 0;
    QTimer timer;
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (flip == -1) start = cpuNs();
        ++flip;
        xcb_present_pixmap(c, win, pixmaps[flip % 2], ++serial, 0, 0, 0, 0, 0, 0, 0,
                           XCB_PRESENT_OPTION_NONE, 0, 0, 0, 0, nullptr);
        xcb_flush(c);
        if (flip == flips) {
            std::printf("%.1f\n", double(cpuNs() - start) / flips / 1000.0);
            QCoreApplication::quit();
        }
    });
    timer.start();
    return QApplication::exec();
}
