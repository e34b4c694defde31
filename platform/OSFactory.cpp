// SPDX-License-Identifier: MIT
#include "OS.h"
#include "OSWayland.h"
#include "OSX11.h"

#include <algorithm>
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

// A platform the user named that draws on a desktop gives way to the one the sampler reads;
// others (offscreen, vnc) draw where the user wants them to.
bool NamesADesktopPlatform(const std::string& platforms) {
    for (std::size_t start = 0; start <= platforms.size();) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string name = platforms.substr(start, end - start);
        if (name.starts_with("xcb") || name.starts_with("wayland")) return true;
        start = end + 1;
    }
    return false;
}

// XWayland only where Qt lacks its Wayland platform (qt6-wayland): the portal picks for a window
// there as well, where Qt would otherwise end the program.
constexpr const char* WaylandWindow = "wayland;xcb";

std::string WindowPlatform(const char* chosen) {
    const std::string named = Environment("QT_QPA_PLATFORM");
    return named.empty() || NamesADesktopPlatform(named) ? chosen : "";
}

} // namespace

// A live compositor means Wayland whatever XDG_SESSION_TYPE says (a console's sway sets tty):
// the X display beside it is XWayland's, which sees only X windows and reads black elsewhere.
// The window goes where the sampler reads: told xcb, Qt does not try a stale Wayland display
// first and warn about it.
TSamplerChoice CreateColorSampler() {
    const std::string display = Environment("DISPLAY");
    const std::string waylandDisplay = Environment("WAYLAND_DISPLAY");
    if (display.empty() && waylandDisplay.empty())
        return {nullptr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set", ""};
    std::string unreachable =
        waylandDisplay.empty() ? "no Wayland display" : UnreachableCompositor(waylandDisplay);
    if (unreachable.empty())
        return {std::make_unique<TColorSamplerWayland>(PickTimeout()), "",
                WindowPlatform(WaylandWindow)};
    if (display.empty()) return {nullptr, std::move(unreachable), ""};
    try {
        return {std::make_unique<TColorSamplerX11>(display.c_str()), "", WindowPlatform("xcb")};
    } catch (const TSystemError& e) {
        return {nullptr, "cannot use the X display \"" + display + "\": " + e.Text(), ""};
    }
}
