// SPDX-License-Identifier: MIT
// The secondary windows and dialogs scale their design from 96 DPI to the screen's resolution.
#include "GUIAbout.h"
#include "GUIComment.h"
#include "GUIFontSample.h"
#include "GUIHotkey.h"
#include "GUILang.h"
#include "GUISelectLanguage.h"
#include "GUIWheels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The resolution the suite runs at: a run of its own on another screen says which.
int TestDpi() {
    const QByteArray dpi = qgetenv("HUESPOTTER_TEST_DPI");
    return dpi.isEmpty() ? 96 : dpi.toInt();
}

int Scaled(int designPixels, int dpi) {
    return int(std::lround(designPixels * dpi / 96.0));
}

TEST(SecondaryWindowsAtTheScreensResolution, EachScalesItsDesignAndFontFrom96Dpi) {
    const int dpi = TestDpi();
    ASSERT_EQ(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()), dpi);
    Language().SelectLanguage("English");
    const std::vector<TSampleColor> history{{0x1E90FF, "#1E90FF", {}}, {0xFFFFFF, "#FFFFFF", {}}};
    const struct {
        const char* Name;
        QSize Design;
        std::function<std::unique_ptr<QWidget>()> Make;
    } windows[] = {
        {"About", {221, 134}, [] { return std::make_unique<TfmAbout>(AboutText("1.0"), nullptr); }},
        {"hotkey", {194, 142}, [] { return std::make_unique<TfmHotKey>(0x8058, nullptr); }},
        {"language",
         {331, 70},
         [] {
             return std::make_unique<TfmSelectLanguage>(Language().ReadSections(), "English",
                                                        nullptr);
         }},
        {"text sample", {360, 256}, [&] { return std::make_unique<TfmFontSample>(history); }},
        {"colour wheel",
         {370, 370},
         [] { return std::make_unique<TfmWheels>(0x1E90FF, TWheelKind::RGB, 18); }},
        // Sized by its layout, from the style's metrics and its font.
        {"comment",
         {0, 0},
         [] { return std::make_unique<TfmComment>("Comment Colour", "logo", nullptr); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Name);
        const std::unique_ptr<QWidget> window = w.Make();
        window->show();
        EXPECT_GE(window->width(), Scaled(w.Design.width(), dpi));
        EXPECT_GE(window->height(), Scaled(w.Design.height(), dpi));
        EXPECT_EQ(window->font().pixelSize(), Scaled(11, dpi));
    }
}

} // namespace
