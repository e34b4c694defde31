// SPDX-License-Identifier: MIT
// Test entry for suites that drive real widgets.
#include "GuiTestMain.h"

int main(int argc, char** argv) {
    return RunGuiTests(argc, argv);
}
