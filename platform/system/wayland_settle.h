#pragma once
// The end of a run on a Wayland display. Qt 6.4's Wayland event threads stop
// when the application object goes, and the stop can hang for ever: the main
// event thread quits without cancelling a read that the main thread prepared
// for it just before (its wait ends on the stop flag, not on the read), and
// the frame event thread, stopped next, then waits in wl_display_read_events
// for that read as soon as any event from the compositor reaches it. Windows
// destroyed after the message loop has ended bring both about: the main thread
// dispatches the compositor's answers to the very end, and more answers are on
// their way while the threads stop. Elsewhere nothing changes.

namespace platform {

// Waits, handling window-system events only, until the compositor has answered
// every request sent so far (or timeoutMs has passed), then a little longer
// with nothing to dispatch, so that the event thread is back in its poll,
// where a stop cancels its read.
void settleWaylandConnection(int timeoutMs);

} // namespace platform
