#pragma once
// What the X watchers of the tests and benchmarks share: the clock they stamp
// events with, and the loop that takes events off the connection until the
// watcher's standard input closes (or says anything).

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>

namespace xwatch {

inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline int fail(const char* tool, const char* what) {
    std::fprintf(stderr, "%s: %s\n", tool, what);
    return 1;
}

// Hands each event and the time it was taken off the connection to onEvent,
// which must not free it; false when the connection broke or poll failed.
template <class OnEvent> bool watchUntilInputEnds(xcb_connection_t* conn, OnEvent onEvent) {
    bool stop = false;
    pollfd fds[2] = {{xcb_get_file_descriptor(conn), POLLIN, 0}, {0, POLLIN, 0}};
    for (;;) {
        // xcb may already hold events read with a reply: those first.
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            onEvent(event, monotonicNs());
            std::free(event);
        }
        if (xcb_connection_has_error(conn)) return false;
        if (stop) return true;
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return false;
        if (fds[1].revents) stop = true; // input, end of input or a hang-up alike
    }
}

} // namespace xwatch
