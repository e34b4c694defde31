// SPDX-License-Identifier: MIT
#pragma once

/**
 * Runs the test cases with an application object on the offscreen platform, per-user files in
 * a folder of the run's own, never the user's.
 */
int RunGuiTests(int argc, char** argv);
