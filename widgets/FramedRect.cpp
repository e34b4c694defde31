// SPDX-License-Identifier: MIT
#include "FramedRect.h"

#include <QPainter>

// Filled rather than stroked, so that rectangles one or two pixels wide come out solid.
void DrawFramedRect(QPainter& painter, const QRect& r, const QColor& fill) {
    painter.fillRect(r, Qt::black);
    if (const QRect inside = r.adjusted(1, 1, -1, -1); inside.isValid())
        painter.fillRect(inside, fill);
}

void DrawOutline(QPainter& painter, const QRect& r, const QColor& color) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}
