// The floor under a flip presented on the vertical blank: a bare X client that
// does what the program's flip does on the display's side and nothing else. A
// window of the display area's size with two pixmaps of it; every interval,
// one PresentPixmap of the other pixmap for the next blank, and a flush.
//
//   present_floor FLIPS INTERVAL_MS
//
// Prints its own CPU time per flip (all threads, from the scheduler's count)
// in microseconds.

#include "bench/flip_pixmaps.h"

#include <xcb/present.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

long long cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int fail(const char* what) {
    std::fprintf(stderr, "present_floor: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: present_floor FLIPS INTERVAL_MS");
    const int flips = std::atoi(argv[1]);
    const int intervalMs = std::atoi(argv[2]);
    if (flips < 1 || intervalMs < 1) return fail("bad arguments");
    constexpr int width = 813, height = 613;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return fail("cannot open the display");
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_present_id);
    if (!ext || !ext->present) return fail("the X server has no Present extension");
    std::free(xcb_present_query_version_reply(c, xcb_present_query_version(c, 1, 0), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
    const auto pixmaps = makeFlipPixmaps(c, window, screen->root_depth, width, height);
    xcb_map_window(c, window);
    xcb_flush(c);

    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    itimerspec every{};
    every.it_interval.tv_sec = intervalMs / 1000;
    every.it_interval.tv_nsec = (intervalMs % 1000) * 1000000L;
    every.it_value = every.it_interval;
    timerfd_settime(timer, 0, &every, nullptr);

    long long start = 0;
    uint32_t serial = 0;
    pollfd fds[2] = {{timer, POLLIN, 0}, {xcb_get_file_descriptor(c), POLLIN, 0}};
    for (int flip = -1; flip < flips;) {
        if (poll(fds, 2, -1) < 0) return fail("poll failed");
        while (xcb_generic_event_t* e = xcb_poll_for_event(c))
            std::free(e);
        if (xcb_connection_has_error(c)) return fail("the X connection broke");
        if (!(fds[0].revents & POLLIN)) continue;
        uint64_t expirations = 0;
        if (read(timer, &expirations, sizeof expirations) != sizeof expirations) continue;
        // The first flip only starts the count.
        if (flip == -1) start = cpuNs();
        ++flip;
        xcb_present_pixmap(c, window, pixmaps[flip % 2], ++serial, 0, 0, 0, 0, 0, 0, 0,
                           XCB_PRESENT_OPTION_NONE, 0, 0, 0, 0, nullptr);
        xcb_flush(c);
    }
    std::printf("%.1f\n", double(cpuNs() - start) / flips / 1000.0);
    xcb_disconnect(c);
    return 0;
}
