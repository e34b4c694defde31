// SPDX-License-Identifier: MIT
// The Windows sampler under Wine reads what another program painted on the X root.
#include "OSWin.h"
#include "RecordingCanvas.h"
#include "UnixCommand.h"
#include "WindowsApi.h"

#include <array>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr std::uint32_t White = 0xFFFFFF, Black = 0x000000;

// An 8 by 8 tile of white pixels on black, repeated over the whole root window from its corner.
constexpr std::array<const char*, 8> Tile = {
    "10000000", "00000000", "00110000", "00000000", "00001000", "00000001", "01000000", "00000110",
};

std::uint32_t PatternPixel(std::int32_t x, std::int32_t y) {
    const TRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (x < screen.Left || y < screen.Top || x >= screen.Right || y >= screen.Bottom) return White;
    return Tile[std::size_t(y % 8)][std::size_t(x % 8)] == '1' ? White : Black;
}

// The tile as an X bitmap file: rows of bytes, the leftmost pixel in the lowest bit.
std::string TileBitmap() {
    std::string text =
        "#define tile_width 8\n#define tile_height 8\nstatic unsigned char tile_bits[] = {\n";
    for (const char* row : Tile) {
        unsigned byte = 0;
        for (int x = 0; x < 8; ++x)
            if (row[x] == '1') byte |= 1u << x;
        static const char digits[] = "0123456789abcdef";
        text += std::string("0x") + digits[byte >> 4] + digits[byte & 15] + ",";
    }
    text.back() = '}';
    return text + ";\n";
}

class WineSampler : public testing::Test {
protected:
    // Sets the root's background and waits until the display shows it at probe.
    void PaintRoot(const std::string& xsetrootArguments, TPoint probe, std::uint32_t expected) {
        ASSERT_EQ(RunUnixCommand("xsetroot " + xsetrootArguments), 0);
        HDC screen = GetDC(nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        COLORREF seen = CLR_INVALID;
        while ((seen = GetPixel(screen, probe.X, probe.Y)) != ScreenColorOf(expected) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(seen, ScreenColorOf(expected)) << "the root did not show the painting";
    }

    void PaintTile() {
        const std::string file =
            "/tmp/huespotter-tile-" + std::to_string(GetCurrentProcessId()) + ".xbm";
        std::ofstream("Z:" + file, std::ios::binary) << TileBitmap();
        PaintRoot("-bitmap " + file + " -fg white -bg black", {0, 0}, White);
        DeleteFileA(("Z:" + file).c_str());
    }

    // 0x00RRGGBB as the colour value that GetPixel gives: red lowest.
    static COLORREF ScreenColorOf(std::uint32_t pixel) {
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }

    TColorSamplerWin Sampler;
};

TEST_F(WineSampler, OnePixelReadsTheColourAsItIs) {
    PaintRoot("-solid '#0A141E'", {150, 20}, 0x0A141E);
    EXPECT_EQ(Sampler.GetColor(150, 20, 1), 0x1E140Au);
}

TEST_F(WineSampler, AreasAverageTheRootAndCountPixelsOffTheDesktopAsWhite) {
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    PaintTile();
    const struct {
        const char* Name;
        std::int32_t X, Y;
        int Area;
        TScreenColor Expected;
    } cases[] = {
        {"a white pixel", 0, 0, 1, 0xFFFFFF},
        {"a black pixel", 1, 0, 1, 0x000000},
        {"eight black and one white: 255 / 9 = 28.33", 4, 4, 3, 0x1C1C1C},
        {"two white of nine", 1, 1, 3, 0x393939},
        {"5x5 at the top-left corner: 16 outside, 2 white of 9 inside: 18 / 25", 0, 0, 5, 0xB8B8B8},
        {"5x5 at the bottom-right corner: 16 outside, 3 white of 9 inside: 19 / 25", 1279, 1023, 5,
         0xC2C2C2},
        {"a point off the desktop", -1, -1, 1, 0xFFFFFFFF},
        {"a point right of the desktop", 1280, 10, 1, 0xFFFFFFFF},
        {"3x3 around a point off the corner: only white", -1, -1, 3, 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sampler.GetColor(c.X, c.Y, c.Area), c.Expected) << c.Name;
}

TEST_F(WineSampler, CopyToCanvasReplicatesEveryPixel) {
    PaintTile();
    const struct {
        const char* Name;
        TRect Source, Destination;
    } cases[] = {
        {"three times, inside the desktop", {2, 2, 7, 6}, {10, 20, 25, 32}},
        {"twice, over the top-left corner", {-2, -2, 3, 3}, {0, 0, 10, 10}},
        {"once", {0, 0, 8, 8}, {0, 0, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingCanvas canvas;
        Sampler.CopyToCanvas(c.Source, c.Destination, canvas);
        ASSERT_EQ(canvas.Drawings.size(), 1u);
        const TRecordingCanvas::TDrawing& drawing = canvas.Drawings.front();
        EXPECT_EQ(drawing.Destination, c.Destination);
        const std::int32_t width = RectWidth(c.Destination), height = RectHeight(c.Destination);
        ASSERT_EQ(drawing.Width, width);
        ASSERT_EQ(drawing.Height, height);
        const std::int32_t scaleX = width / RectWidth(c.Source);
        const std::int32_t scaleY = height / RectHeight(c.Source);
        int wrong = 0;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                wrong += drawing.Pixels[std::size_t(y * width + x)] !=
                         PatternPixel(c.Source.Left + x / scaleX, c.Source.Top + y / scaleY);
        EXPECT_EQ(wrong, 0) << "pixels unlike the root's";
    }
}

TEST_F(WineSampler, ThePointerMovesAndReadsBack) {
    for (const TPoint p : {TPoint{10, 10}, TPoint{1279, 1023}, TPoint{640, 3}}) {
        Sampler.SetCursorPos(p);
        EXPECT_EQ(Sampler.CursorPos(), p);
    }
}

} // namespace
