// SPDX-License-Identifier: MIT
#include "ScreenBlock.h"

#include "ColorModel.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t WhitePixel = 0xFFFFFF;

} // namespace

bool IsRectEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

TRect IntersectRect(const TRect& a, const TRect& b) {
    const TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                        std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    return IsRectEmpty(overlap) ? TRect{} : overlap;
}

// Right and Bottom are exclusive, so the square needs room for one past its last pixel; a point
// nearer the integer limits than that moves in a little, still far from any screen.
TRect SampleArea(std::int32_t x, std::int32_t y, int area) {
    const std::int32_t half = std::max(area, 1) / 2;
    const auto centre = [half](std::int32_t coordinate) {
        return std::clamp(coordinate, INT32_MIN + half, INT32_MAX - half - 1);
    };
    x = centre(x);
    y = centre(y);
    return {x - half, y - half, x + half + 1, y + half + 1};
}

std::uint32_t ScreenPixel(TScreenColor color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

TScreenBlock::TScreenBlock(const TRect& source, const TRect& screen)
    : Source_(IsRectEmpty(source) ? TRect{} : source), Inside_(IntersectRect(Source_, screen)),
      Pixels_(std::size_t(RectWidth(Source_)) * std::size_t(RectHeight(Source_)), WhitePixel) {}

std::uint32_t* TScreenBlock::InsideRow(std::int32_t y) {
    const auto row = std::size_t(y - Source_.Top);
    return &Pixels_[row * std::size_t(RectWidth(Source_)) +
                    std::size_t(Inside_.Left - Source_.Left)];
}

TPixelBlock TScreenBlock::Pixels() const {
    return {RectWidth(Source_), RectHeight(Source_), Pixels_.data()};
}

TScreenColor AverageColor(const TPixelBlock& pixels, const TRect& part) {
    std::uint64_t red = 0, green = 0, blue = 0;
    for (std::int32_t y = part.Top; y < part.Bottom; ++y)
        for (std::int32_t x = part.Left; x < part.Right; ++x) {
            const std::uint32_t pixel = pixels.Pixels[std::size_t(y) * pixels.Width + x];
            red += pixel >> 16 & 0xFF;
            green += pixel >> 8 & 0xFF;
            blue += pixel & 0xFF;
        }
    const auto count = double(RectWidth(part)) * RectHeight(part);
    return TScreenColor{RoundToByte(double(red) / count)} |
           TScreenColor{RoundToByte(double(green) / count)} << 8 |
           TScreenColor{RoundToByte(double(blue) / count)} << 16;
}

TScreenColor TScreenBlock::Color() const {
    if (Pixels_.size() == 1 && IsRectEmpty(Inside_)) return InvalidScreenColor;
    const TPixelBlock block = Pixels();
    return AverageColor(block, {0, 0, block.Width, block.Height});
}
