// SPDX-License-Identifier: MIT
// Points and rectangles in device pixels, shared by the platform and the widgets.
#pragma once

#include <cstdint>

/** Right and Bottom are exclusive. */
struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
    std::int32_t X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

std::int32_t RectWidth(const TRect& r);
std::int32_t RectHeight(const TRect& r);
/** Left and Top move out by dx, dy; Right and Bottom too; negative values shrink. */
void GrowRect(TRect& r, std::int32_t dx, std::int32_t dy);
void MoveRect(TRect& r, std::int32_t dx, std::int32_t dy);

/** a * b / c in 64 bits, rounded to nearest with halves away from zero; c must not be 0. */
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);
