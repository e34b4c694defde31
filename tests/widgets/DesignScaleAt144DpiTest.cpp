// SPDX-License-Identifier: MIT
#include "ChildSuite.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The scaling suite again, on an offscreen screen of 144 DPI.
TEST(DesignScaleAt144Dpi, LengthsSizesFontsAndWidgetTrees) {
    const TProcessResult run = RunOnOffscreenScreen(
        QCoreApplication::applicationFilePath().toStdString(), 144, "DesignScale.*");
    EXPECT_TRUE(ChildSuitePassed(run));
}

} // namespace
