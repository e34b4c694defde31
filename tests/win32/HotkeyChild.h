// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

inline constexpr const char* TryHotkeyOption = "--try-hotkey";

/** What the second program's attempt to register a hotkey ended in: its exit status. */
enum THotkeyAttempt : int { haRegistered = 0, haFailed = 1, haTaken = 2 };

/** Registers the hotkey code (decimal text) on a sampler of its own, as a second program. */
int TryHotkey(const char* code);

/** Runs this test program again as that second program. */
THotkeyAttempt TryHotkeyInSecondProgram(std::uint16_t code);
