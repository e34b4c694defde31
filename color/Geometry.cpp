// SPDX-License-Identifier: MIT
#include "Geometry.h"

#include <cstdlib>

// Does plain integer arithmetic on rectangles, whose exclusive right and bottom edges make a size
// a bare difference, and scales by a fraction.
std::int32_t RectWidth(const TRect& r) {
    return r.Right - r.Left;
}
std::int32_t RectHeight(const TRect& r) {
    return r.Bottom - r.Top;
}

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
    // The sign is set aside so that adding half the divisor rounds both signs alike: 5 * 1 / 2
    // gives 3 and -5 * 1 / 2 gives -3.
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
