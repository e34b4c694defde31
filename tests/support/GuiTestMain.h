// SPDX-License-Identifier: MIT
#pragma once

/**
 * Runs the test cases with an application object on the Qt platform (the offscreen one unless
 * told), per-user files in a folder of the run's own, never the user's.
 */
int RunGuiTests(int argc, char** argv, const char* platform = "offscreen");
