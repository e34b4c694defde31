// SPDX-License-Identifier: MIT
#include "OS.h"
#include "OSWayland.h"
#include "OSX11.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why no compositor answers at the Wayland display, or empty when one does; Qt's Wayland
// platform would end the process in an abort.
std::string UnreachableCompositor(const std::string& name) {
    const std::string path =
        name.starts_with('/') ? name : Environment("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return "the Wayland display \"" + name + "\" has too long a path";
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    if (fd >= 0) close(fd);
    if (reached) return {};
    return "no Wayland compositor answers at \"" + path + "\": " + std::strerror(error);
}

// Tests bound the wait for an unanswered picker with HUESPOTTER_PICK_TIMEOUT_MS, so that they
// need not wait as long as a user may.
std::chrono::milliseconds PickTimeout() {
    const std::string text = Environment("HUESPOTTER_PICK_TIMEOUT_MS");
    char* end = nullptr;
    const long ms = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || ms <= 0 || ms > std::numeric_limits<int>::max())
        return TColorSamplerWayland::DefaultPickTimeout;
    return std::chrono::milliseconds(ms);
}

} // namespace

TSamplerChoice CreateColorSampler() {
    const std::string display = Environment("DISPLAY");
    const std::string waylandDisplay = Environment("WAYLAND_DISPLAY");
    if (display.empty() && waylandDisplay.empty())
        return {nullptr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    if (display.empty())
        if (std::string problem = UnreachableCompositor(waylandDisplay); !problem.empty())
            return {nullptr, std::move(problem)};
    // Through XWayland an X connection sees only X windows and reads black everywhere else.
    if (display.empty() || Environment("XDG_SESSION_TYPE") == "wayland")
        return {std::make_unique<TColorSamplerWayland>(PickTimeout()), ""};
    try {
        return {std::make_unique<TColorSamplerX11>(display.c_str()), ""};
    } catch (const TSystemError& e) {
        return {nullptr, "cannot use the X display \"" + display + "\": " + e.Text()};
    }
}
