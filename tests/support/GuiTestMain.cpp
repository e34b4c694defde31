// SPDX-License-Identifier: MIT
#include "GuiTestMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int RunGuiTests(int argc, char** argv, const char* platform) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    // A test may run an offscreen suite again on a screen of its own: an offscreen one
    // ("offscreen:configfile="), or a private X server of another resolution.
    const bool ownScreen =
        qstrcmp(platform, "offscreen") == 0 &&
        (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen:")) ||
         qEnvironmentVariableIsSet("HUESPOTTER_TEST_DPI"));
    if (!ownScreen) qputenv("QT_QPA_PLATFORM", platform);
    // Qt's offscreen platform on Windows reads its fonts from a folder, not from the system.
    if (const char* fontFolder = HUESPOTTER_TEST_FONT_FOLDER; *fontFolder)
        qputenv("QT_QPA_FONTDIR", fontFolder);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
