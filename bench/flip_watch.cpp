// Watches one X window through the Damage extension and records every area the
// X server reports drawn into it, each with the CLOCK_MONOTONIC time at which
// this program took the event off the connection.
//
//   flip_watch WINDOW_ID OUTPUT_FILE
//
// Subscribes with raw rectangles: one event per drawing request and rectangle,
// so that a redraw in several parts, or of the same pixels twice, shows as
// such. Prints "ready" once the server has the subscription, records until its
// standard input closes (or says anything), then writes one line per event:
//   RECEIVE_NS X Y WIDTH HEIGHT SERVER_MS
// The server's own time stamps are whole milliseconds, too coarse for a redraw
// of a few; the receive time is the one to compare with other CLOCK_MONOTONIC
// stamps.

#include "support/e2e/x_watch.h"

#include <xcb/damage.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Drawn {
    long long receiveNs;
    int x, y, width, height;
    std::uint32_t serverMs;
};

// Enough for minutes of blinking; anything beyond is counted, not kept.
constexpr std::size_t maxEvents = 1 << 20;

int fail(const char* what) {
    return xwatch::fail("flip_watch", what);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: flip_watch WINDOW_ID OUTPUT_FILE");
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (!end || *end || window == 0 || window > UINT32_MAX) return fail("bad window id");

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) return fail("cannot open the display");
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!ext || !ext->present) return fail("the X server has no Damage extension");
    std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
        xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), nullptr),
        &std::free);
    if (!version) return fail("Damage version query failed");

    const xcb_damage_damage_t damage = xcb_generate_id(conn);
    xcb_generic_error_t* error =
        xcb_request_check(conn, xcb_damage_create_checked(conn, damage, xcb_window_t(window),
                                                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES));
    if (error) {
        std::free(error);
        return fail("cannot watch that window");
    }
    std::puts("ready");
    std::fflush(stdout);

    std::vector<Drawn> drawn;
    drawn.reserve(maxEvents);
    long long dropped = 0;
    const bool watched =
        xwatch::watchUntilInputEnds(conn, [&](xcb_generic_event_t* event, long long now) {
            if ((event->response_type & 0x7f) != ext->first_event + XCB_DAMAGE_NOTIFY) return;
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (drawn.size() < maxEvents)
                drawn.push_back({now, notify->area.x, notify->area.y, notify->area.width,
                                 notify->area.height, notify->timestamp});
            else
                ++dropped;
        });
    if (!watched) return fail("the X connection broke");

    FILE* out = std::fopen(argv[2], "w");
    if (!out) return fail("cannot write the output file");
    for (const Drawn& d : drawn)
        std::fprintf(out, "%lld %d %d %d %d %u\n", d.receiveNs, d.x, d.y, d.width, d.height,
                     d.serverMs);
    if (std::fclose(out) != 0) return fail("cannot write the output file");
    if (dropped)
        std::fprintf(stderr, "flip_watch: %lld events beyond the first %zu dropped\n", dropped,
                     maxEvents);
    xcb_disconnect(conn);
    return 0;
}
