#pragma once
// The one way to show an error that no handler caught: the display that the
// application installs, and a guard that hands what a piece of code throws to it.

#include <exception>
#include <functional>

namespace platform {

using ErrorDisplay = std::function<void(const std::exception&)>;

// Installs the display (the application does so for its lifetime); an empty
// function removes it.
void setErrorDisplay(ErrorDisplay display);

// Shows the error on the installed display; false when none is installed.
bool showError(const std::exception& error);

// Runs action; an error it throws is shown and ends there, so the caller carries
// on. With no display installed the error goes on to the caller.
template <class Action> void reportingErrors(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        if (!showError(error)) throw;
    }
}

} // namespace platform
