// SPDX-License-Identifier: MIT
// The program's icon, as the application object hands it to its windows and the About box.
#include "GUIAbout.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(ApplicationIcon, EveryWindowHasItDrawnForEachSizeItIsShownAt) {
    const QWidget window;
    const QIcon icon = window.windowIcon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size << " pixels";

    // A rounded tile: clear at the corner, opaque inside.
    const QImage image = icon.pixmap(32).toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
}

TEST(ApplicationIcon, TheAboutBoxShowsIt) {
    const TfmAbout about(AboutText(ProgramVersionText()), nullptr);
    const QLabel* logo = about.findChild<QLabel*>(QStringLiteral("imLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pixmap().toImage(), QApplication::windowIcon().pixmap(32).toImage());
}

} // namespace
