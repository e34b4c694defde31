// SPDX-License-Identifier: MIT
#include "OS.h"

TSystemError::TSystemError(int code, const std::string& text)
    : std::runtime_error("System error, (OS Code " + std::to_string(code) + "):\r\n" +
                         (text.empty() ? "An operating system call failed." : text)),
      Code_(code), Text_(text) {}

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
