// SPDX-License-Identifier: MIT
// The scaling of a design from 96 DPI to the resolution of the screen the suite runs on.
#include "DesignScale.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// The resolution the suite runs at: a run of its own on another screen says which.
int TestDpi() {
    const QByteArray dpi = qgetenv("HUESPOTTER_TEST_DPI");
    return dpi.isEmpty() ? 96 : dpi.toInt();
}

// Design pixels as they are at 144 DPI, worked out by hand: 1.5 times, halves away from zero
// (11 to 17, 221 to 332). The suite runs at 96 and at 144 DPI only.
const std::map<int, int> At144Dpi = {{2, 3},     {4, 6},     {6, 9},    {8, 12},  {10, 15},
                                     {11, 17},   {20, 30},   {30, 45},  {40, 60}, {100, 150},
                                     {134, 201}, {200, 300}, {221, 332}};

int Scaled(int designPixels) {
    return TestDpi() == 96 ? designPixels : At144Dpi.at(designPixels);
}

TEST(DesignScale, LengthsSizesAndTheFontFollowTheScreen) {
    QWidget widget;
    ASSERT_EQ(std::lround(widget.screen()->logicalDotsPerInchX()), TestDpi());
    EXPECT_EQ(ScaledLength(&widget, 11, DesignDpi), Scaled(11));
    EXPECT_EQ(ScaledLength(&widget, 20, DesignDpi), Scaled(20));
    EXPECT_EQ(ScaledSize(&widget, {221, 134}, DesignDpi), QSize(Scaled(221), Scaled(134)));
    const QFont font = DesignFont(&widget, 11);
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.pixelSize(), Scaled(11));
}

TEST(DesignScale, AWidgetTreeWithItsLayoutMarginsButNotItsWindows) {
    QWidget top;
    top.setGeometry(0, 0, 200, 100);
    auto* child = new QWidget(&top);
    child->setGeometry(10, 20, 30, 40);
    auto* grandchild = new QWidget(child);
    grandchild->setGeometry(2, 4, 6, 8);
    auto* layout = new QHBoxLayout(child);
    layout->setContentsMargins(10, 6, 4, 2);
    layout->setSpacing(6);
    auto* window = new QWidget(&top, Qt::Window);
    window->setGeometry(50, 60, 70, 80);
    const QRect windowBefore = window->geometry();

    ScaleFromDesignDpi(&top, DesignDpi);
    EXPECT_EQ(top.size(), QSize(Scaled(200), Scaled(100)));
    EXPECT_EQ(child->geometry(), QRect(Scaled(10), Scaled(20), Scaled(30), Scaled(40)));
    EXPECT_EQ(grandchild->geometry(), QRect(Scaled(2), Scaled(4), Scaled(6), Scaled(8)));
    EXPECT_EQ(layout->contentsMargins(), QMargins(Scaled(10), Scaled(6), Scaled(4), Scaled(2)));
    EXPECT_EQ(layout->spacing(), Scaled(6));
    EXPECT_EQ(window->geometry(), windowBefore) << "a window of its own scales itself";
}

} // namespace
