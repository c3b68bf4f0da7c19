#pragma once
// Where the program looks for the desktop's message bus. Without an address
// in the environment, D-Bus libraries start a bus of their own by running
// "dbus-launch" looked up through PATH, where an empty or relative entry names
// the folder the user started the program in: a program found there must
// never run.

namespace session_bus {

// With no session bus address given: the user's bus in the runtime folder
// when there is one (where the libraries would look first), otherwise an
// address that no library launches anything for. Call before the application
// object exists.
void pinAddress();

} // namespace session_bus
