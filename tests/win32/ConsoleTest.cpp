// SPDX-License-Identifier: MIT
// The commands of the Windows program typed into a console: the program is of the window kind,
// which Windows starts without standard streams, so it has to reach the console it was typed in.
#include "WindowsApi.h"

#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Program = fs::path("Z:" HUESPOTTER_PROGRAM);

// A console of this test's own, as cmd.exe has one; the test's own streams stay as they were.
class ProgramInConsole : public testing::Test {
protected:
    void SetUp() override {
        for (DWORD stream : Streams)
            Saved.push_back(GetStdHandle(stream));
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
        Screen =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(Screen, INVALID_HANDLE_VALUE);
    }

    void TearDown() override {
        CloseHandle(Screen);
        FreeConsole();
        for (std::size_t i = 0; i < Saved.size(); ++i)
            SetStdHandle(Streams[i], Saved[i]);
    }

    // Starts the program as cmd.exe starts one of the window kind: no standard streams of its
    // own, the console only its parent's.
    static PROCESS_INFORMATION Start(const std::wstring& arguments) {
        std::wstring line = L"\"" + Program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        PROCESS_INFORMATION process{};
        CreateProcessW(Program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process);
        return process;
    }

    // Runs a command as Start starts it; its exit status.
    static DWORD Run(const std::wstring& arguments) {
        const PROCESS_INFORMATION process = Start(arguments);
        if (!process.hProcess) return DWORD(-1);
        WaitForSingleObject(process.hProcess, 60000);
        DWORD status = DWORD(-1);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return status;
    }

    // What the console shows from the row of its cursor on, the rows joined.
    std::wstring ShownFrom(SHORT row) const {
        const CONSOLE_SCREEN_BUFFER_INFO info = ScreenInfo();
        std::wstring text(std::size_t(info.dwSize.X) * std::size_t(info.dwSize.Y - row), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(Screen, text.data(), DWORD(text.size()), {0, row}, &read);
        text.resize(read);
        return text;
    }

    CONSOLE_SCREEN_BUFFER_INFO ScreenInfo() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(Screen, &info);
        return info;
    }

    static constexpr DWORD Streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    std::vector<HANDLE> Saved;
    HANDLE Screen = INVALID_HANDLE_VALUE;
};

TEST_F(ProgramInConsole, CommandsPrintThereInUtf8AndLeaveItsCodePage) {
    const struct {
        const char* Name;
        std::wstring Arguments;
        std::wstring Shown;
        DWORD Status;
    } cases[] = {
        {"convert, with a degree sign", L"convert --to hsv 1e90ff", L"210\u00B0 88% 100%", 0},
        {"--version", L"--version", L"huespotter " HUESPOTTER_VERSION, 0},
        {"--help", L"--help", L"convert", 0},
        {"an error, on standard error", L"convert nonsense", L"not a colour value", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(SetConsoleOutputCP(437));
        const SHORT row = ScreenInfo().dwCursorPosition.Y;
        EXPECT_EQ(Run(c.Arguments), c.Status);
        const std::wstring shown = ShownFrom(row);
        EXPECT_NE(shown.find(c.Shown), shown.npos) << QString::fromStdWString(shown).toStdString();
        EXPECT_EQ(GetConsoleOutputCP(), 437u);
    }
}

// The window started from a console lets go of it: a Ctrl+C there, or closing it, would end the
// window with the history unsaved.
TEST_F(ProgramInConsole, TheWindowLeavesTheConsole) {
    PROCESS_INFORMATION process = Start(L"");
    ASSERT_TRUE(process.hProcess);
    const auto hasWindow = [&process] {
        struct TSearch {
            DWORD Process;
            bool Found;
        } search{process.dwProcessId, false};
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto& s = *reinterpret_cast<TSearch*>(parameter);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                s.Found = s.Found || (owner == s.Process && IsWindowVisible(window));
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.Found;
    };
    const auto deadline = GetTickCount64() + 30000;
    while (!hasWindow() && GetTickCount64() < deadline)
        Sleep(20);
    EXPECT_TRUE(hasWindow());
    DWORD attached[8] = {};
    EXPECT_EQ(GetConsoleProcessList(attached, 8), 1u) << "the window holds the console";
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

} // namespace
