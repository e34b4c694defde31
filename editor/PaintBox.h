// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

#include <QPainter>
#include <QWidget>
#include <functional>

/** A plain surface whose painting its owner supplies. */
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!OnPaint) return;
        QPainter painter(this);
        OnPaint(painter);
    }
};

inline QColor ToQColor(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return QColor(rgb.R, rgb.G, rgb.B);
}

/** Fills r with a one-pixel black outline on its outermost rows and columns. */
inline void DrawFramedRect(QPainter& painter, const QRect& r, const QColor& fill) {
    // Filled rather than stroked, so that rectangles one or two pixels wide come out solid black.
    painter.fillRect(r, Qt::black);
    if (const QRect inside = r.adjusted(1, 1, -1, -1); inside.isValid())
        painter.fillRect(inside, fill);
}
