// SPDX-License-Identifier: MIT
#include "ProgramOnX.h"

#include <sstream>
#include <unistd.h>

// Starts copies of a program on a private Xvfb and finds their windows through xdotool.
// StartServer has to come before Start, OutputWords or MainWindows, because Environment takes the
// display name from Server unless it is given another. The same environment points the runtime,
// config and data variables into Dir. Start records each pid so that TearDown can stop the copies
// before Dir is deleted under them.
ProgramOnX::ProgramOnX(std::string program) : Program(std::move(program)) {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/huespotter-program-XXXXXX";
    Dir = mkdtemp(pattern);
}

void ProgramOnX::TearDown() {
    for (const pid_t pid : Started)
        StopProcess(pid);
    std::filesystem::remove_all(Dir);
}

void ProgramOnX::StartServer(const std::string& screen, int dpi) {
    Server.reset(); // one display at a time
    Server = std::make_unique<TXvfb>(screen, dpi);
}

TProcessOptions X11ProgramEnvironment(const std::string& display, const std::string& runtime,
                                      const std::string& configHome, const std::string& dataHome) {
    // The last three entries carry no "=", so they remove what the test's own session may have
    // set.
    return {{},
            {"DISPLAY=" + display, "XDG_RUNTIME_DIR=" + runtime, "XDG_CONFIG_HOME=" + configHome,
             "XDG_DATA_HOME=" + dataHome, "XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY",
             "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME"},
            {}};
}

TProcessOptions ProgramOnX::Environment(const std::string& display) const {
    return X11ProgramEnvironment(display.empty() ? Server->Display() : display, Dir.string(),
                                 (Dir / "config").string(), (Dir / "data").string());
}

pid_t ProgramOnX::Start(const std::string& program) {
    const pid_t pid = StartProcess({program.empty() ? Program : program}, Environment());
    Started.push_back(pid);
    return pid;
}

std::vector<std::string> ProgramOnX::OutputWords(const std::vector<std::string>& argv) const {
    std::istringstream lines(RunProcess(argv, Environment()).Out);
    std::vector<std::string> words;
    for (std::string word; lines >> word;)
        words.push_back(word);
    return words;
}

std::vector<std::string> ProgramOnX::MainWindows(bool waitForOne) const {
    std::vector<std::string> ids;
    for (int attempt = 0; attempt < 100; ++attempt) {
        ids =
            OutputWords({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^Huespotter $"});
        if (!ids.empty() || !waitForOne) break;
        usleep(100000);
    }
    return ids;
}

std::uint32_t ProgramOnX::MainWindow() const {
    const std::vector<std::string> ids = MainWindows();
    // xdotool prints window ids in decimal, which is what stoul reads by default.
    return ids.empty() ? 0 : std::uint32_t(std::stoul(ids.front()));
}
