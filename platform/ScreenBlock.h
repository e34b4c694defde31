// SPDX-License-Identifier: MIT
// The rules for reading the screen that every sampler shares: how a read is clipped to the
// screen, what stands in for pixels off it, and how an area is averaged.
#pragma once

#include "OS.h"

#include <cstdint>
#include <vector>

/** True when the rectangle holds no pixel. */
bool IsRectEmpty(const TRect& r);

/** The overlap of two rectangles; all zero when they do not overlap. */
TRect IntersectRect(const TRect& a, const TRect& b);

/** The square of side area (1, 3 or 5) centred on the point. */
TRect SampleArea(std::int32_t x, std::int32_t y, int area);

/** A colour value (red in the lowest byte) as a screen pixel, 0x00RRGGBB. */
std::uint32_t ScreenPixel(TScreenColor color);

/**
 * The colour value (red lowest) of the part of a block, rows and columns counted in the block:
 * each channel's average, rounded to nearest with ties to even.
 */
TScreenColor AverageColor(const TPixelBlock& pixels, const TRect& part);

/** The pixels of a desktop rectangle, 0x00RRGGBB row after row; those off the screen white. */
class TScreenBlock {
public:
    /** A white block of source; the sampler reads the part on the screen, Inside(), into it. */
    TScreenBlock(const TRect& source, const TRect& screen);

    /** The part of the source on the screen; empty when none. */
    const TRect& Inside() const { return Inside_; }
    /** Row y (desktop coordinates) of Inside(), from its left column on, to be read into. */
    std::uint32_t* InsideRow(std::int32_t y);

    TPixelBlock Pixels() const;
    /** A single pixel off the screen: InvalidScreenColor; otherwise the average of the block. */
    TScreenColor Color() const;

private:
    TRect Source_;
    TRect Inside_;
    std::vector<std::uint32_t> Pixels_;
};
