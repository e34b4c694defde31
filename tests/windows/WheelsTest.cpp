// SPDX-License-Identifier: MIT
// Colour wheels: segment colours, layout, the refusal of greys, and the painted wheel.
#include "GUILang.h"
#include "GUIWheels.h"
#include "QtPrinters.h"
#include "TestColor.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

QRgb ToQRgb(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return qRgb(rgb.R, rgb.G, rgb.B);
}

std::string Hex(QRgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", c & 0xFFFFFF);
    return text;
}

QPoint PointAt(const TWheelLayout& l, double degrees, double distance) {
    const double a = degrees * std::numbers::pi / 180;
    return {int(std::lround(l.Cx + distance * std::cos(a))),
            int(std::lround(l.Cy - distance * std::sin(a)))};
}

// Rasterised slanted lines may pass a pixel beside the computed point.
bool BlackNear(const QImage& image, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(p + QPoint(dx, dy)) == 0xFF000000) return true;
    return false;
}

// Names of the kinds for failure messages, indexed by TWheelKind.
constexpr const char* Kinds[] = {"RGB", "RYB"};

TEST(WheelHueMaps, MapBetweenTheRGBAndRYBCircles) {
    const struct {
        double RGB, RYB;
    } cases[] = {{0, 0},     {30, 60},   {60, 120},  {90, 150}, {120, 180},
                 {180, 210}, {240, 240}, {300, 300}, {360, 360}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RGBHueToRYB(c.RGB), c.RYB) << "RGB hue " << c.RGB;
        EXPECT_DOUBLE_EQ(RYBHueToRGB(c.RYB), c.RGB) << "RYB hue " << c.RYB;
    }
}

TEST(WheelSegments, SixColourWheelsWalkTheirHueCircle) {
    const TGraphicsColor red = RGB(255, 0, 0), orange = RGB(255, 128, 0), yellow = RGB(255, 255, 0),
                         green = RGB(0, 255, 0), cyan = RGB(0, 255, 255), blue = RGB(0, 0, 255),
                         magenta = RGB(255, 0, 255);
    const struct {
        const char* Name;
        TGraphicsColor Color;
        TWheelKind Kind;
        std::vector<TGraphicsColor> Segments;
    } cases[] = {
        {"red, RGB: triad segments are pure green and blue",
         red,
         TWheelKind::RGB,
         {red, yellow, green, cyan, blue, magenta}},
        {"red, RYB: equal steps of the painter's circle, green opposite",
         red,
         TWheelKind::RYB,
         {red, orange, yellow, green, blue, magenta}},
        {"hue 300, RGB: 360 is kept, 480 and 600 wrap",
         magenta,
         TWheelKind::RGB,
         {magenta, red, yellow, green, cyan, blue}},
        {"hue 300, RYB: the walk passes 360 and wraps after it",
         magenta,
         TWheelKind::RYB,
         {magenta, red, orange, yellow, green, blue}},
        {"the colour itself comes first, high bits dropped",
         0x7F000000 | red,
         TWheelKind::RGB,
         {red, yellow, green, cyan, blue, magenta}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelSegmentColors({c.Color, c.Kind, 6}), c.Segments) << c.Name;
}

TEST(WheelSegments, TriadSegmentsRotateTheChannelsOnRGBWheelsOnly) {
    const TGraphicsColor dodger = RGB(30, 144, 255);
    for (const int n : {6, 18, 36, 54}) {
        const auto rgb = WheelSegmentColors({dodger, TWheelKind::RGB, n});
        ASSERT_EQ(rgb.size(), std::size_t(n));
        EXPECT_EQ(rgb[0], dodger) << n;
        EXPECT_EQ(rgb[std::size_t(n / 3)], RGB(255, 30, 144)) << n;
        EXPECT_EQ(rgb[std::size_t(2 * n / 3)], RGB(144, 255, 30)) << n;

        const auto ryb = WheelSegmentColors({dodger, TWheelKind::RYB, n});
        ASSERT_EQ(ryb.size(), std::size_t(n));
        EXPECT_NE(ryb[std::size_t(n / 3)], RGB(255, 30, 144)) << n;
    }
}

TEST(WheelNumberOfColors, AnUncheckedOrUnknownNumberOpensEighteen) {
    const struct {
        int Checked, Opened;
    } cases[] = {{6, 6}, {18, 18}, {36, 36}, {54, 54}, {0, 18}, {7, 18}, {-6, 18}, {540, 18}};
    for (const auto& c : cases)
        EXPECT_EQ(WheelNumberOfColors(c.Checked), c.Opened) << c.Checked;
    EXPECT_EQ(TfmWheels(RGB(255, 0, 0), TWheelKind::RGB, 0).Wheel().NumberOfColors, 18);
}

TEST(WheelLayout, RadiusFromTheClientHeightAndAHubOfAtMostSixty) {
    const struct {
        int Width, Height, Cx, Cy, Radius, Hub;
    } cases[] = {
        {370, 340, 185, 170, 113, 53},
        {370, 400, 185, 200, 133, 60},
        {1000, 340, 500, 170, 113, 53},
        {371, 1001, 185, 500, 333, 60},
    };
    for (const auto& c : cases) {
        const TWheelLayout layout = WheelLayout(c.Width, c.Height);
        const std::string name = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        EXPECT_EQ(layout.Cx, c.Cx) << name;
        EXPECT_EQ(layout.Cy, c.Cy) << name;
        EXPECT_EQ(layout.Radius, c.Radius) << name;
        EXPECT_EQ(layout.HubRadius, c.Hub) << name;
    }
}

TEST(FillToBorder, FollowsAWindingCorridorAndStopsAtTheBorder) {
    constexpr QRgb White = 0xFFFFFFFF, Border = 0xFFFF0000;
    const struct {
        const char* Name;
        QPoint Seed;
    } cases[] = {{"seeded at the top, winding down", {2, 2}},
                 {"seeded at the bottom, winding up", {2, 48}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image(60, 50, QImage::Format_RGB32);
        image.fill(White);
        // Walls from alternate sides make one corridor that zigzags from top to bottom.
        for (int wall = 1; wall <= 4; ++wall)
            for (int x = 0; x < 50; ++x)
                image.setPixel(wall % 2 ? x : x + 10, wall * 10, Border);
        // A closed box in the corridor must stay as it is.
        for (int i = 0; i <= 6; ++i) {
            image.setPixel(20 + i, 23, Border);
            image.setPixel(20 + i, 29, Border);
            image.setPixel(20, 23 + i, Border);
            image.setPixel(26, 23 + i, Border);
        }
        FillToBorder(image, c.Seed, Border);
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool insideBox = x > 20 && x < 26 && y > 23 && y < 29;
                if (image.pixel(x, y) != (insideBox ? White : Border)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.Name;
    }
}

TEST(FillToBorder, FillsAHugeAreaWithoutRecursion) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    FillToBorder(image, {1234, 2345}, 0xFF00FF00);
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00);
    EXPECT_EQ(image.pixel(3999, 2999), 0xFF00FF00);
    FillToBorder(image, {-1, 5}, 0xFF0000FF);
    EXPECT_EQ(image.pixel(0, 5), 0xFF00FF00) << "a seed outside the image fills nothing";
}

class WheelWindow : public testing::Test {
protected:
    void SetUp() override { Language().SelectLanguage("English"); }

    void TearDown() override {
        for (const QPointer<TfmWheels>& window : Opened)
            delete window.data();
    }

    TfmWheels* Open(TGraphicsColor color, TWheelKind kind, int n, QWidget* parent = nullptr) {
        TfmWheels* window = OpenColorWheel(color, kind, n, parent,
                                           [this](const QString& text) { Messages << text; });
        Opened.emplace_back(window);
        return window;
    }

    QStringList Messages;
    std::vector<QPointer<TfmWheels>> Opened;
};

TEST_F(WheelWindow, ColoursWithoutHueAreRefusedWithAMessage) {
    const QString refusal =
        "Colour wheel cannot be created for black, white and neutral greys (they do not contain "
        "colour), or if there is no colour picked by the user.";
    const struct {
        const char* Name;
        TGraphicsColor Color;
        bool Opens;
    } cases[] = {
        {"white", RGB(255, 255, 255), false},
        {"black", RGB(0, 0, 0), false},
        {"grey 808080", RGB(128, 128, 128), false},
        {"nothing picked (clNone)", clNone, false},
        {"red", RGB(255, 0, 0), true},
        {"almost grey", RGB(128, 128, 129), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        for (const TWheelKind kind : {TWheelKind::RGB, TWheelKind::RYB}) {
            const TfmWheels* window = Open(c.Color, kind, 18);
            EXPECT_EQ(window != nullptr, c.Opens) << c.Name;
            EXPECT_EQ(CanOpenColorWheel(c.Color), c.Opens) << c.Name;
        }
        EXPECT_EQ(Messages, c.Opens ? QStringList() : QStringList({refusal, refusal})) << c.Name;
    }
}

// The distance along the ray at the angle to the nearest window edge, less a few pixels.
double InsideDistance(const TWheelLayout& l, QSize size, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double dx = std::abs(std::cos(a)), dy = std::abs(std::sin(a));
    double d = 1e9;
    if (dx > 1e-9) d = std::min(d, (std::min(l.Cx, size.width() - 1 - l.Cx) - 4) / dx);
    if (dy > 1e-9) d = std::min(d, (std::min(l.Cy, size.height() - 1 - l.Cy) - 4) / dy);
    return d;
}

TEST_F(WheelWindow, PaintsEachSegmentInItsColourInsideAGreyRimAndHub) {
    constexpr QRgb Grey = 0xFF808080;
    const TGraphicsColor orange = RGB(255, 128, 0);
    // Tall windows cut off the sides of the circle: the segments there are filled all the same.
    for (const QSize size : {QSize(420, 400), QSize(400, 800), QSize(500, 1000)})
        for (const TWheelKind kind : {TWheelKind::RGB, TWheelKind::RYB})
            for (const int n : {6, 18, 36, 54}) {
                const std::string name =
                    std::string(Kinds[int(kind)]) + " with " + std::to_string(n) + " colours, " +
                    std::to_string(size.width()) + "x" + std::to_string(size.height());
                TfmWheels* window = Open(orange, kind, n);
                ASSERT_NE(window, nullptr);
                window->resize(size);
                const QImage image = window->grab().toImage();
                ASSERT_EQ(image.size(), size) << name;
                const TWheelLayout l = WheelLayout(size.width(), size.height());
                const auto at = [&](double degrees, double distance) {
                    return image.pixel(PointAt(l, degrees, distance));
                };

                const std::vector<TGraphicsColor> segments = WheelSegmentColors(window->Wheel());
                for (int i = 0; i < n; ++i) {
                    const double middle = 90 + i * 360.0 / n;
                    const double distance =
                        std::min(0.8 * l.Radius, InsideDistance(l, size, middle));
                    EXPECT_EQ(Hex(at(middle, distance)), Hex(ToQRgb(segments[i])))
                        << name << ", segment " << i + 1;
                }
                EXPECT_EQ(Hex(at(0, 0)), Hex(Grey)) << name << ": hub";
                if (size.width() < 2 * l.Radius) {
                    window->close();
                    continue; // no rim, no marks beside the circle
                }
                EXPECT_EQ(Hex(at(45, l.Radius)), Hex(Grey)) << name << ": rim";
                const QRgb background = window->palette().color(QPalette::Button).rgb();
                EXPECT_EQ(Hex(at(45, l.Radius + 10)), Hex(background)) << name << ": outside";
                EXPECT_EQ(Hex(image.pixel(2, 2)), Hex(background)) << name << ": corner";
                for (const double mark : {90.0, 270.0, 210.0, 330.0})
                    EXPECT_TRUE(BlackNear(image, PointAt(l, mark, l.Radius + 12)))
                        << name << ": mark " << mark;
                window->close();
            }
}

TEST_F(WheelWindow, TitleNamesTheKindInTheCurrentLanguage) {
    const struct {
        const char* Language;
        TWheelKind Kind;
        const char* Title;
    } cases[] = {
        {"English", TWheelKind::RGB, "RGB Colour Wheel"},
        {"English", TWheelKind::RYB, "RYB Colour Wheel"},
        {"Bulgarian", TWheelKind::RYB, "Цветен кръг RYB"},
    };
    for (const auto& c : cases) {
        Language().SelectLanguage(c.Language);
        const TfmWheels* window = Open(RGB(0, 0, 255), c.Kind, 6);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.Title)) << c.Language;
    }
}

TEST_F(WheelWindow, DescribesItsColoursFromTheTopAndClosesWithEsc) {
    const QPointer<TfmWheels> window = Open(RGB(255, 0, 0), TWheelKind::RGB, 6);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->accessibleDescription(),
              "#FF0000, #FFFF00, #00FF00, #00FFFF, #0000FF, #FF00FF");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    QTest::keyClick(window.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(WheelWindow, SeveralOpenAtOnceAboveTheMainWindowAndEachFreesItselfOnClose) {
    QWidget mainWindow;
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    const QPointer<TfmWheels> first = Open(RGB(255, 0, 0), TWheelKind::RGB, 6, &mainWindow);
    const QPointer<TfmWheels> second = Open(RGB(0, 255, 0), TWheelKind::RYB, 54, &mainWindow);
    ASSERT_TRUE(first && second);
    for (TfmWheels* window : {first.data(), second.data()}) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->parent(), nullptr) << "owned by no window";
        EXPECT_EQ(window->windowHandle()->transientParent(), mainWindow.windowHandle());
    }
    EXPECT_EQ(first->Wheel().NumberOfColors, 6);
    EXPECT_EQ(second->Wheel().Kind, TWheelKind::RYB);

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
}

} // namespace
