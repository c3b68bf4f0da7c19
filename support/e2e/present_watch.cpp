// Watches one X window through the Present extension and records every frame
// that the X server reports presented in it (PresentCompleteNotify), whoever
// presented it, each with the CLOCK_MONOTONIC time at which this program took
// the event off the connection.
//
//   present_watch WINDOW_ID OUTPUT_FILE
//
// Prints "ready" once the server has the subscription, records until its
// standard input closes (or says anything), then writes one line per event:
//   RECEIVE_NS SERIAL UST_US MSC MODE
// MODE is the server's completion mode: 0 copied, 1 flipped, 2 skipped (a later
// frame for the same blank replaced it), 3 suboptimal copy.

#include "support/e2e/x_watch.h"

#include <xcb/present.h>

#include <cstdint>
#include <vector>

namespace {

struct Completed {
    long long receiveNs;
    std::uint32_t serial;
    std::uint64_t ust, msc;
    int mode;
};

constexpr std::size_t maxEvents = 1 << 20;

int fail(const char* what) {
    return xwatch::fail("present_watch", what);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: present_watch WINDOW_ID OUTPUT_FILE");
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (!end || *end || window == 0 || window > UINT32_MAX) return fail("bad window id");

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) return fail("cannot open the display");
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_present_id);
    if (!ext || !ext->present) return fail("the X server has no Present extension");
    std::free(
        xcb_present_query_version_reply(conn, xcb_present_query_version(conn, 1, 0), nullptr));

    const uint32_t eid = xcb_generate_id(conn);
    xcb_generic_error_t* error = xcb_request_check(
        conn, xcb_present_select_input_checked(conn, eid, xcb_window_t(window),
                                               XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY));
    if (error) {
        std::free(error);
        return fail("cannot watch that window");
    }
    std::puts("ready");
    std::fflush(stdout);

    std::vector<Completed> completed;
    completed.reserve(maxEvents);
    const bool watched =
        xwatch::watchUntilInputEnds(conn, [&](xcb_generic_event_t* event, long long now) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if ((event->response_type & 0x7f) != XCB_GE_GENERIC ||
                ge->extension != ext->major_opcode || ge->event_type != XCB_PRESENT_COMPLETE_NOTIFY)
                return;
            const auto* c = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
            if (c->kind == XCB_PRESENT_COMPLETE_KIND_PIXMAP && completed.size() < maxEvents)
                completed.push_back({now, c->serial, c->ust, c->msc, c->mode});
        });
    if (!watched) return fail("the X connection broke");

    FILE* out = std::fopen(argv[2], "w");
    if (!out) return fail("cannot write the output file");
    for (const Completed& c : completed)
        std::fprintf(out, "%lld %u %llu %llu %d\n", c.receiveNs, c.serial,
                     static_cast<unsigned long long>(c.ust), static_cast<unsigned long long>(c.msc),
                     c.mode);
    if (std::fclose(out) != 0) return fail("cannot write the output file");
    xcb_disconnect(conn);
    return 0;
}
