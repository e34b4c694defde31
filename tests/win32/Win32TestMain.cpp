// SPDX-License-Identifier: MIT
// Test entry of the Windows suite, run under Wine on a private X server. Started with
// "--try-hotkey CODE" it is instead the second program that tries to register a hotkey.
#include "HotkeyChild.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], TryHotkeyOption) == 0) return TryHotkey(argv[2]);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
