// SPDX-License-Identifier: MIT
// The program's only access to the screen, the pointer and the system-wide hotkey. No Qt types
// here, so that other platforms can implement it with their own libraries.
#pragma once

#include "Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

/** A colour read from the screen: red in the lowest byte. */
using TScreenColor = std::uint32_t;

/** What a single-pixel read returns for a point the display cannot supply. */
inline constexpr TScreenColor InvalidScreenColor = 0xFFFFFFFF;

/** A block of captured pixels, row after row, each 0x00RRGGBB (blue in the lowest byte). */
struct TPixelBlock {
    std::int32_t Width = 0, Height = 0;
    const std::uint32_t* Pixels = nullptr;
};

/** A drawing surface that the sampler copies the screen into. */
class TCanvas {
public:
    virtual ~TCanvas() = default;
    /** Draws the block into the destination rectangle, enlarged by pixel replication. */
    virtual void DrawPixels(const TRect& destination, const TPixelBlock& pixels) = 0;
};

/** What the desktop lacks for picking the way the hotkey does. */
enum TPickProblem : std::uint8_t {
    ppNoScreenPicker,    // nothing that lets the user pick a colour off the screen
    ppNoGlobalShortcuts, // nothing that registers the hotkey
    ppNoSessionBus,      // no bus to reach the desktop's services through
};

/** The English text that tells the user what is missing and what to do. */
const char* PickProblemText(TPickProblem problem);

/** The window that the hotkey notifies. */
class TNotifyWindow {
public:
    virtual ~TNotifyWindow() = default;
    /** Queues the pick request on the GUI thread; never handles it synchronously. */
    virtual void PostPickColor() = 0;
    /** Shows the warning that another program holds the hotkey code. */
    virtual void ShowHotkeyTaken(std::uint16_t hotkey) = 0;
    /** Takes the colour that an asynchronous pick (RequestPick) brought, on the GUI thread. */
    virtual void PickedColorArrived(TScreenColor color) = 0;
    /** An asynchronous pick ended without a colour; a window has nothing to undo. */
    virtual void PickCancelled() {}
    /** An asynchronous pick ended otherwise: the picker was left, or could not be reached. */
    virtual void PickEnded() { PickCancelled(); }
    /** An asynchronous pick was given up unanswered, and the desktop asked to close its picker. */
    virtual void PickTimedOut() { PickCancelled(); }
    /** The desktop bound the hotkey to this trigger, in its own words (UTF-8). */
    virtual void HotkeyBound(const std::string&) {}
    /** Tells the user, once per problem, that the desktop keeps the pick from working. */
    virtual void ShowPickProblem(TPickProblem problem) = 0;
    /** A native window of the program is gone, destroyed by the program itself or another. */
    virtual void NativeWindowDestroyed(std::uint64_t) {}
};

/** Modifier flags of a hotkey code (virtual-key code in the low byte). */
enum THotkeyFlag : std::uint16_t {
    hkMeta = 0x1000,
    hkShift = 0x2000,
    hkCtrl = 0x4000,
    hkAlt = 0x8000,
};

/** A failure of the operating system that the program does not expect. */
class TSystemError : public std::runtime_error {
public:
    TSystemError(int code, const std::string& text);
    int Code() const { return Code_; }
    /** The text alone, without the "System error" heading. */
    const std::string& Text() const { return Text_; }

private:
    int Code_;
    std::string Text_;
};

class TColorSampler {
public:
    virtual ~TColorSampler() = default;

    /** Remembers the window and the code, splits the code, and registers it (ApplyHotkey). */
    void SetHotkey(TNotifyWindow* window, std::uint16_t hotkey);
    /** Posts the pick request to the notify window. */
    void HotkeyPressed();
    /** Reports to the notify window that another program holds the hotkey. */
    void ShowHotkeyTaken();

    /**
     * Picks as the hotkey does. Here: posts the pick request, which reads under the pointer;
     * a sampler that cannot read the screen itself asks the desktop and later hands the colour
     * to PickedColorArrived, or calls PickCancelled.
     */
    virtual void RequestPick();
    /** What keeps RequestPick from picking here, asked of the desktop now; none if nothing. */
    virtual std::optional<TPickProblem> PickUnavailable() { return std::nullopt; }
    /** False when the pointer position and the pixels around it cannot be read. */
    virtual bool FollowsPointer() const { return true; }

    /** (Re)registers the hotkey of Key and Shift; Key 0 registers none. */
    virtual void ApplyHotkey() = 0;
    /** The colour at a desktop point: one pixel (area 1) or the average of a 3x3 or 5x5 square. */
    virtual TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) = 0;
    /** Copies the desktop rectangle source into destination of the canvas, pixels replicated. */
    virtual void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) = 0;
    /** The pointer position in desktop coordinates. */
    virtual TPoint CursorPos() = 0;
    /** Moves the pointer to a desktop point. */
    virtual void SetCursorPos(TPoint p) = 0;
    /** Whether a native window of the program still exists; true where that cannot be told. */
    virtual bool NativeWindowExists(std::uint64_t) { return true; }

    std::uint16_t Hotkey = 0;
    TNotifyWindow* NotifyWindow = nullptr;
    std::uint16_t Key = 0;
    /** The modifier flags of Hotkey (THotkeyFlag values). */
    std::uint16_t Shift = 0;
};

/** The factory's choice for this session. */
struct TSamplerChoice {
    /** Null when no sampler fits (no display at all, or the X display cannot be opened). */
    std::unique_ptr<TColorSampler> Sampler;
    /** One line for the user: why there is no sampler; empty when there is one. */
    std::string Notice;
    /**
     * The Qt platform that puts the window where the sampler reads (xcb, wayland), to be set as
     * QT_QPA_PLATFORM before the application object; empty: leave it as it is.
     */
    std::string WindowPlatform;
};

/**
 * Chooses the sampler by what answers: the desktop portal's where WAYLAND_DISPLAY names a live
 * compositor (whatever XDG_SESSION_TYPE says), else X11 with an X display.
 */
TSamplerChoice CreateColorSampler();
