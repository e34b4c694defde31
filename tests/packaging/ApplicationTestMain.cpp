// SPDX-License-Identifier: MIT
// Test entry for suites that need the program's own application object, on the offscreen
// platform.
#include "Application.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Settings and other per-user files go to a folder of the run's own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    THuespotterApplication application(argc, argv);
    application.SetProgramIcon();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
