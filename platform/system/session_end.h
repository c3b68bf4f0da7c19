#pragma once
// The end of the session where no session manager speaks to the program: a
// native Wayland session has none, and the system asks its processes to end by
// the termination signal. The one place that meets the system's signals.

#include <functional>

class QObject;

namespace platform {

// From now on the termination signal, an interrupt and a hang-up run quit in
// the message loop, instead of ending the process on the spot; a signal that
// was ignored at start stays ignored, but for termination. Once per process;
// context owns the watch.
void onTerminationSignal(QObject* context, std::function<void()> quit);

// Once no message loop reads them any more: the signals that onTerminationSignal
// took end the process again as they ordinarily do.
void endTerminationSignalWatch();

} // namespace platform
