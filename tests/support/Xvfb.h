// SPDX-License-Identifier: MIT
// A real X server for the tests, and the tests' own connection to it.
#pragma once

#include "OS.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

struct xcb_connection_t;

/** An Xvfb on a display it picks itself, stopped when destroyed. */
class TXvfb {
public:
    /** screen as Xvfb takes it: WIDTHxHEIGHTxDEPTH; dpi 0 keeps Xvfb's own resolution. */
    explicit TXvfb(const std::string& screen, int dpi = 0);
    ~TXvfb();
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    /** ":N" */
    const std::string& Display() const { return Display_; }
    /** Ends the server now, as when it crashes under its clients. */
    void Stop();

private:
    pid_t Pid = -1;
    std::string Display_;
};

/** The test's own client: paints the root window and moves the pointer, as other programs do. */
class TXClient {
public:
    explicit TXClient(const std::string& display);
    ~TXClient();
    TXClient(const TXClient&) = delete;
    TXClient& operator=(const TXClient&) = delete;

    /**
     * Paints a root window rectangle in a pixel as the screen stores it (0x00RRGGBB on 24-bit
     * screens); done when this returns.
     */
    void Fill(const TRect& r, std::uint32_t pixel);
    /** Moves the pointer to a root window point; done when this returns. */
    void WarpPointer(TPoint p);

private:
    xcb_connection_t* Connection = nullptr;
    std::uint32_t Root = 0;
    std::uint32_t Gc = 0;
};

/** Runs xrandr on the display with the arguments; true when it succeeded. */
bool RunXrandr(const std::string& display, const std::string& arguments);
