// SPDX-License-Identifier: MIT
// Test entry: a mount namespace of the run's own before any thread exists, then the widget tests.
#include "GuiTestMain.h"
#include "PrivateMounts.h"

int main(int argc, char** argv) {
    EnterPrivateMountNamespace();
    return RunGuiTests(argc, argv);
}
