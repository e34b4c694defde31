// SPDX-License-Identifier: MIT
// What the Windows sampler's reads cost: one block transfer per read, against one GetPixel per
// pixel of the square. Prints microseconds per read; run under Wine on an X server, or on
// Windows.
#include "OSWin.h"
#include "ScreenBlock.h"
#include "WindowsApi.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int Reads = 2000;

class TNullCanvas final : public TCanvas {
public:
    void DrawPixels(const TRect&, const TPixelBlock& pixels) override { Sum += pixels.Pixels[0]; }
    std::uint32_t Sum = 0;
};

// The square read pixel by pixel from the display context, as with no block transfer.
TScreenColor AverageByGetPixel(HDC display, std::int32_t x, std::int32_t y, int area) {
    const TRect r = SampleArea(x, y, area);
    std::uint64_t red = 0, green = 0, blue = 0;
    for (std::int32_t column = r.Left; column < r.Right; ++column)
        for (std::int32_t row = r.Top; row < r.Bottom; ++row) {
            const COLORREF v = GetPixel(display, column, row);
            red += v & 0xFF;
            green += v >> 8 & 0xFF;
            blue += v >> 16 & 0xFF;
        }
    const double n = double(area) * area;
    return TScreenColor(double(red) / n + 0.5) | TScreenColor(double(green) / n + 0.5) << 8 |
           TScreenColor(double(blue) / n + 0.5) << 16;
}

double MicrosecondsPerRead(const std::function<TScreenColor(std::int32_t, std::int32_t)>& read) {
    TScreenColor sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Reads; ++i)
        sink ^= read(100 + i % 64, 100 + i / 64 % 64);
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    std::printf("%s", sink == 0x12345678 ? " " : "");
    return elapsed.count() / Reads;
}

} // namespace

int main() {
    TColorSamplerWin sampler;
    HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    std::printf("%-36s %12s\n", "read", "us per read");
    for (const int area : {1, 3, 5}) {
        std::printf("area %d, one BitBlt into a DIB section %11.1f\n", area,
                    MicrosecondsPerRead([&](std::int32_t x, std::int32_t y) {
                        return sampler.GetColor(x, y, area);
                    }));
        std::printf("area %d, %2d GetPixel calls %22.1f\n", area, area * area,
                    MicrosecondsPerRead([&](std::int32_t x, std::int32_t y) {
                        return AverageByGetPixel(display, x, y, area);
                    }));
    }
    TNullCanvas canvas;
    const double copy = MicrosecondsPerRead([&](std::int32_t x, std::int32_t y) {
        sampler.CopyToCanvas({x - 5, y - 5, x + 6, y + 6}, {0, 0, 99, 99}, canvas);
        return canvas.Sum;
    });
    std::printf("magnifier copy, 11x11 to 99x99 StretchBlt %5.1f\n", copy);
    DeleteDC(display);
}
