// SPDX-License-Identifier: MIT
#include "GuiTestMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int RunGuiTests(int argc, char** argv, const char* platform) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
