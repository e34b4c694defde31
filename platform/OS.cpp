// SPDX-License-Identifier: MIT
#include "OS.h"

#include <cstdlib>

std::int32_t RectWidth(const TRect& r) { return r.Right - r.Left; }
std::int32_t RectHeight(const TRect& r) { return r.Bottom - r.Top; }

void GrowRect(TRect& r, std::int32_t dx, std::int32_t dy) {
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

void MoveRect(TRect& r, std::int32_t dx, std::int32_t dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

TSystemError::TSystemError(int code, const std::string& text)
    : std::runtime_error("System error, (OS Code " + std::to_string(code) + "):\r\n" +
                         (text.empty() ? "An operating system call failed." : text)),
      code_(code),
      text_(text) {}

void TColorSampler::SetHotkey(TNotifyWindow* window, std::uint16_t hotkey) {
    NotifyWindow = window;
    Hotkey = hotkey;
    Key = hotkey & 0xFF;
    Shift = hotkey & (hkMeta | hkShift | hkCtrl | hkAlt);
    ApplyHotkey();
}

void TColorSampler::HotkeyPressed() {
    if (NotifyWindow) NotifyWindow->PostPickColor();
}

void TColorSampler::ShowHotkeyTaken() {
    if (NotifyWindow) NotifyWindow->ShowHotkeyTaken(Hotkey);
}

void TColorSampler::RequestPick() {
    HotkeyPressed();
}

const char* PickProblemText(TPickProblem problem) {
    switch (problem) {
    case ppNoScreenPicker:
        return "This desktop offers no colour picker to programs (the Screenshot portal), so "
               "Huespotter cannot pick screen colours here. Install xdg-desktop-portal with the "
               "backend for your desktop, such as xdg-desktop-portal-wlr, -gnome or -kde.";
    case ppNoGlobalShortcuts:
        return "This desktop offers no global shortcuts to programs, so the hotkey does not work "
               "here. Bind the command \"huespotter pick --add\" to a key in the keyboard "
               "settings of your desktop instead.";
    case ppNoSessionBus:
        return "Huespotter cannot reach this desktop's session bus (D-Bus), so it can neither "
               "pick screen colours nor register the hotkey here. Start it from within the "
               "desktop session.";
    }
    return "";
}
