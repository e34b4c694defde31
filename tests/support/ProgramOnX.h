// SPDX-License-Identifier: MIT
#pragma once

#include "Process.h"
#include "Xvfb.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

/**
 * The environment of the real program on the X display, as an X11 session gives it, with its
 * runtime, settings and data folders.
 */
TProcessOptions X11ProgramEnvironment(const std::string& display, const std::string& runtime,
                                      const std::string& configHome, const std::string& dataHome);

/**
 * The real program started as a user starts it, on a private X server, with a folder of its
 * own for its runtime files, its settings (config/) and its data (data/). Every copy it started
 * is ended, and the folder removed, after the case.
 */
class ProgramOnX : public testing::Test {
protected:
    explicit ProgramOnX(std::string program);
    void TearDown() override;

    /** A new server in place of the last one; screen as Xvfb takes it, dpi 0 for its own. */
    void StartServer(const std::string& screen = "1024x768x24", int dpi = 0);
    /** The program's environment on the server's display, or on another spelling of it. */
    TProcessOptions Environment(const std::string& display = {}) const;
    /** Starts the program, or another copy of it, in the background. */
    pid_t Start(const std::string& program = {});
    /** The words a command run on the display prints. */
    std::vector<std::string> OutputWords(const std::vector<std::string>& argv) const;
    /** The program's visible main windows, waiting up to ten seconds for one when told. */
    std::vector<std::string> MainWindows(bool waitForOne = true) const;
    /** The first main window, waiting for it; 0 when none shows. */
    std::uint32_t MainWindow() const;

    const std::string Program;
    std::unique_ptr<TXvfb> Server;
    std::filesystem::path Dir;
    std::vector<pid_t> Started;
};
