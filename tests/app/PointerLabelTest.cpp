// SPDX-License-Identifier: MIT
#include "PointerLabel.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The pixels shown, whatever format the grab comes in: an opaque label's has no alpha channel.
QImage Painted(QLabel& label) {
    label.show();
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The label lays each text out once, yet shows it exactly as a plain label of its size would, in
// any script.
TEST(PointerLabel, ShowsItsTextAsALabelDoes) {
    const struct {
        const char* Name;
        QString Text;
        Qt::LayoutDirection Direction;
    } cases[] = {
        {"position", QStringLiteral("[1279, -1023]"), Qt::LeftToRight},
        {"colour", QStringLiteral("hsl(210, 100%, 56%)"), Qt::LeftToRight},
        {"right to left", QStringLiteral("[12, 34]"), Qt::RightToLeft},
        {"Arabic",
         QString::fromUtf8(
             "\xd9\x8a\xd8\xae\xd9\x81\xd9\x8a \xd9\x88\xd9\x8a\xd9\x84\xd8\xa7\xd9\x86\xd8\xaf"),
         Qt::RightToLeft},
        {"empty", QString(), Qt::LeftToRight},
        {"thai",
         QString::fromUtf8("\xe0\xb8\xaa\xe0\xb8\xb5\xe0\xb8\x97\xe0\xb8\xb5\xe0\xb9\x88\xe0\xb9"
                           "\x80\xe0\xb8\xa5\xe0\xb8\xb7\xe0\xb8\xad\xe0\xb8\x81"),
         Qt::LeftToRight},
        {"russian",
         QString::fromUtf8(
             "\xd0\x9a\xd0\xbe\xd0\xbf\xd0\xb8\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb0\xd1\x82\xd1\x8c"),
         Qt::LeftToRight},
        {"japanese", QString::fromUtf8("\xe8\x89\xb2\xe3\x81\xae\xe5\x80\xa4"), Qt::LeftToRight},
        {"degrees", QString::fromUtf8("210\xc2\xb0 88% 100%"), Qt::LeftToRight},
        {"arabic digits",
         QString::fromUtf8("0\xd9\xab"
                           "12"),
         Qt::RightToLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget parent;
        parent.setLayoutDirection(c.Direction);
        TPointerLabel pointer(&parent);
        pointer.ShowText(QStringLiteral("something else first"));
        pointer.ShowText(c.Text);
        QLabel plain(c.Text, &parent);
        plain.resize(pointer.size());
        if (!c.Text.isEmpty()) {
            EXPECT_EQ(pointer.width(), plain.sizeHint().width());
        }
        EXPECT_EQ(Painted(pointer), Painted(plain));
    }
}

// Lines put together from glyphs and pairs met in earlier lines stand as a layout of the whole
// line would place them: kerned pairs, pairs that a font joins into one glyph, and a new font
// alike, the one of Chinese, Japanese and Korean desktops among them.
TEST(PointerLabel, OneLabelShowsLineAfterLineAsALabelDoes) {
    QWidget parent;
    TPointerLabel pointer(&parent);
    QLabel plain(&parent);
    const auto expectSame = [&](const QString& text) {
        pointer.ShowText(text);
        plain.setText(text);
        plain.resize(pointer.size());
        EXPECT_EQ(pointer.width(), plain.sizeHint().width()) << text.toStdString();
        EXPECT_EQ(Painted(pointer), Painted(plain)) << text.toStdString();
    };
    const char* const lines[] = {
        "[1279, -1023]",
        "[7, 11]",
        "#1E90FF",
        "AVATAR WAVE Tokyo",
        "floralwhite office",
        "ffi ffl fj",
        "1/4 \xc2\xbd",
        "oklch(0.72 0.1 52deg)",
        "[10, 1]",
    };
    for (const QFont& font :
         {QFont(QStringLiteral("DejaVu Sans"), 8), QFont(QStringLiteral("DejaVu Serif"), 13),
          QFont(QStringLiteral("Noto Sans CJK JP"), 9)}) {
        pointer.setFont(font);
        plain.setFont(font);
        // Laid out when first met, from the table when met again.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            for (const char* line : lines)
                expectSame(QString::fromUtf8(line));
            for (int x = 0; x < 1300; x += 97)
                expectSame(QStringLiteral("[%1, %2]").arg(x).arg(1023 - x));
        }
    }
}

TEST(PointerLabel, ItsDesignCaptionShowsBeforeAnyNewText) {
    QWidget parent;
    TPointerLabel pointer(&parent);
    pointer.setText(QStringLiteral("Position"));
    pointer.adjustSize();
    QLabel plain(QStringLiteral("Position"), &parent);
    plain.resize(pointer.size());
    EXPECT_EQ(Painted(pointer), Painted(plain));
}

} // namespace
