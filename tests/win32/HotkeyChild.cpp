// SPDX-License-Identifier: MIT
#include "HotkeyChild.h"

#include "OSWin.h"
#include "RecordingWindow.h"
#include "WindowsApi.h"

#include <cstdlib>
#include <string>

int TryHotkey(const char* code) {
    try {
        TColorSamplerWin sampler;
        TRecordingWindow window;
        sampler.SetHotkey(&window, std::uint16_t(std::strtoul(code, nullptr, 10)));
        return window.Taken.empty() ? haRegistered : haTaken;
    } catch (const TSystemError&) {
        return haFailed;
    }
}

THotkeyAttempt TryHotkeyInSecondProgram(std::uint16_t code) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::string arguments = std::string(" ") + TryHotkeyOption + " " + std::to_string(code);
    std::wstring line =
        L"\"" + std::wstring(program) + L"\"" + std::wstring(arguments.begin(), arguments.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return haFailed;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = haFailed;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return THotkeyAttempt(status);
}
