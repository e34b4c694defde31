// SPDX-License-Identifier: MIT
// The Windows program itself under Wine, driven through the X server as a user would: the X
// pointer and keyboard (XTest) in, the X server's pixels out.
#include "TestFiles.h"
#include "UnixCommand.h"
#include "WindowsApi.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <shlobj.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Wine shows the Linux root as drive Z:.
const fs::path Program = fs::path("Z:" HUESPOTTER_PROGRAM);

// Points of the window's client area, at the design's 96 DPI (Wine's): below the menu bar.
constexpr int MenuBar = 19;
constexpr POINT Swatch{8 + 37, MenuBar + 6 + 27};
constexpr POINT PickedSwatch{8 + 37, MenuBar + 158 + 27};
constexpr POINT ValueBox{94 + 50, MenuBar + 117 + 10};
// Right in the history's rows, clear of their text.
constexpr int HistoryX = 206 + 160, FirstRowY = MenuBar + 6 + 5;

template <typename Condition> bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return condition();
}

class WineProgram : public testing::Test {
protected:
    void SetUp() override {
        // Fresh settings: English (no language dialog at the start) and the window expanded.
        const fs::path folder = LocalAppData() / "Huespotter";
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "Huespotter.cfg", std::ios::binary)
            << "[Main]\nLanguage=English\nExpand=1\n";
    }

    void TearDown() override {
        if (Process.hProcess) {
            TerminateProcess(Process.hProcess, 0);
            WaitForSingleObject(Process.hProcess, INFINITE);
            CloseHandle(Process.hProcess);
            CloseHandle(Process.hThread);
        }
        for (const char* extension : {".txt", ".ini", ".history.txt"})
            fs::remove(BesideProgram(extension));
    }

    static fs::path LocalAppData() {
        wchar_t* localAppData = nullptr;
        SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &localAppData);
        const fs::path folder(localAppData);
        CoTaskMemFree(localAppData);
        return folder;
    }

    static fs::path BesideProgram(const char* extension) {
        return fs::path(Program).replace_extension(extension);
    }
    static fs::path ColorListBesideProgram() { return BesideProgram(".txt"); }

    static PROCESS_INFORMATION StartProgram() {
        std::wstring line = L"\"" + Program.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        EXPECT_TRUE(CreateProcessW(Program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, Program.parent_path().c_str(), &startup, &process));
        return process;
    }

    void Start() {
        Process = StartProgram();
        ASSERT_TRUE(Process.hProcess);
        ASSERT_TRUE(WaitFor([&] { return (Window = FindWindowW(nullptr, L"Huespotter ")); }));
        // The window is on the X server once xdotool finds it; then it gets the keyboard.
        ASSERT_EQ(RunUnixCommand("xdotool search --sync --onlyvisible --name '^Huespotter $' "
                                 "windowfocus --sync"),
                  0);
    }

    POINT OnScreen(POINT client) const {
        ClientToScreen(Window, &client);
        return client;
    }

    // The X server's pixel at a point of the window, as 0xRRGGBB.
    std::uint32_t PixelAt(POINT client) const {
        const POINT p = OnScreen(client);
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    }

    bool Shows(POINT client, std::uint32_t rgb) const {
        return WaitFor([&] { return PixelAt(client) == rgb; });
    }

    void Click(POINT client) {
        const POINT p = OnScreen(client);
        ASSERT_EQ(RunUnixCommand("xdotool mousemove --sync " + std::to_string(p.x) + " " +
                                 std::to_string(p.y) + " click 1"),
                  0);
    }

    static void Keys(const std::string& keys) { ASSERT_EQ(RunUnixCommand("xdotool " + keys), 0); }

    // Colour List > Save through the menu bar's keyboard navigation, then the file dialog.
    static void SaveThroughTheFileDialog(const std::string& name) {
        Keys("key alt");
        Keys("key Right Right Down Down Return");
        ASSERT_TRUE(WaitFor([&] {
            HWND dialog = GetForegroundWindow();
            wchar_t className[16] = {};
            GetClassNameW(dialog, className, 16);
            return std::wstring(className) == L"#32770";
        })) << "no file dialog";
        Keys("type '" + name + "'");
        Keys("key Return");
    }

    PROCESS_INFORMATION Process{};
    HWND Window = nullptr;
};

TEST_F(WineProgram, TheSwatchShowsTheColourUnderThePointer) {
    Start();
    const struct {
        const char* Color;
        std::uint32_t Rgb;
        const char* Pointer;
    } cases[] = {{"#0A141E", 0x0A141E, "1000 900"}, {"#C03060", 0xC03060, "1010 900"}};
    // Off the window, and somewhere new each time: the tick samples when the pointer has moved.
    for (const auto& c : cases) {
        ASSERT_EQ(RunUnixCommand(std::string("xsetroot -solid '") + c.Color + "'"), 0);
        ASSERT_EQ(RunUnixCommand(std::string("xdotool mousemove --sync ") + c.Pointer), 0);
        EXPECT_TRUE(Shows(Swatch, c.Rgb)) << c.Color;
    }
}

TEST_F(WineProgram, ATypedValueBecomesThePickedColourAndTheNewestHistoryEntry) {
    Start();
    Click(ValueBox);
    Keys("key ctrl+a");
    Keys("type FF8000");
    Keys("key Return");
    EXPECT_TRUE(Shows(PickedSwatch, 0xFF8000));
    EXPECT_TRUE(Shows({HistoryX, FirstRowY}, 0xFF8000));
}

TEST_F(WineProgram, AColourListBesideTheProgramOpensAtStartAndSavesAsItWas) {
    const std::string list = "FF 80 00 logo\r\n00 00 FF\r\n";
    std::ofstream(ColorListBesideProgram(), std::ios::binary) << list;
    Start();
    EXPECT_TRUE(Shows({HistoryX, FirstRowY}, 0xFF8000));
    EXPECT_TRUE(Shows({HistoryX, FirstRowY + 20}, 0x0000FF) ||
                Shows({HistoryX, FirstRowY + 16}, 0x0000FF));

    const fs::path saved = fs::temp_directory_path() / "huespotter-saved.txt";
    fs::remove(saved);
    SaveThroughTheFileDialog(saved.string());
    ASSERT_TRUE(WaitFor([&] { return fs::exists(saved) && ReadBytes(saved) == list; }))
        << ReadBytes(saved);
    fs::remove(saved);
}

// The portable program keeps its history where it keeps its settings, not on the host.
TEST_F(WineProgram, WithTheSettingsBesideItTheKeptHistoryIsBesideItToo) {
    std::ofstream(BesideProgram(".ini"), std::ios::binary)
        << "[Main]\nLanguage=English\nKeepHistory=1\n";
    Start();
    Click(ValueBox);
    Keys("key ctrl+a");
    Keys("type FF8000");
    Keys("key Return");
    EXPECT_TRUE(WaitFor([] { return ReadBytes(BesideProgram(".history.txt")) == "FF 80 00\r\n"; }))
        << ReadBytes(BesideProgram(".history.txt"));
    wchar_t* localAppData = nullptr;
    SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &localAppData);
    EXPECT_FALSE(fs::exists(fs::path(localAppData) / "Huespotter" / "history.txt"));
    CoTaskMemFree(localAppData);
}

// The program starts in its own folder (as its Start-menu entry starts it); a bare name is
// the user's file, not the program's.
TEST_F(WineProgram, ABareFileNameIsSavedInTheDocumentsFolder) {
    std::ofstream(ColorListBesideProgram(), std::ios::binary) << "FF 80 00\r\n";
    Start();
    ASSERT_TRUE(Shows({HistoryX, FirstRowY}, 0xFF8000));
    wchar_t* documents = nullptr;
    SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents);
    const fs::path saved = fs::path(documents) / "huespotter-bare.txt";
    CoTaskMemFree(documents);
    fs::remove(saved);
    SaveThroughTheFileDialog(saved.filename().string());
    EXPECT_TRUE(WaitFor([&] { return fs::exists(saved); }));
    EXPECT_FALSE(fs::exists(Program.parent_path() / saved.filename()));
    fs::remove(saved);
    fs::remove(Program.parent_path() / saved.filename());
}

static int MainWindowCount() {
    int count = 0;
    for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, nullptr, L"Huespotter "));)
        count += IsWindowVisible(w) ? 1 : 0;
    return count;
}

TEST_F(WineProgram, ASecondStartBringsTheRunningWindowBackAndEnds) {
    Start();
    ShowWindow(Window, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(Window) != FALSE; }));
    const PROCESS_INFORMATION second = StartProgram();
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(second.hProcess, &status);
    CloseHandle(second.hProcess);
    CloseHandle(second.hThread);
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(Window); })) << "the window stayed minimised";
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_EQ(WaitForSingleObject(Process.hProcess, 0), DWORD(WAIT_TIMEOUT))
        << "the first copy ended";
}

TEST_F(WineProgram, ClosingTheMainWindowEndsItWhileTheTextSampleIsOpen) {
    const fs::path settings = LocalAppData() / "Huespotter/Huespotter.cfg";
    // A kept history asks no close question; two colours for the text sample.
    std::ofstream(settings, std::ios::binary) << "[Main]\nLanguage=English\nKeepHistory=1\n";
    std::ofstream(ColorListBesideProgram(), std::ios::binary) << "FF 80 00\r\n00 00 FF\r\n";
    Start();
    // Tools > Text through the menu bar's keyboard navigation.
    Keys("key alt");
    Keys("key Right Down Down Return");
    ASSERT_TRUE(WaitFor([] { return FindWindowW(nullptr, L"Text") != nullptr; }))
        << "no text sample";

    PostMessageW(Window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(Process.hProcess, 30000), WAIT_OBJECT_0) << "it keeps running";
    DWORD status = 1;
    GetExitCodeProcess(Process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    EXPECT_NE(ReadBytes(settings).find("Hotkey="), std::string::npos) << "not saved";
    CloseHandle(Process.hProcess);
    CloseHandle(Process.hThread);
    Process = {};
    Start(); // the channel is free: a new start shows its window
    EXPECT_EQ(MainWindowCount(), 1);
}

} // namespace
