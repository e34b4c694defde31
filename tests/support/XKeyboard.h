// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct xcb_connection_t;

/**
 * Another X client, as the program whose window has the focus when the hotkey is pressed: it has
 * a focused window of its own, types through XTest and can change the keyboard mapping.
 */
class TXKeyboard {
public:
    explicit TXKeyboard(const std::string& display);
    ~TXKeyboard();
    TXKeyboard(const TXKeyboard&) = delete;
    TXKeyboard& operator=(const TXKeyboard&) = delete;

    /** The first keycode that gives the keysym in the current mapping. */
    std::uint8_t KeycodeOf(std::uint32_t keysym) const;
    void Press(std::uint32_t keysym);
    void Release(std::uint32_t keysym);
    /** Presses the keys in order and releases them the other way round. */
    void Tap(const std::vector<std::uint32_t>& keys);
    /** Returns once the server has handled everything this client sent. */
    void Sync();

    /** How many presses of the keysym's key have reached the window so far. */
    int PressesReceived(std::uint32_t keysym);
    /** The modifier bits in force now (Lock, Mod2, ...). */
    std::uint16_t ModifierState();

    /** Grabs the key with the modifiers on the root window; false when another client has it. */
    bool Grab(std::uint32_t keysym, std::uint16_t modifiers);
    void Ungrab(std::uint32_t keysym, std::uint16_t modifiers);
    /** Gives the two keys each other's symbols. */
    void SwapKeys(std::uint32_t first, std::uint32_t second);
    /** Makes the keysym's key set modifier number `modifier` (0 Shift ... 7 Mod5) alone. */
    void MoveToModifier(std::uint32_t keysym, int modifier);
    /** Sets how soon and how fast a held key repeats. */
    void SetAutoRepeat(std::chrono::milliseconds delay, int perSecond);

private:
    void FakeKey(std::uint8_t type, std::uint32_t keysym);
    void ReadEvents();

    std::string Display_;
    xcb_connection_t* Connection = nullptr;
    std::uint32_t Root = 0;
    std::uint32_t Window = 0;
    std::map<std::uint8_t, int> Presses_;
};
