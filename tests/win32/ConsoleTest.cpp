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
            saved_.push_back(GetStdHandle(stream));
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
        screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
        ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
    }

    void TearDown() override {
        CloseHandle(screen_);
        FreeConsole();
        for (std::size_t i = 0; i < saved_.size(); ++i)
            SetStdHandle(Streams[i], saved_[i]);
    }

    // Starts the program as cmd.exe starts one of the window kind: no standard streams of its
    // own, the console only its parent's. Its exit status.
    static DWORD Run(const std::wstring& arguments) {
        std::wstring line = L"\"" + Program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(Program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return DWORD(-1);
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
        ReadConsoleOutputCharacterW(screen_, text.data(), DWORD(text.size()), {0, row}, &read);
        text.resize(read);
        return text;
    }

    CONSOLE_SCREEN_BUFFER_INFO ScreenInfo() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(screen_, &info);
        return info;
    }

    static constexpr DWORD Streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    std::vector<HANDLE> saved_;
    HANDLE screen_ = INVALID_HANDLE_VALUE;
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

} // namespace
