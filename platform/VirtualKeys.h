// SPDX-License-Identifier: MIT
// The keys that a hotkey code names by virtual-key code (the number the settings file keeps), how
// X and Qt name the same keys, and the text form of a hotkey code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/** The X keysyms of a virtual-key code: one per key that gives it (Enter: main and keypad). */
std::vector<std::uint32_t> KeysymsOfVirtualKey(std::uint8_t code);

/**
 * The virtual-key code of a Qt key (a Qt::Key value); keypad tells that Qt marked the key with
 * its keypad modifier. 0 for a key that no virtual-key code names.
 */
std::uint8_t VirtualKeyOfQtKey(std::uint32_t qtKey, bool keypad);

/** Shift, Ctrl, Alt and the two Windows keys: the keys that only modify others. */
bool IsModifierKey(std::uint8_t code);

/**
 * The keys that type text (letters, digits, punctuation, the keypad's digits and operators,
 * space, Tab, Backspace): without Ctrl, Alt or Meta they are typing, not a hotkey.
 */
bool IsTypingKey(std::uint8_t code);

/**
 * "Shift+", "Ctrl+", "Meta+", "Alt+" for the flags that are set, in that order, and the key's
 * name; empty for a key without a name, whatever the flags.
 */
std::string HotkeyText(std::uint16_t hotkey);
