// SPDX-License-Identifier: MIT
#include "OSInert.h"
#include "OSWayland.h"
#include "OSX11.h"
#include "RecordingCanvas.h"
#include "Xvfb.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/** Sets the session's display variables for one scope; unset when null. */
class TSessionEnvironment {
public:
    TSessionEnvironment(const char* display, const char* waylandDisplay, const char* sessionType) {
        Set("DISPLAY", display);
        Set("WAYLAND_DISPLAY", waylandDisplay);
        Set("XDG_SESSION_TYPE", sessionType);
    }
    ~TSessionEnvironment() {
        for (const auto& [name, value] : Saved)
            Set(name, value ? value->c_str() : nullptr);
    }
    TSessionEnvironment(const TSessionEnvironment&) = delete;
    TSessionEnvironment& operator=(const TSessionEnvironment&) = delete;

private:
    void Set(const char* name, const char* value) {
        if (Saved.size() < 3) {
            const char* old = std::getenv(name);
            Saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> Saved;
};

/** A Unix socket that listens at a fresh path, as a compositor does at its display. */
class TListeningSocket {
public:
    TListeningSocket() : Fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        char pattern[] = "/tmp/huespotter-compositor-XXXXXX";
        Dir = mkdtemp(pattern);
        Path_ = Dir + "/wayland-test";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Path_.copy(address.sun_path, sizeof address.sun_path - 1);
        bind(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(Fd, 4);
    }
    ~TListeningSocket() {
        close(Fd);
        std::filesystem::remove_all(Dir);
    }
    TListeningSocket(const TListeningSocket&) = delete;
    TListeningSocket& operator=(const TListeningSocket&) = delete;

    const std::string& Path() const { return Path_; }

private:
    int Fd;
    std::string Dir, Path_;
};

enum class TChoice { None, Wayland, X11 };

TChoice KindOf(const TColorSampler* sampler) {
    if (!sampler) return TChoice::None;
    if (dynamic_cast<const TColorSamplerWayland*>(sampler)) return TChoice::Wayland;
    return dynamic_cast<const TColorSamplerX11*>(sampler) ? TChoice::X11 : TChoice::None;
}

TEST(CreateColorSampler, ChoosesBySession) {
    const TXvfb server("200x100x24");
    const char* const x = server.Display().c_str();
    const TListeningSocket compositor;
    const char* const wayland = compositor.Path().c_str();
    const std::string nowhere = compositor.Path() + "-nowhere";
    const std::string noCompositor =
        "no Wayland compositor answers at \"" + nowhere + "\": No such file or directory";
    const struct {
        const char* Name;
        const char *Display, *WaylandDisplay, *SessionType;
        TChoice Choice;
        const char* Notice;
    } cases[] = {
        {"no display at all", nullptr, nullptr, "x11", TChoice::None,
         "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"empty variables count as unset", "", "", nullptr, TChoice::None,
         "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"Wayland with XWayland", x, wayland, "wayland", TChoice::Wayland, ""},
        {"Wayland without XWayland", nullptr, wayland, nullptr, TChoice::Wayland, ""},
        {"no compositor behind the Wayland display", nullptr, nowhere.c_str(), "wayland",
         TChoice::None, noCompositor.c_str()},
        {"X11 session", x, nullptr, "x11", TChoice::X11, ""},
        {"X display without a session type", x, nullptr, nullptr, TChoice::X11, ""},
        {"X display that cannot be opened", ":65000", nullptr, "x11", TChoice::None,
         "cannot use the X display \":65000\": the connection to the X server failed or was "
         "lost (xcb error 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSessionEnvironment environment(c.Display, c.WaylandDisplay, c.SessionType);
        const TSamplerChoice choice = CreateColorSampler();
        EXPECT_EQ(KindOf(choice.Sampler.get()), c.Choice) << c.Name;
        EXPECT_EQ(choice.Notice, c.Notice) << c.Name;
    }
}

TEST(WaylandSampler, ReadsBlackAndDrawsNothing) {
    TColorSamplerWayland sampler;
    TRecordingCanvas canvas;
    sampler.CopyToCanvas({0, 0, 33, 33}, {1, 1, 100, 100}, canvas);
    EXPECT_EQ(sampler.GetColor(10, 10, 5), 0u);
    EXPECT_EQ(sampler.CursorPos(), (TPoint{0, 0}));
    EXPECT_TRUE(canvas.Drawings.empty());
    EXPECT_FALSE(sampler.FollowsPointer());
}

} // namespace
