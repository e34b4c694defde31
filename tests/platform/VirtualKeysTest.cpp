// SPDX-License-Identifier: MIT
#include "VirtualKeys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

TEST(HotkeyText, NamesTheModifiersInOrderAndThenTheKey) {
    const struct {
        const char* Name;
        std::uint16_t Code;
        const char* Text;
    } cases[] = {
        {"the default", 0x8058, "Alt+X"},
        {"two modifiers", 0x6050, "Shift+Ctrl+P"},
        {"a function key alone", 0x0070, "F1"},
        {"Ctrl and Alt with a named key", 0xC02E, "Ctrl+Alt+Del"},
        {"no hotkey", 0x0000, ""},
        {"all four modifiers, Meta before Alt", 0xF041, "Shift+Ctrl+Meta+Alt+A"},
        {"the last function key", 0x1087, "Meta+F24"},
        {"bits 8 to 11 are ignored", 0x0F5A, "Z"},
        {"a digit", 0x4030, "Ctrl+0"},
        {"keypad 0 reads as a digit", 0x0060, "0"},
        {"keypad 9 reads as a digit", 0x2069, "Shift+9"},
        {"Backspace", 0x0008, "BkSp"},
        {"Tab", 0x0009, "Tab"},
        {"Enter", 0x000D, "Enter"},
        {"Esc", 0x001B, "Esc"},
        {"Space", 0x0020, "Space"},
        {"Page Up", 0x0021, "PgUp"},
        {"Page Down", 0x0022, "PgDn"},
        {"End", 0x0023, "End"},
        {"Home", 0x0024, "Home"},
        {"Left", 0x0025, "Left"},
        {"Up", 0x0026, "Up"},
        {"Right", 0x0027, "Right"},
        {"Down", 0x0028, "Down"},
        {"Insert", 0x002D, "Ins"},
        {"Caps Lock has no name, so Alt is not written", 0x8014, ""},
        {"Pause has no name", 0x0013, ""},
        {"keypad operators have none", 0x006A, ""},
        {"a key past F24 has none", 0x0088, ""},
        {"punctuation has none", 0x40BA, ""},
        {"a code that names no key", 0x80FF, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotkeyText(c.Code), c.Text) << c.Name;
}

TEST(VirtualKeys, GiveTheKeysymOfEveryKeyThatMakesTheCode) {
    const struct {
        const char* Name;
        std::uint8_t Code;
        std::vector<std::uint32_t> Keysyms;
    } cases[] = {
        {"a letter: its small letter", 0x58, {XK_x}},
        {"a digit of the main block", 0x31, {XK_1}},
        {"a keypad digit", 0x65, {XK_KP_5}},
        {"Enter: the main key and the keypad's", 0x0D, {XK_Return, XK_KP_Enter}},
        {"Shift: both keys", 0x10, {XK_Shift_L, XK_Shift_R}},
        {"F24", 0x87, {XK_F24}},
        {"Caps Lock", 0x14, {XK_Caps_Lock}},
        {"a punctuation key", 0xDE, {XK_apostrophe}},
        {"no key", 0xFF, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeysymsOfVirtualKey(c.Code), c.Keysyms) << c.Name;
}

} // namespace
