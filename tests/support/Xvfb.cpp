// SPDX-License-Identifier: MIT
#include "Xvfb.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// Reads the display number that Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, 20000) == 1 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    if (number.empty()) throw std::runtime_error("Xvfb did not report its display");
    return number;
}

void CheckRequest(xcb_connection_t* c, xcb_void_cookie_t cookie, const char* what) {
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error{
            xcb_request_check(c, cookie), &std::free})
        throw std::runtime_error(std::string(what) + " failed with X error " +
                                 std::to_string(error->error_code));
}

} // namespace

TXvfb::TXvfb(const std::string& screen, int dpi) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd,  "-noreset", "-nolisten",
                                  "tcp",  "-screen",    "0", screen};
    if (dpi > 0) args.insert(args.end(), {"-dpi", std::to_string(dpi)});
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&Pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start Xvfb (is the xvfb package installed?)");
    }
    try {
        Display_ = ":" + ReadDisplayNumber(fds[0]);
    } catch (...) {
        close(fds[0]);
        Stop();
        throw;
    }
    close(fds[0]);
}

TXvfb::~TXvfb() {
    Stop();
}

void TXvfb::Stop() {
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
    Pid = -1;
}

TXClient::TXClient(const std::string& display) {
    int screenNumber = 0;
    Connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(Connection)) {
        xcb_disconnect(Connection);
        throw std::runtime_error("cannot connect to " + display);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    Root = screen->root;
    Gc = xcb_generate_id(Connection);
    CheckRequest(Connection, xcb_create_gc_checked(Connection, Gc, Root, 0, nullptr), "CreateGC");
}

TXClient::~TXClient() {
    xcb_disconnect(Connection);
}

void TXClient::Fill(const TRect& r, std::uint32_t pixel) {
    CheckRequest(Connection, xcb_change_gc_checked(Connection, Gc, XCB_GC_FOREGROUND, &pixel),
                 "ChangeGC");
    const xcb_rectangle_t rectangle{std::int16_t(r.Left), std::int16_t(r.Top),
                                    std::uint16_t(RectWidth(r)), std::uint16_t(RectHeight(r))};
    CheckRequest(Connection, xcb_poly_fill_rectangle_checked(Connection, Root, Gc, 1, &rectangle),
                 "PolyFillRectangle");
}

void TXClient::WarpPointer(TPoint p) {
    CheckRequest(Connection,
                 xcb_warp_pointer_checked(Connection, XCB_NONE, Root, 0, 0, 0, 0, std::int16_t(p.X),
                                          std::int16_t(p.Y)),
                 "WarpPointer");
}

bool RunXrandr(const std::string& display, const std::string& arguments) {
    const std::string command = "DISPLAY=" + display + " xrandr " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
