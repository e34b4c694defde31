// SPDX-License-Identifier: MIT
// The rules every sampler follows, checked on the X11 sampler against a real X server and on the
// test sampler over a desktop that lies left of and above (0, 0).
#include "OSX11.h"
#include "RecordingCanvas.h"
#include "TestSampler.h"
#include "Xvfb.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr std::int32_t Width = 200, Height = 100;
constexpr std::uint32_t Black = 0x000000, White = 0xFFFFFF;
constexpr std::uint32_t Red10Green20Blue30 = 0x0A141E;

/** A sampler and a way to paint what it reads, in coordinates from the desktop's top-left. */
class TScreen {
public:
    virtual ~TScreen() = default;
    virtual TColorSampler& Sampler() = 0;
    virtual TPoint Origin() const = 0;
    /** Paints in a 0x00RRGGBB pixel. */
    virtual void Fill(const TRect& r, std::uint32_t pixel) = 0;
};

class TX11Screen final : public TScreen {
public:
    explicit TX11Screen(const std::string& display) : Client(display), Sampler_(display.c_str()) {}
    TColorSampler& Sampler() override { return Sampler_; }
    TPoint Origin() const override { return {0, 0}; }
    void Fill(const TRect& r, std::uint32_t pixel) override { Client.Fill(r, pixel); }

private:
    TXClient Client;
    TColorSamplerX11 Sampler_;
};

class TMemoryScreen final : public TScreen {
public:
    TColorSampler& Sampler() override { return Sampler_; }
    TPoint Origin() const override { return {-100, -50}; }
    void Fill(const TRect& r, std::uint32_t pixel) override {
        TRect desktop = r;
        MoveRect(desktop, Origin().X, Origin().Y);
        // Swapping red and blue turns a pixel into a colour value as well as back.
        Sampler_.Fill(desktop, ScreenPixel(pixel));
    }

private:
    TTestSampler Sampler_{{-100, -50, Width - 100, Height - 50}};
};

enum class TScreenKind { X11, TestSampler };

const char* NameOf(TScreenKind kind) {
    return kind == TScreenKind::X11 ? "X11" : "TestSampler";
}

void PrintTo(TScreenKind kind, std::ostream* out) {
    *out << NameOf(kind);
}

class SamplerRules : public testing::TestWithParam<TScreenKind> {
protected:
    static void TearDownTestSuite() { Server.reset(); }

    void SetUp() override {
        if (GetParam() == TScreenKind::X11) {
            if (!Server) Server = std::make_unique<TXvfb>("200x100x24");
            Screen = std::make_unique<TX11Screen>(Server->Display());
        } else {
            Screen = std::make_unique<TMemoryScreen>();
        }
        PaintScene();
    }

    void PaintScene() {
        Paint({0, 0, Width, Height}, Black);
        Paint({50, 40, 51, 41}, Red10Green20Blue30);
        Paint({101, 51, 102, 52}, White); // with eight black around (100, 50)
        Paint({197, 97, 200, 100}, Red10Green20Blue30);
        // Red 250 everywhere, green 255 in one row, blue 100 in one pixel.
        Paint({150, 20, 155, 25}, 0xFA0000);
        Paint({150, 20, 155, 21}, 0xFAFF00);
        Paint({154, 24, 155, 25}, 0xFA0064);
        // A diagonal of distinct pixels, so that a copy shows where each pixel went.
        for (std::int32_t i = 0; i < 33; ++i)
            Paint({i, 34 + i, i + 1, 35 + i}, 0x010305 * std::uint32_t(i + 1));
    }

    void Paint(const TRect& r, std::uint32_t pixel) {
        Screen->Fill(r, pixel);
        for (std::int32_t y = r.Top; y < r.Bottom; ++y)
            for (std::int32_t x = r.Left; x < r.Right; ++x)
                Scene[std::size_t(y * Width + x)] = pixel;
    }

    /** What a copy must show at a point: the scene, white off the desktop. */
    std::uint32_t ExpectedPixel(std::int32_t x, std::int32_t y) const {
        const bool onDesktop = x >= 0 && x < Width && y >= 0 && y < Height;
        return onDesktop ? Scene[std::size_t(y * Width + x)] : White;
    }

    std::vector<std::uint32_t> ExpectedBlock(const TRect& r) const {
        std::vector<std::uint32_t> pixels;
        for (std::int32_t y = r.Top; y < r.Bottom; ++y)
            for (std::int32_t x = r.Left; x < r.Right; ++x)
                pixels.push_back(ExpectedPixel(x, y));
        return pixels;
    }

    TColorSampler& Sampler() { return Screen->Sampler(); }

    TRect OnDesktop(TRect r) const {
        MoveRect(r, Screen->Origin().X, Screen->Origin().Y);
        return r;
    }

    static inline std::unique_ptr<TXvfb> Server;
    std::unique_ptr<TScreen> Screen;
    std::vector<std::uint32_t> Scene = std::vector<std::uint32_t>(Width * Height, Black);
};

TEST_P(SamplerRules, GetColor) {
    const struct {
        const char* Name;
        std::int32_t X, Y;
        int Area;
        TScreenColor Expected;
    } cases[] = {
        {"one pixel as it is", 50, 40, 1, 0x1E140A},
        {"one pixel in the bottom-right corner", 199, 99, 1, 0x1E140A},
        {"one pixel left of the desktop", -1, 40, 1, InvalidScreenColor},
        {"one pixel right of the desktop", 200, 40, 1, InvalidScreenColor},
        {"one pixel above the desktop", 50, -1, 1, InvalidScreenColor},
        {"one pixel below the desktop", 50, 100, 1, InvalidScreenColor},
        {"3x3 of eight black and one white", 100, 50, 3, 0x1C1C1C},
        {"5x5 averages each channel apart", 152, 22, 5, 0x0433FA},
        {"5x5 at the top-left corner counts 16 white", 0, 0, 5, 0xA3A3A3},
        {"5x5 at the bottom-right corner rounds to nearest", 199, 99, 5, 0xAEAAA7},
        {"3x3 at the right edge counts 3 white", 199, 10, 3, 0x555555},
        {"3x3 at the bottom edge counts 3 white", 10, 99, 3, 0x555555},
        {"5x5 wholly off the desktop is white", -50, -50, 5, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPoint at{c.X + Screen->Origin().X, c.Y + Screen->Origin().Y};
        EXPECT_EQ(Sampler().GetColor(at.X, at.Y, c.Area), c.Expected) << c.Name;
    }
}

TEST_P(SamplerRules, CopyToCanvasDrawsTheWholeSourceWithWhiteOffTheDesktop) {
    const struct {
        const char* Name;
        TRect Source;
    } cases[] = {
        {"inside the desktop", {48, 38, 53, 43}},
        {"the magnifier's 33x33 over the left edge", {-16, 34, 17, 67}},
        {"over the top-left corner", {-2, -2, 3, 3}},
        {"over the bottom-right corner", {197, 97, 202, 102}},
        {"the whole desktop and a border", {-1, -1, Width + 1, Height + 1}},
        {"wholly off the desktop", {300, 0, 305, 5}},
    };
    const TRect destination{1, 1, 100, 100};
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        TRecordingCanvas canvas;
        Sampler().CopyToCanvas(OnDesktop(c.Source), destination, canvas);
        ASSERT_EQ(canvas.Drawings.size(), 1u) << c.Name;
        const auto& drawing = canvas.Drawings.front();
        EXPECT_EQ(drawing.Destination, destination) << c.Name;
        EXPECT_EQ(drawing.Width, RectWidth(c.Source)) << c.Name;
        EXPECT_EQ(drawing.Height, RectHeight(c.Source)) << c.Name;
        EXPECT_EQ(drawing.Pixels, ExpectedBlock(c.Source)) << c.Name;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
}

TEST_P(SamplerRules, CopyToCanvasOfAnEmptySourceDrawsNothing) {
    TRecordingCanvas canvas;
    for (const TRect source : {TRect{5, 5, 5, 10}, TRect{5, 5, 10, 5}, TRect{10, 10, 5, 5}})
        Sampler().CopyToCanvas(OnDesktop(source), {1, 1, 100, 100}, canvas);
    EXPECT_TRUE(canvas.Drawings.empty());
}

INSTANTIATE_TEST_SUITE_P(On, SamplerRules,
                         testing::Values(TScreenKind::X11, TScreenKind::TestSampler),
                         [](const testing::TestParamInfo<TScreenKind>& kind) {
                             return NameOf(kind.param);
                         });

} // namespace
