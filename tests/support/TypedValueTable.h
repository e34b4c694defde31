// SPDX-License-Identifier: MIT
// The typed-value table that both the parser and the window's value box must follow.
#pragma once

#include "TestColor.h"

#include <optional>

// Pairs typed texts with the colour each must pick, or with nothing where the text must be
// refused, as constant data that a test can loop over.
struct TTypedValueCase {
    const char* Typed;
    /** Nothing: the text picks no colour. */
    std::optional<TGraphicsColor> Picked;
};

// Six digits without separators are hex: "100200" gives 0x10, 0x02, 0x00, so 16, 2, 0. Decimal
// parts outside 0 to 255 keep their low byte: 300 - 256 = 44, and -1 becomes 255.
inline constexpr TTypedValueCase TypedValueTable[] = {
    {"1e90ff", RGB(30, 144, 255)},
    {"#1E90FF", RGB(30, 144, 255)},
    {"0X1e90ff", RGB(30, 144, 255)},
    {"#0x1E90FF", RGB(30, 144, 255)},
    {"30,144,255", RGB(30, 144, 255)},
    {"30 144 255", RGB(30, 144, 255)},
    {"$1E, $90, $FF", RGB(30, 144, 255)},
    {"100200", RGB(16, 2, 0)},
    {"1,2,34", RGB(1, 2, 34)},
    {"300, 0, 0", RGB(44, 0, 0)},
    {"-1, 0, 0", RGB(255, 0, 0)},
    {"148, 254, 142", RGB(148, 254, 142)},
    {"#30,144,255", std::nullopt},
    {"#FFF", std::nullopt},
    {"30,144", std::nullopt},
    {"30,,255", std::nullopt},
    {"0.12, 0.56, 1.00", std::nullopt},
    {"210\u00B0 88% 100%", std::nullopt},
    {"dodgerblue", RGB(30, 144, 255)},
    {"rgb(30 144 255)", RGB(30, 144, 255)},
    {"rgb(30, 144, 255)", RGB(30, 144, 255)},
    {"oklch(0.652 0.1901 253.21deg)", RGB(30, 144, 255)},
    {"lab(29.23% 39.38 20.07 / 0.5)", RGB(125, 35, 41)},
    {"rgb(30 144)", std::nullopt},
};
