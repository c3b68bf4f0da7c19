#pragma once
// User actions in the file-system controls (a double click, a drive chosen)
// that the system refuses go to the application's default error display; the
// control carries on.

#include "platform/application.h"

#include <exception>

namespace platform {

template <class Action> void reportingErrors(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Application* app = Application::instance();
        if (!app) throw;
        app->showException(error);
    }
}

} // namespace platform
