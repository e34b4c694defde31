// SPDX-License-Identifier: MIT
#include "Glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A triangle of rows 1 to 5 (pointing up) or 6 to 10 (pointing down) of a 12 by 12 glyph.
void DrawTriangle(QPainter& painter, bool pointingUp, const QColor& color) {
    for (int row = 0; row < 5; ++row) {
        const int half = pointingUp ? row + 1 : 5 - row;
        painter.fillRect(6 - half, (pointingUp ? 1 : 6) + row, 2 * half, 1, color);
    }
}

} // namespace

// "UP" (black up over grey down) or "DOWN" (grey up over black down), transparent elsewhere.
QIcon ExpandGlyph(bool up) {
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QColor grey(0x80, 0x80, 0x80);
    DrawTriangle(painter, true, up ? Qt::black : grey);
    DrawTriangle(painter, false, up ? grey : Qt::black);
    return QIcon(glyph);
}

// The head's tip in the left column, the shaft to its right.
QIcon CopyValueGlyph() {
    QPixmap glyph(9, 7);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    for (int i = 0; i < 4; ++i)
        painter.drawLine(i, 3 - i, i, 3 + i);
    painter.fillRect(4, 2, 5, 3, Qt::black);
    return QIcon(glyph);
}
