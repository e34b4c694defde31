// SPDX-License-Identifier: MIT
#include "Process.h"

#include "TestFiles.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> merged;
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry; ++entry) {
        const std::string e(*entry);
        bool replaced = false;
        for (const std::string& change : changes)
            replaced = replaced || nameOf(change) == nameOf(e);
        if (!replaced) merged.push_back(e);
    }
    // A later change of a variable overrides an earlier one, as a fixture's case adds its own.
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const bool overridden = std::any_of(change + 1, changes.end(), [&](const std::string& c) {
            return nameOf(c) == nameOf(*change);
        });
        if (!overridden && change->find('=') != std::string::npos) merged.push_back(*change);
    }
    return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int DecodeStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t Spawn(const std::vector<std::string>& argv, const TProcessOptions& options,
            const std::string& in, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = MergedEnvironment(options.Environment);
    auto argPointers = Pointers(args);
    auto envPointers = Pointers(environment);
    pid_t pid = -1;
    if (posix_spawn(&pid, argPointers[0], &actions, nullptr, argPointers.data(),
                    envPointers.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

TProcessResult RunProcess(const std::vector<std::string>& argv, const TProcessOptions& options) {
    char pattern[] = "/tmp/huespotter-run-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::ofstream(dir / "in", std::ios::binary) << options.Input;
    const std::string out =
        options.OutputFile.empty() ? (dir / "out").string() : options.OutputFile;

    TProcessResult result;
    if (const pid_t pid = Spawn(argv, options, dir / "in", out, dir / "err"); pid > 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.Status = DecodeStatus(status);
        result.PeakResidentKiB = usage.ru_maxrss;
    }
    if (options.OutputFile.empty()) result.Out = ReadBytes(dir / "out");
    result.Err = ReadBytes(dir / "err");
    std::filesystem::remove_all(dir);
    return result;
}

pid_t StartProcess(const std::vector<std::string>& argv, const TProcessOptions& options) {
    return Spawn(argv, options, "/dev/null",
                 options.OutputFile.empty() ? "/dev/null" : options.OutputFile, "/dev/null");
}

int WaitForProcess(pid_t pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return DecodeStatus(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

void StopProcess(pid_t pid) {
    if (pid <= 0 || kill(pid, SIGTERM) != 0) return; // already ended and reaped
    if (WaitForProcess(pid, 3000) < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

TProcessResult RunOnOffscreenScreen(const std::string& testProgram, int dpi,
                                    const std::string& filter) {
    char pattern[] = "/tmp/huespotter-screen-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::filesystem::path config = folder / "screen.json";
    std::ofstream(config) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920,)"
                          << R"( "height": 1440, "logicalDpi": )" << dpi
                          << R"(, "logicalBaseDpi": 96, "dpr": 1}]})";
    TProcessResult run = RunProcess({testProgram, "--gtest_filter=" + filter},
                                    {{},
                                     {"QT_QPA_PLATFORM=offscreen:configfile=" + config.string(),
                                      "HUESPOTTER_TEST_DPI=" + std::to_string(dpi)},
                                     {}});
    std::filesystem::remove_all(folder);
    return run;
}
