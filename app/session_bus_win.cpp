#include "app/session_bus.h"

// Windows programs reach no D-Bus session bus: there is nothing to pin.
namespace session_bus {

void pinAddress() {}

} // namespace session_bus
