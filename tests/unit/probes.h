#pragma once
// What the unit tests read inside the platform's classes (platform/base/test_probe.h).

#include "platform/base/test_probe.h"
#include "platform/graphics/picture_format_registry.h"

#include <vector>

namespace platform {

template <> struct Probe<PictureFormatRegistry> {
    // The rows in the order in which they were registered.
    static const std::vector<PictureFormat>& rows(const PictureFormatRegistry& registry) {
        return registry.rows_;
    }
};

} // namespace platform
