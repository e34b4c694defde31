// SPDX-License-Identifier: MIT
#include "ScreenView.h"

#include "ImageCanvas.h"
#include "TestSampler.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

// The magnifier's sizes at 96 and 144 DPI for the zooms 3x, 9x and 15x.
TEST(ScreenView, TheMagnifierIsTheStretchedCopyOfTheScreenPixelForPixel) {
    const struct {
        int Source, Target;
    } sizes[] = {{33, 99}, {11, 99}, {7, 99}, {50, 150}, {17, 150}, {10, 150}};
    TTestSampler sampler({0, 0, 64, 64});
    std::mt19937 random(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            sampler.Fill({x, y, x + 1, y + 1}, random() & 0xFFFFFF);

    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Source) + " to " + std::to_string(size.Target));
        const TMagnifierGeometry geometry{{3, 5, 3 + size.Source, 5 + size.Source},
                                          {1, 1, 1 + size.Target, 1 + size.Target}};
        TScreenView view;
        view.ReadMagnifier(sampler, geometry);

        QImage screen(size.Source, size.Source, QImage::Format_RGB32);
        for (int y = 0; y < size.Source; ++y)
            for (int x = 0; x < size.Source; ++x) {
                const TScreenColor c = sampler.GetColor(3 + x, 5 + y, 1);
                screen.setPixel(x, y, qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16)));
            }
        QImage stretched(size.Target, size.Target, QImage::Format_RGB32);
        QPainter painter(&stretched);
        painter.drawImage(stretched.rect(), screen);
        painter.end();
        EXPECT_EQ(view.Magnified(), stretched);
    }
}

TEST(ScreenView, OneReadGivesTheColourAndTheMagnifier) {
    TTestSampler sampler({0, 0, 64, 64});
    sampler.Fill({20, 20, 21, 21}, 0xFFFFFF);
    const TMagnifierGeometry geometry{{4, 4, 37, 37}, {1, 1, 100, 100}};
    TScreenView view;
    view.Read(sampler, {20, 20}, 3, geometry);
    EXPECT_EQ(sampler.GetColorCalls + sampler.CopyToCanvasCalls, 1);
    EXPECT_EQ(view.Color(), 0x1C1C1Cu) << "eight black and one white average to 28";
    EXPECT_TRUE(view.MagnifierChanged());

    view.Read(sampler, {45, 45}, 3, {{29, 29, 62, 62}, {1, 1, 100, 100}});
    EXPECT_TRUE(view.MagnifierChanged()) << "the white pixel left the picture";
    // The same pixels around another point: the picture stays as it is.
    view.Read(sampler, {46, 46}, 3, {{30, 30, 63, 63}, {1, 1, 100, 100}});
    EXPECT_FALSE(view.MagnifierChanged()) << "black all over, one pixel on";
}

TEST(ImageCanvas, KeepsTheSourceOneToOneAsImageAndAsPixels) {
    TTestSampler sampler({0, 0, 10, 10});
    sampler.Fill({2, 2, 4, 4}, 0x0000FF); // red, in the sampler's byte order
    TImageCanvas canvas;
    const QImage image = CaptureArea(sampler, {1, 1, 5, 4}, canvas);
    ASSERT_EQ(image.size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool red = (x == 1 || x == 2) && (y == 1 || y == 2);
            EXPECT_EQ(image.pixel(x, y), red ? qRgb(255, 0, 0) : qRgb(0, 0, 0)) << x << "," << y;
        }
    const TPixelBlock pixels = canvas.Pixels();
    ASSERT_EQ(pixels.Width, 4);
    ASSERT_EQ(pixels.Height, 3);
    EXPECT_EQ(pixels.Pixels[1 * 4 + 1] & 0xFFFFFF, 0xFF0000u) << "0x00RRGGBB, red highest";
    EXPECT_EQ(pixels.Pixels[0] & 0xFFFFFF, 0u);
}

} // namespace
