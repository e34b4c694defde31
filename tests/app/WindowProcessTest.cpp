// SPDX-License-Identifier: MIT
// The program as a user starts it, on private X servers: display errors, one running copy,
// display scaling.
#include "OS.h"
#include "ProgramOnX.h"
#include "TestFiles.h"
#include "Xvfb.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string Binary = HUESPOTTER_BINARY;

class ProgramOnDisplay : public ProgramOnX {
protected:
    ProgramOnDisplay() : ProgramOnX(Binary) {}
};

TEST(Program, WithoutAnyDisplayItSaysSoInOneLine) {
    const TProcessResult r = RunProcess({Binary}, {{}, {"DISPLAY", "WAYLAND_DISPLAY"}, {}});
    EXPECT_NE(r.Status, 0);
    EXPECT_LT(r.Status, 128) << "it must not crash";
    EXPECT_EQ(r.Err.rfind("huespotter: ", 0), 0u) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
}

TEST(Program, AnUnreachableDisplayIsAnErrorNotACrash) {
    const TProcessResult r = RunProcess({Binary}, {{}, {"DISPLAY=:999", "WAYLAND_DISPLAY"}, {}});
    EXPECT_NE(r.Status, 0);
    EXPECT_LT(r.Status, 128);
    EXPECT_NE(r.Err.find(":999"), std::string::npos) << r.Err;
}

TEST(Program, AWaylandDisplayWithoutACompositorIsOneLineNotACrash) {
    char pattern[] = "/tmp/huespotter-runtime-XXXXXX";
    const std::string runtime = mkdtemp(pattern);
    for (const std::string& name : {std::string("wayland-nowhere"), runtime + "/wayland-nowhere"}) {
        SCOPED_TRACE(name);
        const TProcessResult r =
            RunProcess({Binary}, {{},
                                  {"DISPLAY", "WAYLAND_DISPLAY=" + name,
                                   "XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM"},
                                  {}});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err.rfind("huespotter: ", 0), 0u) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_NE(r.Err.find("wayland-nowhere"), std::string::npos) << r.Err;
    }
    std::filesystem::remove_all(runtime);
}

// Without a compositor the session type alone is no Wayland: the X display is what is there.
TEST(Program, PickWithAWaylandSessionTypeButNoCompositorReadsTheXDisplay) {
    const TProcessResult r =
        RunProcess({"/usr/bin/timeout", "10", Binary, "pick"},
                   {{},
                    {"DISPLAY=:999", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE=wayland",
                     "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus", "QT_QPA_PLATFORM"},
                    {}});
    EXPECT_EQ(r.Status, 1) << "124: it waited";
    EXPECT_EQ(r.Err.rfind("huespotter: cannot use the X display \":999\"", 0), 0u) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
}

TEST_F(ProgramOnDisplay, ASecondStartLeavesTheFirstCopyAlone) {
    StartServer();
    const pid_t first = Start();
    ASSERT_EQ(MainWindows().size(), 1u);

    const pid_t second = StartProcess({Binary}, Environment());
    EXPECT_EQ(WaitForProcess(second, 10000), 0);
    EXPECT_EQ(WaitForProcess(first, 0), -1) << "the first copy keeps running";
    EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(ProgramOnDisplay, EverySpellingOfTheDisplayFindsTheRunningCopy) {
    StartServer();
    Start();
    ASSERT_EQ(MainWindows().size(), 1u);
    const std::string number = Server->Display().substr(1);
    // Each as the X library takes it: the protocol "unix/", or no protocol with an empty or
    // "unix" host, is the local socket; the number as strtoul reads it; any screen.
    const struct {
        const char* Name;
        std::string Display;
    } spellings[] = {
        {"screen 0", ":" + number + ".0"},
        {"the host unix", "unix:" + number},
        {"the host unix and screen 0", "unix:" + number + ".0"},
        {"the protocol unix", "unix/:" + number},
        {"protocol and host unix", "unix/unix:" + number},
        {"any host after the protocol unix", "unix/elsewhere:" + number},
        {"a leading zero", ":0" + number},
        {"all of them", "unix/unix:00" + number + ".0"},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.Name);
        const pid_t again = StartProcess({Binary}, Environment(spelling.Display));
        Started.push_back(again);
        EXPECT_EQ(WaitForProcess(again, 10000), 0) << spelling.Name << " started a second copy";
    }
    EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(ProgramOnDisplay, TwoStartsAtTheSameMomentLeaveOneCopy) {
    StartServer();
    const pid_t a = Start(), b = Start();
    ASSERT_EQ(MainWindows().size(), 1u);
    usleep(500000);
    const int endedA = WaitForProcess(a, 5000), endedB = WaitForProcess(b, 0);
    EXPECT_TRUE((endedA == 0) != (endedB == 0)) << "exactly one copy ended, with status 0";
    EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(ProgramOnDisplay, OnSixteenAndThirtyBitScreensItRunsAndScalesEachChannel) {
    const struct {
        const char* Screen;
        std::uint32_t Pixel;
        const char* Read;
    } depths[] = {
        // Red 3 of 31, green 36 of 63, blue 31 of 31.
        {"1024x768x16", 3u << 11 | 36u << 5 | 31u, "#1992FF\n"},
        // 120, 578 and 1023 of 1023.
        {"1024x768x30", 120u << 20 | 578u << 10 | 1023u, "#1E90FF\n"},
    };
    for (const auto& depth : depths) {
        SCOPED_TRACE(depth.Screen);
        StartServer(depth.Screen);
        TXClient(Server->Display()).Fill({0, 0, 1024, 768}, depth.Pixel);
        const TProcessResult r = RunProcess({Binary, "pick", "--at", "512,384"}, Environment());
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, depth.Read);

        const pid_t window = Start();
        EXPECT_EQ(MainWindows().size(), 1u);
        StopProcess(window);
    }
}

TEST_F(ProgramOnDisplay, At144DpiTheWindowIsAtLeastOneAndAHalfTimesItsDesign) {
    // A desktop set to 144 DPI says so in the Xft.dpi resource as well as in the server.
    StartServer("1024x768x24", 144);
    TProcessOptions resources = Environment();
    resources.Input = "Xft.dpi: 144\n";
    ASSERT_EQ(RunProcess({"/usr/bin/xrdb", "-nocpp", "-merge"}, resources).Status, 0);
    Start();
    const std::vector<std::string> ids = MainWindows();
    ASSERT_EQ(ids.size(), 1u);
    const TProcessResult r = RunProcess(
        {"/usr/bin/xdotool", "getwindowgeometry", "--shell", ids.front()}, Environment());
    // Wider where the desktop's font needs more room for a text than the design gave it.
    const auto value = [&r](const std::string& name) {
        const auto at = r.Out.find(name + "=");
        return at == std::string::npos ? 0 : std::stoi(r.Out.substr(at + name.size() + 1));
    };
    EXPECT_GE(value("WIDTH"), 588) << r.Out;
    EXPECT_LT(value("WIDTH"), 588 * 3 / 2) << r.Out;
    EXPECT_GE(value("HEIGHT"), 145 * 3 / 2) << r.Out << "the folded client area alone";
}

} // namespace

namespace {

class PickCommand : public ProgramOnDisplay {
protected:
    void SetUp() override {
        StartServer();
        ASSERT_EQ(RunProcess({"/usr/bin/xsetroot", "-solid", "#1e90ff"}, Environment()).Status, 0);
    }

    TProcessResult Pick(std::vector<std::string> args) {
        args.insert(args.begin(), {Binary, "pick"});
        return RunProcess(args, Environment());
    }
};

TEST_F(PickCommand, ReadsTheScreenInAnyNotation) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        const char* Out;
    } cases[] = {
        {"html by default", {"--at", "10,10"}, "#1E90FF\n"},
        {"another notation", {"--at", "10,10", "--to", "rgb"}, "30, 144, 255\n"},
        {"last pixel, no hash", {"--at=1023,767", "--no-hash"}, "1E90FF\n"},
        // Nine pixels of the screen and sixteen outside it, counted as white.
        {"area over the corner", {"--at", "0,0", "--area", "5"}, "#AED7FF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TProcessResult r = Pick(c.Args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Out);
    }
}

TEST_F(PickCommand, ReadsUnderThePointerByDefault) {
    ASSERT_EQ(RunProcess({"/usr/bin/xsetroot", "-solid", "#ff8000"}, Environment()).Status, 0);
    ASSERT_EQ(RunProcess({"/usr/bin/xdotool", "mousemove", "300", "200"}, Environment()).Status, 0);
    const TProcessResult r = Pick({"--to", "hsl"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "30\u00B0, 100%, 50%\n");
}

TEST_F(PickCommand, EveryPlaceOutsideTheScreenIsRefusedAlikeForEveryArea) {
    // Just beyond each edge of the 1024 by 768 screen, far beyond it, and the integer limits.
    const char* const places[] = {
        "-1,0",          "0,-1",
        "1024,0",        "0,768",
        "-1,-1",         "65536,0",
        "70000,70000",   "2147483647,0",
        "0,2147483647",  "2147483647,2147483647",
        "-2147483648,0", "-2147483648,-2147483648",
    };
    for (const char* place : places)
        for (const char* area : {"1", "3", "5"}) {
            SCOPED_TRACE(std::string(place) + " area " + area);
            const TProcessResult r = Pick({"--at", place, "--area", area});
            EXPECT_EQ(r.Status, 2);
            EXPECT_EQ(r.Err, "huespotter: " + std::string(place) + " lies outside the screen\n");
            EXPECT_EQ(r.Out, "");
        }
}

TEST_F(PickCommand, BadArgumentsAndPlacesOutsideTheScreen) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        const char* Err;
    } cases[] = {
        {"place off the screen",
         {"--at", "5000,5000"},
         2,
         "huespotter: 5000,5000 lies outside the screen\n"},
        {"unknown area", {"--area", "4"}, 2, "huespotter: --area must be 1, 3 or 5, not \"4\"\n"},
        {"place without Y",
         {"--at", "12"},
         2,
         "huespotter: --at needs a position X,Y, not \"12\"\n"},
        {"place missing", {"--at"}, 2, "huespotter: option --at needs a value\n"},
        {"a colour value", {"1e90ff"}, 2, "huespotter: pick takes no value: \"1e90ff\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TProcessResult r = Pick(c.Args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n') + 1), c.Err);
        EXPECT_EQ(r.Out, "");
    }
    const TProcessResult noDisplay =
        RunProcess({Binary, "pick"}, {{}, {"DISPLAY", "WAYLAND_DISPLAY"}, {}});
    EXPECT_EQ(noDisplay.Status, 1);
    EXPECT_EQ(noDisplay.Err.rfind("huespotter: ", 0), 0u);
}

} // namespace

namespace {

// The real program kept running by the user, with its own settings and data folders.
class KeptHistoryProgram : public ProgramOnDisplay {
protected:
    void SetUp() override {
        StartServer();
        std::filesystem::create_directories(Dir / "config/Huespotter");
    }

    // One session: the option as given, one pick of the root colour, then the program ends.
    void Session(bool keep, const char* root, const char* expected) {
        std::ofstream(Dir / "config/Huespotter/Huespotter.cfg")
            << "[Main]\nKeepHistory=" << (keep ? "1" : "0") << "\n";
        ASSERT_EQ(RunProcess({"/usr/bin/xsetroot", "-solid", root}, Environment()).Status, 0);
        // The pick reads under the pointer, which starts in the middle, over the window.
        ASSERT_EQ(RunProcess({"/usr/bin/xdotool", "mousemove", "2", "2"}, Environment()).Status, 0);
        const pid_t pid = StartProcess({Binary}, Environment());
        ASSERT_EQ(MainWindows().size(), 1u);
        ASSERT_EQ(RunProcess({Binary, "pick", "--add"}, Environment()).Status, 0);
        if (expected) {
            for (int i = 0; i < 100 && ReadBytes(Stored()) != expected; ++i)
                usleep(100000);
            EXPECT_EQ(ReadBytes(Stored()), expected);
        } else {
            usleep(1500000); // a wrongly kept pick would be written within this
        }
        StopProcess(pid);
    }

    std::filesystem::path Stored() const { return Dir / "data/Huespotter/history.txt"; }
};

// "huespotter FILE" opens the file into the history, of a copy it starts or of the running one;
// the kept history shows what the window holds.
TEST_F(KeptHistoryProgram, AFileGivenOpensIntoTheWindowThatRunsOrStarts) {
    std::ofstream(Dir / "config/Huespotter/Huespotter.cfg") << "[Main]\nKeepHistory=1\n";
    std::ofstream(Dir / "first.gpl") << "GIMP Palette\n255 128 0\tOrange\n";
    // A name with a line break and a percent sign travels to the running copy as it is.
    const std::filesystem::path second = Dir / "second\n100%.txt";
    std::ofstream(second) << "1E 90 FF sky\r\n";
    const auto waitForStored = [this](const std::string& expected) {
        for (int i = 0; i < 100 && ReadBytes(Stored()) != expected; ++i)
            usleep(100000);
        EXPECT_EQ(ReadBytes(Stored()), expected);
    };

    TProcessOptions inHome = Environment();
    const pid_t pid = StartProcess(
        {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" first.gpl", Dir.string(), Binary}, inHome);
    Started.push_back(pid);
    ASSERT_EQ(MainWindows().size(), 1u);
    waitForStored("FF 80 00 Orange\r\n");

    const TProcessResult again = RunProcess({Binary, second.string()}, Environment());
    EXPECT_EQ(again.Status, 0) << again.Err;
    waitForStored("1E 90 FF sky\r\n");
    EXPECT_EQ(MainWindows().size(), 1u) << "the running copy opened it";
}

// Two copies on two displays, one kept file: each write brings in what the other wrote.
TEST_F(KeptHistoryProgram, TwoCopiesOnTwoDisplaysKeepEachOthersPicks) {
    std::ofstream(Dir / "config/Huespotter/Huespotter.cfg")
        << "[Main]\nKeepHistory=1\nLanguage=English\nHotkey=0\n";
    const TXvfb other("1024x768x24");
    TProcessOptions first = Environment(), second = Environment();
    second.Environment.front() = "DISPLAY=" + other.Display();
    const auto pickOn = [&](const TProcessOptions& copy, const char* root, const char* line) {
        ASSERT_EQ(RunProcess({"/usr/bin/xsetroot", "-solid", root}, copy).Status, 0);
        ASSERT_EQ(RunProcess({"/usr/bin/xdotool", "mousemove", "2", "2"}, copy).Status, 0);
        ASSERT_EQ(RunProcess({Binary, "pick", "--add"}, copy).Status, 0);
        for (int i = 0; i < 100 && ReadBytes(Stored()).find(line) == std::string::npos; ++i)
            usleep(100000);
        ASSERT_NE(ReadBytes(Stored()).find(line), std::string::npos) << ReadBytes(Stored());
    };
    const pid_t a = StartProcess({Binary}, first);
    Started.push_back(a);
    ASSERT_EQ(MainWindows().size(), 1u);
    const pid_t b = StartProcess({Binary}, second);
    Started.push_back(b);
    const auto shown = [&second] {
        return !RunProcess(
                    {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^Huespotter $"},
                    second)
                    .Out.empty();
    };
    for (int i = 0; i < 50 && !shown(); ++i)
        usleep(100000);
    ASSERT_TRUE(shown()) << "the second copy shows no window";
    pickOn(first, "#ff8000", "FF 80 00\r\n");
    pickOn(second, "#1e90ff", "1E 90 FF\r\n"); // started before the first pick was kept
    pickOn(first, "#00ff00", "00 FF 00\r\n");
    StopProcess(b);
    StopProcess(a);
    const std::string kept = ReadBytes(Stored());
    for (const char* line : {"FF 80 00\r\n", "1E 90 FF\r\n", "00 FF 00\r\n"})
        EXPECT_NE(kept.find(line), std::string::npos) << line << " is lost: " << kept;
}

// Folder names that are no UTF-8 are the user's bytes, not text with U+FFFD in it.
TEST_F(KeptHistoryProgram, FoldersNamedInBytesThatAreNoTextAreUsedAsTheyAre) {
    const std::string home = (Dir / "h\xFF").string(), data = (Dir / "d\xFE").string();
    const struct {
        const char* Name;
        std::vector<std::string> Environment;
        std::string Kept;
    } cases[] = {
        {"HOME",
         {"HOME=" + home, "XDG_CONFIG_HOME", "XDG_DATA_HOME"},
         home + "/.local/share/Huespotter/history.txt"},
        {"XDG_DATA_HOME, not there yet",
         {"HOME=" + home, "XDG_CONFIG_HOME", "XDG_DATA_HOME=" + data},
         data + "/Huespotter/history.txt"},
    };
    std::filesystem::create_directories(home + "/.config/Huespotter");
    std::ofstream(home + "/.config/Huespotter/Huespotter.cfg")
        << "[Main]\nKeepHistory=1\nLanguage=English\nHotkey=0\n";
    ASSERT_EQ(RunProcess({"/usr/bin/xsetroot", "-solid", "#ff8000"}, Environment()).Status, 0);
    ASSERT_EQ(RunProcess({"/usr/bin/xdotool", "mousemove", "2", "2"}, Environment()).Status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProcessOptions options = Environment();
        options.Environment.insert(options.Environment.end(), c.Environment.begin(),
                                   c.Environment.end());
        const pid_t pid = StartProcess({Binary}, options);
        ASSERT_EQ(MainWindows().size(), 1u);
        ASSERT_EQ(RunProcess({Binary, "pick", "--add"}, options).Status, 0);
        for (int i = 0; i < 100 && ReadBytes(c.Kept) != "FF 80 00\r\n"; ++i)
            usleep(100000);
        EXPECT_EQ(ReadBytes(c.Kept), "FF 80 00\r\n");
        StopProcess(pid);
    }
    for (const auto& entry : std::filesystem::directory_iterator(Dir))
        EXPECT_EQ(entry.path().filename().string().find("\xEF\xBF\xBD"), std::string::npos)
            << "a sibling folder: " << entry.path();
}

TEST_F(KeptHistoryProgram, OnOffAndOnAgainAcrossRestarts) {
    Session(true, "#ff8000", "FF 80 00\r\n");
    Session(true, "#1e90ff", "1E 90 FF\r\nFF 80 00\r\n"); // read back at start
    Session(false, "#00ff00", nullptr);
    EXPECT_EQ(ReadBytes(Stored()), "1E 90 FF\r\nFF 80 00\r\n") << "off: neither read nor written";
    Session(true, "#ffffff", "FF FF FF\r\n1E 90 FF\r\nFF 80 00\r\n");
}

} // namespace
