// SPDX-License-Identifier: MIT
#include "Process.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The scaling suite again, on an offscreen screen of 144 DPI.
TEST(DesignScaleAt144Dpi, LengthsSizesFontsAndWidgetTrees) {
    const TProcessResult run = RunOnOffscreenScreen(
        QCoreApplication::applicationFilePath().toStdString(), 144, "DesignScale.*");
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("[  PASSED  ] 2 tests"), std::string::npos) << run.Out;
}

} // namespace
