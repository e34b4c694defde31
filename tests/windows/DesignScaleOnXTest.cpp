// SPDX-License-Identifier: MIT
// The secondary windows on a real X server whose desktop is set to 144 DPI.
#include "ChildSuite.h"
#include "Xvfb.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(SecondaryWindowsAt144Dpi, EachScalesItsDesignAndFontFrom96Dpi) {
    // A desktop set to 144 DPI says so in the Xft.dpi resource as well as in the server.
    const TXvfb server("1280x1024x24", 144);
    TProcessOptions options{
        {}, {"DISPLAY=" + server.Display(), "WAYLAND_DISPLAY", "XDG_SESSION_TYPE=x11"}, {}};
    options.Input = "Xft.dpi: 144\n";
    ASSERT_EQ(RunProcess({"/usr/bin/xrdb", "-nocpp", "-merge"}, options).Status, 0);
    options.Input.clear();
    options.Environment.insert(options.Environment.end(),
                               {"QT_QPA_PLATFORM=xcb", "HUESPOTTER_TEST_DPI=144"});
    const TProcessResult run =
        RunProcess({QCoreApplication::applicationFilePath().toStdString(),
                    "--gtest_filter=SecondaryWindowsAtTheScreensResolution.*"},
                   options);
    EXPECT_TRUE(ChildSuitePassed(run));
}

} // namespace
