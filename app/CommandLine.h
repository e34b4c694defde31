// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/** Exit statuses of the command line. */
enum TExitStatus : int {
    esSuccess = 0,
    esFailure = 1,  // the window is unavailable, or output could not be written
    esBadInput = 2, // a value that is not a colour, or a bad option or notation
};

/** The streams and locale facts a command runs with. */
struct TCommandContext {
    std::FILE* In = stdin;
    std::FILE* Out = stdout;
    std::FILE* Err = stderr;
    /** Decimal separator of the user's locale, UTF-8. */
    std::string DecimalSeparator = ".";
    /** "pick --add": has the window pick as its hotkey does, starting it if none runs. */
    std::function<int()> PickIntoWindow;
    /** "huespotter FILE": opens the file into the window's history, starting it if none runs. */
    std::function<int(const std::string& path)> OpenInWindow;
};

/**
 * Runs the subcommand named by the arguments (program name excluded) and returns its exit
 * status, or nothing when the arguments name no subcommand and the window is to start without
 * a file. An unknown option, or a word that is neither a command nor a file, is bad usage.
 */
std::optional<int> RunCommandLine(const std::vector<std::string>& args,
                                  const TCommandContext& context);
