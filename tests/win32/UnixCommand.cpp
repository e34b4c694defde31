// SPDX-License-Identifier: MIT
#include "UnixCommand.h"

#include "WindowsApi.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Wine shows the Linux root as drive Z:.
std::string WindowsPathOf(const std::string& unixPath) {
    return "Z:" + unixPath;
}

std::wstring Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

// One argument as Windows splits a command line, which Wine does for Linux programs too:
// in double quotes, with a double quote and the backslashes before it escaped.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : text) {
        if (c == '\\') {
            ++backslashes;
        } else {
            if (c == '"') quoted.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        quoted += c;
    }
    quoted.append(backslashes, '\\');
    return quoted + "\"";
}

} // namespace

int RunUnixCommand(const std::string& command) {
    static int serial = 0;
    const std::string status = "/tmp/huespotter-wine-" + std::to_string(GetCurrentProcessId()) +
                               "-" + std::to_string(++serial);
    // The status file appears whole, by a rename, once the command has ended.
    const std::string script =
        "(" + command + "); echo $? > " + status + ".part && mv " + status + ".part " + status;
    std::wstring line = Wide("/bin/sh -c " + Quoted(script));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream file(WindowsPathOf(status));
        int code = -1;
        if (file >> code) {
            file.close();
            DeleteFileA(WindowsPathOf(status).c_str());
            return code;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}
