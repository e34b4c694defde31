// SPDX-License-Identifier: MIT
// The drawing helpers and conversions every window uses, on real images.
#include "FramedRect.h"
#include "QtConvert.h"
#include "TestColor.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(QtConvert, ColoursAndRectanglesBothWays) {
    EXPECT_EQ(ToQColor(RGB(30, 144, 255)), QColor(30, 144, 255));
    for (const TGraphicsColor color : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 2, 3)})
        EXPECT_EQ(ToGraphicsColor(ToQColor(color)), color) << std::hex << color;
    // Right and bottom lie outside the rectangle, as QRect's width and height count.
    const TRect r{-5, 3, 10, 20};
    EXPECT_EQ(ToQRect(r), QRect(-5, 3, 15, 17));
    EXPECT_EQ(ToTRect(ToQRect(r)), r);
}

// The colour of every pixel of the image, row after row, as one letter: k black, r red, w white.
std::string Letters(const QImage& image) {
    std::string letters;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            letters += p == qRgb(0, 0, 0) ? 'k' : p == qRgb(255, 0, 0) ? 'r' : 'w';
        }
        letters += '\n';
    }
    return letters;
}

TEST(FramedRect, ABlackBorderAroundTheFillAndSolidBlackWhenThereIsNoInside) {
    const struct {
        const char* Name;
        QSize Size;
        const char* Framed;
        const char* Outlined;
    } cases[] = {
        {"one pixel", {1, 1}, "k\n", "r\n"},
        {"two pixels wide", {2, 3}, "kk\nkk\nkk\n", "rr\nrr\nrr\n"},
        {"three by three", {3, 3}, "kkk\nkrk\nkkk\n", "rrr\nrwr\nrrr\n"},
        {"wider than high", {5, 3}, "kkkkk\nkrrrk\nkkkkk\n", "rrrrr\nrwwwr\nrrrrr\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // One pixel of white around the rectangle shows that nothing is drawn beyond it.
        QImage framed(c.Size + QSize(2, 2), QImage::Format_RGB32);
        framed.fill(Qt::white);
        QImage outlined = framed;
        const QRect r(QPoint(1, 1), c.Size);
        {
            QPainter painter(&framed);
            DrawFramedRect(painter, r, QColor(255, 0, 0));
        }
        {
            QPainter painter(&outlined);
            DrawOutline(painter, r, QColor(255, 0, 0));
        }
        EXPECT_EQ(Letters(framed.copy(r)), c.Framed);
        EXPECT_EQ(Letters(outlined.copy(r)), c.Outlined);
        EXPECT_EQ(Letters(framed).substr(0, std::size_t(c.Size.width() + 2)),
                  std::string(std::size_t(c.Size.width() + 2), 'w'));
    }
}

} // namespace
