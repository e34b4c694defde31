// SPDX-License-Identifier: MIT
// Test entry of the platform suite: the X11 sampler reads its hotkey from the Qt event loop.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
