// SPDX-License-Identifier: MIT
#include "OS.h"
#include "OSWayland.h"
#include "OSX11.h"

#include <cstdlib>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TSamplerChoice CreateColorSampler() {
    const std::string display = Environment("DISPLAY");
    const std::string waylandDisplay = Environment("WAYLAND_DISPLAY");
    if (display.empty() && waylandDisplay.empty())
        return {nullptr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    // Through XWayland an X connection sees only X windows and reads black everywhere else.
    if (display.empty() || Environment("XDG_SESSION_TYPE") == "wayland")
        return {std::make_unique<TColorSamplerWayland>(), ""};
    try {
        return {std::make_unique<TColorSamplerX11>(display.c_str()), ""};
    } catch (const TSystemError& e) {
        return {nullptr, "cannot use the X display \"" + display + "\": " + e.Text()};
    }
}
