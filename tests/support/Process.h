// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct TProcessResult {
    int Status = -1; // exit status, or 128 + signal
    std::string Out, Err;
    /** The most memory the process held at once, in KiB. */
    long PeakResidentKiB = 0;
};

struct TProcessOptions {
    std::string Input;
    /**
     * Entries "NAME=value" added to the environment, "NAME" alone removes the variable; of two
     * entries for one variable the later counts.
     */
    std::vector<std::string> Environment;
    /** Standard output goes here instead of being captured, when set. */
    std::string OutputFile;
};

/**
 * Runs the test program again with the GoogleTest filter, on an offscreen Qt screen of the
 * resolution; HUESPOTTER_TEST_DPI tells the run which it is.
 */
TProcessResult RunOnOffscreenScreen(const std::string& testProgram, int dpi,
                                    const std::string& filter);

/** Runs the program to its end and captures both streams. */
TProcessResult RunProcess(const std::vector<std::string>& argv,
                          const TProcessOptions& options = {});

/** Starts the program in the background, streams to /dev/null; returns its pid. */
pid_t StartProcess(const std::vector<std::string>& argv, const TProcessOptions& options = {});

/** Waits at most `timeoutMs` for the process to end; its status, or -1 when it is still running. */
int WaitForProcess(pid_t pid, int timeoutMs);

/** Ends the process (SIGTERM, then SIGKILL) and reaps it. */
void StopProcess(pid_t pid);
