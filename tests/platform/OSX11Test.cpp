// SPDX-License-Identifier: MIT
#include "OSX11.h"

#include "RecordingCanvas.h"
#include "RecordingWindow.h"
#include "Xvfb.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Red10Green20Blue30 = 0x0A141E;
constexpr TScreenColor Red10Green20Blue30Value = 0x1E140A;

TEST(X11Sampler, CursorPosFollowsThePointer) {
    const TXvfb server("200x100x24");
    TXClient client(server.Display());
    TColorSamplerX11 sampler(server.Display().c_str());
    for (const TPoint p : {TPoint{0, 0}, TPoint{120, 45}, TPoint{199, 99}}) {
        client.WarpPointer(p);
        EXPECT_EQ(sampler.CursorPos(), p) << p.X << ", " << p.Y;
    }
    // And moves it, as the pointer nudge does.
    sampler.SetCursorPos({7, 8});
    EXPECT_EQ(sampler.CursorPos(), (TPoint{7, 8}));
}

TEST(X11Sampler, RefusesRootVisualsOtherThanTrueColor) {
    const TXvfb server("200x100x8");
    try {
        TColorSamplerX11 sampler(server.Display().c_str());
        ADD_FAILURE() << "a PseudoColor screen was accepted";
    } catch (const TSystemError& e) {
        EXPECT_NE(e.Text().find("not 8-bit PseudoColor"), std::string::npos) << e.Text();
    }
}

TEST(X11Sampler, FollowsTheRootWindowWhenTheScreenIsResized) {
    const TXvfb server("200x100x24");
    TXClient client(server.Display());
    TColorSamplerX11 sampler(server.Display().c_str());
    client.Fill({150, 20, 151, 21}, Red10Green20Blue30);
    ASSERT_EQ(sampler.GetColor(150, 20, 1), Red10Green20Blue30Value);

    ASSERT_TRUE(RunXrandr(server.Display(), "--output screen --off --fb 100x50"));
    EXPECT_EQ(sampler.GetColor(150, 20, 1), InvalidScreenColor);
    client.Fill({0, 0, 100, 50}, Black);
    EXPECT_EQ(sampler.GetColor(99, 49, 3), 0x8E8E8Eu) << "four black pixels and five white";

    ASSERT_TRUE(RunXrandr(server.Display(), "--fb 200x100 --output screen --auto"));
    client.Fill({150, 20, 151, 21}, Red10Green20Blue30);
    EXPECT_EQ(sampler.GetColor(150, 20, 1), Red10Green20Blue30Value);
}

TEST(X11Sampler, ALostServerRaisesSystemErrorWithTheXcbCode) {
    TRecordingWindow window;
    const struct {
        const char* Name;
        std::function<void(TColorSampler&)> Use;
    } cases[] = {
        {"GetColor of one pixel", [](TColorSampler& s) { s.GetColor(10, 10, 1); }},
        {"GetColor of 5x5", [](TColorSampler& s) { s.GetColor(10, 10, 5); }},
        {"CopyToCanvas",
         [](TColorSampler& s) {
             TRecordingCanvas canvas;
             s.CopyToCanvas({0, 0, 33, 33}, {0, 0, 99, 99}, canvas);
         }},
        {"CursorPos", [](TColorSampler& s) { s.CursorPos(); }},
        {"SetCursorPos",
         [](TColorSampler& s) {
             s.SetCursorPos({1, 1});
         }},
        {"SetHotkey", [&window](TColorSampler& s) { s.SetHotkey(&window, 0x8058); }},
    };
    TXvfb server("200x100x24");
    TColorSamplerX11 sampler(server.Display().c_str());
    server.Stop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Use(sampler);
            ADD_FAILURE() << c.Name << " did not raise";
        } catch (const TSystemError& e) {
            EXPECT_EQ(e.Code(), 1) << c.Name << ": " << e.what();
        }
    }
}

} // namespace
