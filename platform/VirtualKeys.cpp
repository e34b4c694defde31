// SPDX-License-Identifier: MIT
#include "VirtualKeys.h"

#include "OS.h"

#include <X11/keysym.h>
#include <algorithm>

namespace {

// Qt::Key values of the keys outside Latin-1 (where Qt keys are the characters, capitals for
// letters), written out so that the table needs no Qt.
enum TQtKey : std::uint32_t {
    QtEscape = 0x01000000,
    QtTab = 0x01000001,
    QtBacktab = 0x01000002,
    QtBackspace = 0x01000003,
    QtReturn = 0x01000004,
    QtEnter = 0x01000005,
    QtInsert = 0x01000006,
    QtDelete = 0x01000007,
    QtPause = 0x01000008,
    QtPrint = 0x01000009,
    QtHome = 0x01000010,
    QtEnd = 0x01000011,
    QtLeft = 0x01000012,
    QtUp = 0x01000013,
    QtRight = 0x01000014,
    QtDown = 0x01000015,
    QtPageUp = 0x01000016,
    QtPageDown = 0x01000017,
    QtShift = 0x01000020,
    QtControl = 0x01000021,
    QtAlt = 0x01000023,
    QtCapsLock = 0x01000024,
    QtNumLock = 0x01000025,
    QtScrollLock = 0x01000026,
    QtF1 = 0x01000030,
    QtSuperL = 0x01000053,
    QtSuperR = 0x01000054,
    QtMenu = 0x01000055,
    QtHelp = 0x01000058,
};

/** One key of the keyboard: its virtual-key code, and how the text form, X and Qt call it. */
struct TVirtualKey {
    std::uint8_t Code = 0;
    /** The name in the text form of a hotkey; empty where the text form names none. */
    std::string Name;
    std::uint32_t Keysym = 0;
    std::uint32_t QtKey = 0;
    /** The Qt key that the key gives with Shift on a US layout, where it differs; else 0. */
    std::uint32_t QtShiftedKey = 0;
    /** Qt marks the keys of the numeric keypad with its keypad modifier. */
    bool Keypad = false;
};

std::vector<TVirtualKey> NamedAndOtherKeys() {
    return {
        {0x08, "BkSp", XK_BackSpace, QtBackspace},
        {0x09, "Tab", XK_Tab, QtTab, QtBacktab},
        {0x0D, "Enter", XK_Return, QtReturn},
        {0x0D, "Enter", XK_KP_Enter, QtEnter, 0, true},
        {0x10, "", XK_Shift_L, QtShift},
        {0x10, "", XK_Shift_R, QtShift},
        {0x11, "", XK_Control_L, QtControl},
        {0x11, "", XK_Control_R, QtControl},
        {0x12, "", XK_Alt_L, QtAlt},
        {0x12, "", XK_Alt_R, QtAlt},
        {0x13, "", XK_Pause, QtPause},
        {0x14, "", XK_Caps_Lock, QtCapsLock},
        {0x1B, "Esc", XK_Escape, QtEscape},
        {0x20, "Space", XK_space, ' '},
        {0x21, "PgUp", XK_Prior, QtPageUp},
        {0x22, "PgDn", XK_Next, QtPageDown},
        {0x23, "End", XK_End, QtEnd},
        {0x24, "Home", XK_Home, QtHome},
        {0x25, "Left", XK_Left, QtLeft},
        {0x26, "Up", XK_Up, QtUp},
        {0x27, "Right", XK_Right, QtRight},
        {0x28, "Down", XK_Down, QtDown},
        {0x2C, "", XK_Print, QtPrint},
        {0x2D, "Ins", XK_Insert, QtInsert},
        {0x2E, "Del", XK_Delete, QtDelete},
        {0x2F, "", XK_Help, QtHelp},
        {0x5B, "", XK_Super_L, QtSuperL},
        {0x5C, "", XK_Super_R, QtSuperR},
        {0x5D, "", XK_Menu, QtMenu},
        {0x6A, "", XK_KP_Multiply, '*', 0, true},
        {0x6B, "", XK_KP_Add, '+', 0, true},
        {0x6C, "", XK_KP_Separator, ',', 0, true},
        {0x6D, "", XK_KP_Subtract, '-', 0, true},
        {0x6E, "", XK_KP_Decimal, '.', 0, true},
        {0x6F, "", XK_KP_Divide, '/', 0, true},
        {0x90, "", XK_Num_Lock, QtNumLock},
        {0x91, "", XK_Scroll_Lock, QtScrollLock},
        {0xBA, "", XK_semicolon, ';', ':'},
        {0xBB, "", XK_equal, '=', '+'},
        {0xBC, "", XK_comma, ',', '<'},
        {0xBD, "", XK_minus, '-', '_'},
        {0xBE, "", XK_period, '.', '>'},
        {0xBF, "", XK_slash, '/', '?'},
        {0xC0, "", XK_grave, '`', '~'},
        {0xDB, "", XK_bracketleft, '[', '{'},
        {0xDC, "", XK_backslash, '\\', '|'},
        {0xDD, "", XK_bracketright, ']', '}'},
        {0xDE, "", XK_apostrophe, '\'', '"'},
    };
}

// The named keys, then the ranges: digits, keypad digits, letters and F1 to F24.
std::vector<TVirtualKey> BuildVirtualKeys() {
    std::vector<TVirtualKey> keys = NamedAndOtherKeys();
    const auto code = [](std::uint32_t c) { return std::uint8_t(c); };
    const char shiftedDigits[] = ")!@#$%^&*(";
    for (std::uint32_t i = 0; i < 10; ++i) {
        const std::string digit(1, char('0' + i));
        keys.push_back({code(0x30 + i), digit, XK_0 + i, '0' + i, std::uint32_t(shiftedDigits[i])});
        keys.push_back({code(0x60 + i), digit, XK_KP_0 + i, '0' + i, 0, true});
    }
    for (std::uint32_t i = 0; i < 26; ++i)
        keys.push_back({code(0x41 + i), std::string(1, char('A' + i)), XK_a + i, 'A' + i});
    for (std::uint32_t i = 0; i < 24; ++i)
        keys.push_back({code(0x70 + i), "F" + std::to_string(i + 1), XK_F1 + i, QtF1 + i});
    return keys;
}

const std::vector<TVirtualKey>& VirtualKeys() {
    static const std::vector<TVirtualKey> keys = BuildVirtualKeys();
    return keys;
}

std::string KeyName(std::uint8_t code) {
    const auto& keys = VirtualKeys();
    const auto key = std::find_if(keys.begin(), keys.end(),
                                  [code](const TVirtualKey& k) { return k.Code == code; });
    return key == keys.end() ? std::string() : key->Name;
}

} // namespace

std::vector<std::uint32_t> KeysymsOfVirtualKey(std::uint8_t code) {
    std::vector<std::uint32_t> keysyms;
    for (const TVirtualKey& key : VirtualKeys())
        if (key.Code == code) keysyms.push_back(key.Keysym);
    return keysyms;
}

std::uint8_t VirtualKeyOfQtKey(std::uint32_t qtKey, bool keypad) {
    // With Num Lock off the keypad gives the keys it stands for (Ins, End, ...): those of the
    // main block.
    if (keypad)
        for (const TVirtualKey& key : VirtualKeys())
            if (key.Keypad && key.QtKey == qtKey) return key.Code;
    for (const TVirtualKey& key : VirtualKeys())
        if (!key.Keypad && (key.QtKey == qtKey || key.QtShiftedKey == qtKey)) return key.Code;
    return 0;
}

bool IsModifierKey(std::uint8_t code) {
    constexpr std::uint8_t modifiers[] = {0x10, 0x11, 0x12, 0x5B, 0x5C};
    return std::find(std::begin(modifiers), std::end(modifiers), code) != std::end(modifiers);
}

bool IsTypingKey(std::uint8_t code) {
    constexpr struct {
        std::uint8_t First, Last;
    } ranges[] = {{0x08, 0x09}, {0x20, 0x20}, {0x30, 0x39}, {0x41, 0x5A},
                  {0x60, 0x6F}, {0xBA, 0xC0}, {0xDB, 0xDE}};
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const auto& r) { return code >= r.First && code <= r.Last; });
}

std::string HotkeyText(std::uint16_t hotkey) {
    const std::string name = KeyName(std::uint8_t(hotkey & 0xFF));
    if (name.empty()) return name;
    constexpr struct {
        std::uint16_t Flag;
        const char* Prefix;
    } prefixes[] = {{hkShift, "Shift+"}, {hkCtrl, "Ctrl+"}, {hkMeta, "Meta+"}, {hkAlt, "Alt+"}};
    std::string text;
    for (const auto& prefix : prefixes)
        if (hotkey & prefix.Flag) text += prefix.Prefix;
    return text + name;
}
