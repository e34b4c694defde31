// SPDX-License-Identifier: MIT
// The real program on private X servers: killed in the middle of a save, strangers on its
// single-instance socket, a copy killed before the next start, signals and saves that fail as
// it ends, memory running short, and the X server going away.
#include "ProgramOnX.h"
#include "TestFiles.h"
#include "Xvfb.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

namespace fs = std::filesystem;

// Polls every `stepMs` for up to `ms` milliseconds.
template <class Condition> bool Eventually(Condition condition, int ms = 10000, int stepMs = 20) {
    for (int waited = 0; waited < ms; waited += stepMs) {
        if (condition()) return true;
        usleep(useconds_t(stepMs) * 1000);
    }
    return condition();
}

class RunningProgram : public ProgramOnX {
protected:
    RunningProgram() : ProgramOnX(HUESPOTTER_BINARY) {}

    void SetUp() override {
        StartServer();
        // No hotkey and a language chosen: the window opens without a dialog of its own.
        WriteBytes(Dir / "config/Huespotter/Huespotter.cfg",
                   "[Main]\nLanguage=English\nHotkey=0\n");
    }

    // The program's mapped windows: its main window and any message box it shows.
    std::size_t VisibleWindows(pid_t pid) const {
        return OutputWords(
                   {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)})
            .size();
    }

    // Whether the program shows `count` windows and the keyboard reaches one of them that is
    // not its main window: the newest dialog, waited for however long a loaded machine takes.
    bool DialogTakesTheKeys(pid_t pid, std::uint32_t mainWindow, std::size_t count) const {
        return Eventually(
            [&] {
                const auto windows = OutputWords(
                    {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
                const auto focus = OutputWords({"/usr/bin/xdotool", "getwindowfocus"});
                return windows.size() == count && focus.size() == 1 &&
                       focus[0] != std::to_string(mainWindow) &&
                       std::find(windows.begin(), windows.end(), focus[0]) != windows.end();
            },
            30000);
    }

    // A copy of the program in `folder` with `list` as the colour list beside it, which it
    // opens as it starts; the copy's path.
    static fs::path CopyBesideList(const fs::path& folder, const std::string& list) {
        fs::create_directories(folder);
        fs::copy_file(HUESPOTTER_BINARY, folder / "huespotter");
        WriteBytes(folder / "huespotter.txt", list);
        return folder / "huespotter";
    }

    fs::path SocketPath() const {
        return Dir /
               ("huespotter-" + std::to_string(getuid()) + "-_" + Server->Display().substr(1));
    }
};

// Whether a descriptor of the process is open for writing (O_WRONLY or O_RDWR in fdinfo).
bool IsOpenForWriting(const std::string& fdinfo) {
    std::ifstream info(fdinfo);
    for (std::string field; info >> field;)
        if (field == "flags:" && info >> field) return (std::stoul(field, nullptr, 8) & 3) != 0;
    return false;
}

// A file below the folder open for writing in the process: the save has begun and not ended.
bool IsWritingInto(pid_t pid, const fs::path& folder) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& fd : fs::directory_iterator(proc + "/fd", error)) {
        const std::string target = fs::read_symlink(fd.path(), error).string();
        if (target.starts_with(folder.string() + "/") &&
            IsOpenForWriting(proc + "/fdinfo/" + fd.path().filename().string()))
            return true;
    }
    return false;
}

std::string ColourList(int lines) {
    std::string text;
    char line[64];
    for (int i = 0; i < lines; ++i)
        text.append(line,
                    std::size_t(std::snprintf(line, sizeof line, "%02X %02X %02X entry %d\r\n",
                                              i & 0xFF, i >> 8 & 0xFF, i >> 16 & 0xFF, i)));
    return text;
}

TEST_F(RunningProgram, KilledWhileSavingABigListItLeavesTheOldFileWhole) {
    const fs::path target = Dir / "out/list.txt";
    const std::string old = ColourList(3);
    WriteBytes(target, old);

    const pid_t pid = Start(CopyBesideList(Dir / "program", ColourList(300000)));
    const std::uint32_t window = MainWindow();
    ASSERT_NE(window, 0u);
    // Colour List > Save As ..., the file name, and yes to replacing it.
    const std::string id = std::to_string(window);
    RunProcess({"/usr/bin/xdotool", "mousemove", "--window", id, "138", "8", "click", "1"},
               Environment());
    usleep(500000);
    RunProcess({"/usr/bin/xdotool", "key", "Down", "Down", "Return"}, Environment());
    // Each dialog, once shown, sets its own focus a moment later.
    ASSERT_TRUE(DialogTakesTheKeys(pid, window, 2)) << "no file dialog";
    usleep(500000);
    RunProcess({"/usr/bin/xdotool", "type", target.string()}, Environment());
    RunProcess({"/usr/bin/xdotool", "key", "Return"}, Environment());
    ASSERT_TRUE(DialogTakesTheKeys(pid, window, 3)) << "no question";
    usleep(500000);
    RunProcess({"/usr/bin/xdotool", "key", "y"}, Environment());

    ASSERT_TRUE(Eventually([&] { return IsWritingInto(pid, target.parent_path()); }, 30000, 1))
        << "the save never began";
    kill(pid, SIGKILL);
    EXPECT_EQ(WaitForProcess(pid, 5000), 128 + SIGKILL);
    EXPECT_EQ(ReadBytes(target), old);
}

TEST_F(RunningProgram, AFortyGigabyteListBesideItIsRefusedAndTheWindowRuns) {
    const fs::path binary = CopyBesideList(Dir / "program", ColourList(1));
    fs::resize_file(binary.parent_path() / "huespotter.txt", std::uintmax_t(40) << 30); // sparse
    const pid_t pid = Start(binary);
    ASSERT_NE(MainWindow(), 0u);
    EXPECT_TRUE(Eventually([&] { return VisibleWindows(pid) == 2; })) << "no message box";
    EXPECT_EQ(WaitForProcess(pid, 0), -1) << "the program keeps running";
}

// Shown as HTML, the message about the list would load the image "hang", a FIFO, and wait for a
// writer for good. The folder's name holds the tag: `<img src=/.../hang>` is folders, since the
// FIFO's path has slashes in it.
TEST_F(RunningProgram, AnImageTagInTheListsPathDoesNotFreezeTheWindow) {
    const fs::path fifo = Dir / "hang";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path binary =
        CopyBesideList(Dir / ("<img src=" + fifo.string() + ">"), "not a colour list\r\n");
    const pid_t pid = Start(binary);
    ASSERT_NE(MainWindow(), 0u);
    const bool boxShown = Eventually([&] { return VisibleWindows(pid) == 2; });
    // A program stuck opening the FIFO gets its writer, so that it can end.
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(boxShown) << "the message box never came";
}

// The test's own top-level window, mapped above everything; the program's raise puts its own
// window above this one.
class TCoveringWindow {
public:
    explicit TCoveringWindow(const std::string& display)
        : Connection(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
        Root = screen->root;
        Window = xcb_generate_id(Connection);
        xcb_create_window(Connection, XCB_COPY_FROM_PARENT, Window, Root, 0, 0, 1024, 768, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(Connection, Window);
        xcb_flush(Connection);
    }
    ~TCoveringWindow() { xcb_disconnect(Connection); }

    /** The top-level window stacked highest. */
    std::uint32_t TopWindow() const {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree{
            xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Root), nullptr),
            &std::free};
        const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
        return count > 0 ? xcb_query_tree_children(tree.get())[count - 1] : 0;
    }
    std::uint32_t Id() const { return Window; }

private:
    xcb_connection_t* Connection;
    xcb_window_t Root = 0, Window = 0;
};

// A client of the socket: sends the bytes, then holds the connection open or closes it.
class TSocketClient {
public:
    explicit TSocketClient(const fs::path& path) : Fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        Connected_ = connect(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~TSocketClient() { close(Fd); }

    bool Connected() const { return Connected_; }
    void Send(const std::string& bytes) const {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = send(Fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return; // the program hung up, as it may on a stranger
            sent += std::size_t(n);
        }
    }

private:
    int Fd;
    bool Connected_ = false;
};

TEST_F(RunningProgram, OnlyTheExactRaiseRequestRaisesTheWindow) {
    const pid_t pid = Start();
    const std::uint32_t window = MainWindow();
    ASSERT_NE(window, 0u);
    const TCoveringWindow cover(Server->Display());
    ASSERT_TRUE(Eventually([&] { return cover.TopWindow() == cover.Id(); }));

    // A stranger that connects and never says anything must not hold up the others.
    const TSocketClient idle(SocketPath());
    ASSERT_TRUE(idle.Connected());
    const struct {
        const char* Name;
        std::string Bytes;
    } strangers[] = {
        {"nothing at all", ""},
        {"no line end", "raise"},
        {"another word", "hello\n"},
        {"upper case", "RAISE\n"},
        {"a blank in front", " raise\n"},
        {"more on the line", "raise now\n"},
        {"a megabyte of junk", std::string(1 << 20, 'r')},
    };
    for (const auto& stranger : strangers) {
        SCOPED_TRACE(stranger.Name);
        {
            const TSocketClient client(SocketPath());
            ASSERT_TRUE(client.Connected()) << stranger.Name;
            client.Send(stranger.Bytes);
        }
        usleep(300000);
        EXPECT_EQ(cover.TopWindow(), cover.Id()) << stranger.Name << " raised the window";
    }
    EXPECT_EQ(WaitForProcess(pid, 0), -1) << "the program keeps running";

    TSocketClient(SocketPath()).Send("raise\n");
    EXPECT_TRUE(Eventually([&] { return cover.TopWindow() == window; }));
}

// The process's descriptors: all of them, or those that are sockets.
std::vector<std::string> OpenDescriptors(pid_t pid) {
    std::vector<std::string> targets;
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        targets.push_back(fs::read_symlink(fd.path(), error).string());
    return targets;
}

int OpenSockets(pid_t pid) {
    const std::vector<std::string> targets = OpenDescriptors(pid);
    return int(std::count_if(targets.begin(), targets.end(),
                             [](const std::string& t) { return t.starts_with("socket:"); }));
}

// Enough descriptors of the test's own for a burst of connections, where the system allows.
bool RaiseDescriptorLimit(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= wanted) return true;
    if (limit.rlim_max < wanted) return false;
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST_F(RunningProgram, ABurstOfConnectionsLeavesTheChannelWorking) {
    constexpr int strangers = 1100;
    ASSERT_TRUE(RaiseDescriptorLimit(2 * strangers)) << "the test needs 2,200 open files";
    // Started as a desktop session starts it: 1,024 open files at most.
    const pid_t pid =
        StartProcess({"/usr/bin/prlimit", "--nofile=1024:1024", HUESPOTTER_BINARY}, Environment());
    Started.push_back(pid);
    ASSERT_NE(MainWindow(), 0u);
    const int idle = OpenSockets(pid);

    // Strangers connect as fast as the program lets them for three seconds, and say nothing.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    SocketPath().string().copy(address.sun_path, sizeof address.sun_path - 1);
    std::vector<int> waiting(strangers), connected;
    for (int& fd : waiting)
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int mostHeld = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!waiting.empty() && std::chrono::steady_clock::now() < end) {
        std::erase_if(waiting, [&](int fd) {
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                return false;
            connected.push_back(fd);
            return true;
        });
        mostHeld = std::max(mostHeld, OpenSockets(pid) - idle);
    }
    // 8 read and 9 waiting by design; one more for anything else the program opens meanwhile.
    EXPECT_LE(mostHeld, 18) << "connections held at once";

    // Every silent stranger is hung up on within a few seconds of being read.
    for (const int fd : connected) {
        pollfd hangUp{fd, POLLIN, 0};
        EXPECT_EQ(poll(&hangUp, 1, 30000), 1) << "a silent connection stays open";
        close(fd);
    }
    for (const int fd : waiting)
        close(fd);

    const pid_t again = StartProcess({HUESPOTTER_BINARY}, Environment());
    Started.push_back(again);
    EXPECT_EQ(WaitForProcess(again, 10000), 0) << "a second copy started";
    EXPECT_EQ(WaitForProcess(pid, 0), -1) << "the first copy keeps running";
}

TEST_F(RunningProgram, AfterItsDescriptorsRanOutItListensAgain) {
    const pid_t pid = Start();
    ASSERT_NE(MainWindow(), 0u);
    // The lowest free descriptor number as the limit: the next connection cannot be accepted.
    std::vector<int> numbers;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        numbers.push_back(std::stoi(fd.path().filename().string()));
    std::sort(numbers.begin(), numbers.end());
    int lowestFree = 0;
    while (std::binary_search(numbers.begin(), numbers.end(), lowestFree))
        ++lowestFree;
    const auto limit = [&](int soft) {
        return RunProcess({"/usr/bin/prlimit", "--pid", std::to_string(pid),
                           "--nofile=" + std::to_string(soft) + ":"})
            .Status;
    };
    ASSERT_EQ(limit(lowestFree), 0);
    { const TSocketClient stranger(SocketPath()); }
    EXPECT_TRUE(Eventually([&] { return !fs::exists(SocketPath()); })) << "accepting did not fail";

    ASSERT_EQ(limit(1024), 0);
    EXPECT_TRUE(Eventually([&] { return fs::exists(SocketPath()); })) << "it listens no more";
    const pid_t again = StartProcess({HUESPOTTER_BINARY}, Environment());
    Started.push_back(again);
    EXPECT_EQ(WaitForProcess(again, 10000), 0) << "a second copy started";
}

TEST_F(RunningProgram, OtherUsersCannotReachTheSocket) {
    Start();
    ASSERT_NE(MainWindow(), 0u);
    struct stat status {};
    ASSERT_EQ(stat(SocketPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, getuid());
    EXPECT_EQ(status.st_mode & 077, 0u) << std::oct << status.st_mode;

    // As the unprivileged user "nobody", in a child that makes only system calls.
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const TSocketClient stranger(SocketPath());
        _exit(stranger.Connected() ? 1 : errno == EACCES ? 0 : 3);
    }
    int exitStatus = 0;
    waitpid(child, &exitStatus, 0);
    EXPECT_TRUE(WIFEXITED(exitStatus));
    EXPECT_EQ(WEXITSTATUS(exitStatus), 0) << "1: it connected; 2: not root; 3: another error";
}

TEST_F(RunningProgram, ASocketLeftByAKilledCopyDoesNotBlockTheNextStart) {
    const pid_t first = Start();
    ASSERT_NE(MainWindow(), 0u);
    kill(first, SIGKILL);
    ASSERT_EQ(WaitForProcess(first, 5000), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(SocketPath())) << "the killed copy left its socket behind";

    const pid_t second = Start();
    EXPECT_NE(MainWindow(), 0u);
    EXPECT_EQ(WaitForProcess(second, 1000), -1) << "the second start runs as the only copy";
}

TEST_F(RunningProgram, UnderAWindowManagerItsCloseEndsWithStatusZero) {
    Started.push_back(StartProcess({"/usr/bin/openbox"}, Environment()));
    ASSERT_TRUE(Eventually([&] {
        return RunProcess({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, Environment())
                   .Out.find("window id") != std::string::npos;
    })) << "openbox did not start";
    WriteBytes(Dir / "config/Huespotter/DontShowAgain.cfg",
               "[DontShowAgain]\n{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}=1\n");
    const pid_t pid = Start();
    const std::uint32_t window = MainWindow();
    ASSERT_NE(window, 0u);
    // Alt+F4 again until it reaches the window: a busy machine may give the focus late.
    int status = -1;
    for (int attempt = 0; attempt < 10 && status < 0; ++attempt) {
        RunProcess({"/usr/bin/xdotool", "windowactivate", "--sync", std::to_string(window), "key",
                    "alt+F4"},
                   Environment());
        status = WaitForProcess(pid, 1000);
    }
    EXPECT_EQ(status, 0);
}

TEST_F(RunningProgram, TerminationSignalsEndItInOrderWithItsSettingsKept) {
    const fs::path settings = Dir / "config/Huespotter/Huespotter.cfg";
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        WriteBytes(settings, "[Main]\nLanguage=English\nHotkey=0\nColorChart=4\n");
        const pid_t pid = Start();
        ASSERT_NE(MainWindow(), 0u);
        kill(pid, number);
        EXPECT_EQ(WaitForProcess(pid, 10000), 0);
        const std::string saved = ReadBytes(settings);
        EXPECT_NE(saved.find("ColorChart=4\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("Expand=0\n"), std::string::npos) << "not saved: " << saved;
        EXPECT_FALSE(fs::exists(SocketPath())) << "the single-instance socket was left behind";
    }
}

TEST_F(RunningProgram, AWindowDestroyedByAnotherProgramEndsItInOrder) {
    const fs::path settings = Dir / "config/Huespotter/Huespotter.cfg";
    const pid_t pid = Start();
    const std::uint32_t window = MainWindow();
    ASSERT_NE(window, 0u);
    // Options > Stay on Top: Qt destroys the window itself to make it anew.
    const std::string id = std::to_string(window);
    RunProcess({"/usr/bin/xdotool", "mousemove", "--window", id, "30", "8", "click", "1"},
               Environment());
    usleep(500000);
    RunProcess({"/usr/bin/xdotool", "mousemove", "--window", id, "64", "91", "click", "1"},
               Environment());
    usleep(1000000);
    ASSERT_EQ(WaitForProcess(pid, 0), -1) << "it ended when Qt made its window anew";

    RunProcess({"/usr/bin/xdotool", "windowclose", std::to_string(MainWindow())}, Environment());
    EXPECT_EQ(WaitForProcess(pid, 10000), 0) << "an invisible copy lingers";
    EXPECT_NE(ReadBytes(settings).find("EnableOnTop=1\n"), std::string::npos) << "not saved";

    const pid_t next = Start();
    EXPECT_NE(MainWindow(), 0u) << "the next start shows no window";
    EXPECT_EQ(WaitForProcess(next, 0), -1);
}

TEST_F(RunningProgram, WhenTheXServerGoesAwayItEndsWithOneLineAndNoCore) {
    TProcessOptions options = Environment();
    // Qt ends the process from inside its X connection: what the system libraries hold then is
    // never freed, which is no leak of the program's own.
    options.Environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    auto run = std::async(std::launch::async,
                          [&options] { return RunProcess({HUESPOTTER_BINARY}, options); });
    ASSERT_NE(MainWindow(), 0u);
    Server->Stop();
    ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const TProcessResult result = run.get();
    EXPECT_GT(result.Status, 0);
    EXPECT_LT(result.Status, 128) << "ended by a signal";
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    EXPECT_NE(result.Err.find("X11 connection broke"), std::string::npos) << result.Err;
}

} // namespace

namespace {

// The process behind a window, as the window says (_NET_WM_PID).
pid_t WindowProcess(const std::string& display, std::uint32_t window) {
    const std::string out = RunProcess({"/usr/bin/xdotool", "getwindowpid", std::to_string(window)},
                                       {{}, {"DISPLAY=" + display}, {}})
                                .Out;
    return out.empty() ? -1 : pid_t(std::stol(out));
}

// What a window manager's close button sends: WM_DELETE_WINDOW in a WM_PROTOCOLS message.
void AskWindowToClose(const std::string& display, std::uint32_t window) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const auto atom = [connection](const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply{
            xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                nullptr),
            &std::free};
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked: the answer says that the server has passed the message on.
    std::free(xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message))));
    xcb_disconnect(connection);
}

TEST_F(RunningProgram, ASaveThatFailsAfterATerminationSignalIsReportedOnStandardError) {
    auto run = std::async(std::launch::async, [options = Environment()] {
        return RunProcess({HUESPOTTER_BINARY}, options);
    });
    const pid_t pid = WindowProcess(Server->Display(), MainWindow());
    ASSERT_GT(pid, 0);
    // The settings folder becomes a file: the save as the program ends cannot be written.
    const fs::path folder = Dir / "config/Huespotter";
    fs::rename(folder, Dir / "config/aside");
    WriteBytes(folder, "a file where the folder was");
    kill(pid, SIGTERM);
    const bool ended = run.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!ended) kill(pid, SIGKILL); // a box that nobody can answer
    const TProcessResult result = run.get();
    ASSERT_TRUE(ended) << "it waits on its way out";
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(result.Err.starts_with("huespotter: Could not create directory \"" +
                                       folder.string() + "\"\n"))
        << result.Err;

    fs::remove(folder);
    fs::rename(Dir / "config/aside", folder);
    const pid_t next = Start();
    EXPECT_NE(MainWindow(), 0u) << "the next start shows no window";
    EXPECT_EQ(WaitForProcess(next, 0), -1);
}

// A copy that keeps a big history, picked a colour not yet written and was sent SIGTERM: it is
// writing the kept history on its way out.
class OrderlyEnd : public RunningProgram {
protected:
    void SetUp() override {
        RunningProgram::SetUp();
        Settings = Dir / "config/Huespotter/Huespotter.cfg";
        Kept = Dir / "data/Huespotter/history.txt";
        WriteBytes(Settings, "[Main]\nLanguage=English\nHotkey=0\nKeepHistory=1\n");
        WriteBytes(Kept, ColourList(300000)); // none of them white
        Pid = Start();
        ASSERT_NE(MainWindow(), 0u);
        TXClient client(Server->Display());
        client.Fill({0, 0, 64, 64}, 0xFFFFFF);
        client.WarpPointer({5, 5});
        ASSERT_EQ(RunProcess({HUESPOTTER_BINARY, "pick", "--add"}, Environment()).Status, 0);
        usleep(300000); // the pick is in; its gathered write follows a second after it

        kill(Pid, SIGTERM);
        ASSERT_TRUE(Eventually([&] { return IsWritingInto(Pid, Kept.parent_path()); }, 30000, 1))
            << "the kept history was not written as it ended";
    }

    void ExpectEverythingKept() const {
        EXPECT_TRUE(ReadBytes(Kept).starts_with("FF FF FF")) << "the last pick is lost";
        EXPECT_NE(ReadBytes(Settings).find("Expand=0\n"), std::string::npos) << "not saved";
    }

    fs::path Settings, Kept; // in the test's folder, made by the set-up
    pid_t Pid = -1;
};

TEST_F(OrderlyEnd, ASecondSignalWaitsForIt) {
    kill(Pid, SIGHUP);
    EXPECT_EQ(WaitForProcess(Pid, 60000), 0);
    ExpectEverythingKept();
}

TEST_F(OrderlyEnd, AStartMeanwhileWaitsForItAndThenShowsItsWindow) {
    const pid_t next = Start();
    EXPECT_EQ(WaitForProcess(Pid, 60000), 0);
    ExpectEverythingKept();
    EXPECT_NE(MainWindow(), 0u) << "the start was lost to the copy that ended";
    EXPECT_EQ(WaitForProcess(next, 0), -1);
}

TEST_F(RunningProgram, ClosingTheMainWindowEndsItWhileItsOtherWindowsAreOpen) {
    const fs::path settings = Dir / "config/Huespotter/Huespotter.cfg";
    WriteBytes(Dir / "config/Huespotter/DontShowAgain.cfg",
               "[DontShowAgain]\n{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}=1\n");
    // Tools, then the keys to the window.
    const struct {
        const char* Name;
        std::vector<std::string> Keys;
    } windows[] = {
        {"the text sample", {"Down", "Down", "Return"}},
        {"a colour wheel", {"Down", "Right", "Return"}},
    };
    for (const auto& other : windows) {
        SCOPED_TRACE(other.Name);
        const pid_t pid = Start();
        const std::uint32_t window = MainWindow();
        ASSERT_NE(window, 0u);
        // Two picks of two colours: the text sample needs two, the wheel a colour that is not grey.
        TXClient client(Server->Display());
        for (const auto& [y, pixel] : {std::pair{0, 0x1E90FFu}, std::pair{100, 0xFF8000u}}) {
            client.Fill({0, y, 64, y + 64}, pixel);
            client.WarpPointer({5, y + 5});
            ASSERT_EQ(RunProcess({HUESPOTTER_BINARY, "pick", "--add"}, Environment()).Status, 0);
            usleep(300000);
        }
        RunProcess({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(window), "82", "8",
                    "click", "1"},
                   Environment());
        usleep(500000);
        std::vector<std::string> keys{"/usr/bin/xdotool", "key"};
        keys.insert(keys.end(), other.Keys.begin(), other.Keys.end());
        RunProcess(keys, Environment());
        ASSERT_TRUE(Eventually([&] { return VisibleWindows(pid) == 2; })) << "it did not open";

        AskWindowToClose(Server->Display(), window);
        EXPECT_EQ(WaitForProcess(pid, 10000), 0) << "it keeps running";
        EXPECT_NE(ReadBytes(settings).find("Expand=0\n"), std::string::npos) << "not saved";
        EXPECT_FALSE(fs::exists(SocketPath())) << "the single-instance socket was left behind";
        fs::remove(settings);
        WriteBytes(settings, "[Main]\nLanguage=English\nHotkey=0\n");
    }
    const pid_t next = Start();
    EXPECT_NE(MainWindow(), 0u) << "the next start shows no window";
    EXPECT_EQ(WaitForProcess(next, 0), -1);
}

TEST_F(RunningProgram, RunningShortOfMemoryAPaletteSaysSoAndLeavesTheOutputAlone) {
    const fs::path list = Dir / "big.txt";
    WriteBytes(list, ColourList(3000000));
    const auto entries = [this] { return std::distance(fs::directory_iterator(Dir), {}); };
    for (const char* extension : {".txt", ".gpl", ".ase", ".css", ".html"}) {
        SCOPED_TRACE(extension);
        const fs::path out = Dir / (std::string("out") + extension);
        WriteBytes(out, "the user's own file\n");
        const auto before = entries();
        // 200,000 KiB of address space, as "ulimit -v 200000" sets it, in the child alone.
        const TProcessResult result =
            RunProcess({"/usr/bin/prlimit", "--as=204800000", HUESPOTTER_PLAIN_BINARY, "palette",
                        list.string(), "-o", out.string()});
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, "huespotter: there is not enough memory\n");
        EXPECT_EQ(ReadBytes(out), "the user's own file\n");
        EXPECT_EQ(entries(), before) << "a file was left behind";
        fs::remove(out);
    }
}

} // namespace
