// SPDX-License-Identifier: MIT
// Test entry: the widget tests with Qt on a private X server, where the focus moves as the X
// server delivers the user's clicks and keys, under a window manager.
#include "GuiTestMain.h"
#include "Process.h"
#include "Xvfb.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

int main(int argc, char** argv) {
    // The build lists the tests, which needs no X server.
    if (std::any_of(argv, argv + argc,
                    [](const char* arg) { return std::string_view(arg) == "--gtest_list_tests"; }))
        return RunGuiTests(argc, argv);
    const TXvfb server("1280x1024x24");
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORMTHEME"); // the desktop's theme plugin has no place here
    // A window manager gives the focus to windows as a desktop does.
    const pid_t windowManager = StartProcess({"/usr/bin/openbox"});
    // Windows mapped while it takes over the screen may be lost to it: the tests wait for it.
    for (int attempt = 0;
         attempt < 100 && RunProcess({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                                  .Out.find("window id") == std::string::npos;
         ++attempt)
        usleep(50000);
    const int status = RunGuiTests(argc, argv, "xcb");
    StopProcess(windowManager);
    return status;
}
