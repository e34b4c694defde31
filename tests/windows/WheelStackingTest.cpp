// SPDX-License-Identifier: MIT
// A colour wheel or the text sample on a real desktop: a private X server with a window
// manager, where the main window can be raised over windows that are not its transients.
#include "Process.h"
#include "Xvfb.h"

#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

class Desktop {
public:
    Desktop() : Server("1024x768x24") {
        Started.push_back(StartProcess({"/usr/bin/openbox"}, Environment()));
        EXPECT_TRUE(WaitFor([this] {
            return Run({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
                   std::string::npos;
        })) << "the window manager runs";
    }
    ~Desktop() {
        for (auto pid = Started.rbegin(); pid != Started.rend(); ++pid)
            StopProcess(*pid);
    }

    TProcessOptions Environment() const {
        return {{}, {"DISPLAY=" + Server.Display(), "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY"}, {}};
    }

    std::string Run(const std::vector<std::string>& argv) const {
        return RunProcess(argv, Environment()).Out;
    }

    void Start(const std::vector<std::string>& argv) {
        Started.push_back(StartProcess(argv, Environment()));
    }

    /** The id of the visible window with that exact title, once there is one; 0 if none came. */
    unsigned long WindowNamed(const std::string& title) {
        unsigned long id = 0;
        WaitFor([&] {
            std::istringstream(Run(
                {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"})) >>
                id;
            return id != 0;
        });
        return id;
    }

    /** The managed windows from bottom to top, as the window manager stacks them. */
    std::vector<unsigned long> Stacking() const {
        std::string list = Run({"/usr/bin/xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
        list = list.substr(list.find('#') + 1);
        std::vector<unsigned long> ids;
        std::istringstream items(list);
        for (std::string item; std::getline(items, item, ',');)
            ids.push_back(std::stoul(item, nullptr, 16));
        return ids;
    }

    static bool WaitFor(const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (done()) return true;
            usleep(50000);
        }
        return done();
    }

    TXvfb Server;
    std::vector<pid_t> Started;
};

long IndexOf(const std::vector<unsigned long>& ids, unsigned long id) {
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : at - ids.begin();
}

TEST(SecondaryWindowOnADesktop, StaysAboveItsMainWindowEvenWhenThatIsActivated) {
    const struct {
        const char* Name;
        std::vector<std::string> Options;
        const char* Title;
    } cases[] = {
        {"the wheel over an ordinary main window", {}, "RGB Colour Wheel"},
        {"the wheel over a main window staying on top", {"--stay-on-top"}, "RGB Colour Wheel"},
        {"the text sample over an ordinary main window", {"--text"}, "Text"},
        {"the text sample over a main window staying on top", {"--text", "--stay-on-top"}, "Text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop desktop;
        std::vector<std::string> probe{WHEEL_OVER_OWNER};
        probe.insert(probe.end(), c.Options.begin(), c.Options.end());
        desktop.Start(probe);
        const unsigned long owner = desktop.WindowNamed("Owner");
        const unsigned long secondary = desktop.WindowNamed(c.Title);
        ASSERT_NE(owner, 0u);
        ASSERT_NE(secondary, 0u);
        std::ostringstream ownerHex;
        ownerHex << std::hex << owner;
        EXPECT_NE(
            desktop.Run({"/usr/bin/xprop", "-id", std::to_string(secondary), "WM_TRANSIENT_FOR"})
                .find("0x" + ownerHex.str()),
            std::string::npos);

        const auto secondaryAbove = [&] {
            const std::vector<unsigned long> stacking = desktop.Stacking();
            return IndexOf(stacking, owner) >= 0 &&
                   IndexOf(stacking, secondary) > IndexOf(stacking, owner);
        };
        EXPECT_TRUE(Desktop::WaitFor(secondaryAbove)) << "opened above the main window";
        desktop.Run({"/usr/bin/xdotool", "windowactivate", "--sync", std::to_string(owner)});
        desktop.Run({"/usr/bin/xdotool", "windowraise", std::to_string(owner)});
        EXPECT_TRUE(Desktop::WaitFor([&] {
            return desktop.Run({"/usr/bin/xdotool", "getactivewindow"}) ==
                   std::to_string(owner) + "\n";
        })) << "the main window is active";
        EXPECT_TRUE(secondaryAbove()) << "still above the activated main window";
    }
}

} // namespace
