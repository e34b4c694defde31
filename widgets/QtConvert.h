// SPDX-License-Identifier: MIT
// The colour model's plain types and the geometry as Qt's.
#pragma once

#include "ColorModel.h"
#include "ColorText.h"
#include "Geometry.h"

#include <QColor>
#include <QRect>
#include <QString>

inline QColor ToQColor(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return QColor(rgb.R, rgb.G, rgb.B);
}

inline TGraphicsColor ToGraphicsColor(const QColor& c) {
    return JoinColor({std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())});
}

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, RectWidth(r), RectHeight(r));
}

inline TRect ToTRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

inline QString ValueText(const TValueFormat& format, TGraphicsColor c) {
    return QString::fromStdString(format.Text(c));
}
