// SPDX-License-Identifier: MIT
// Linux programs run from a Windows test under Wine: they paint the X root and type through XTest
// as other programs on the desktop do.
#pragma once

#include <string>

/**
 * Runs a shell command line on the Linux side and waits for its end; its exit status, or -1
 * when it did not end within a minute. (Wine cannot wait for a Linux process: the command
 * leaves its status in a file, which this waits for.)
 */
int RunUnixCommand(const std::string& command);
