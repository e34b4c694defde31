// SPDX-License-Identifier: MIT
#include "DesignScale.h"

#include "Geometry.h"

#include <QFont>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

struct Ppi {
    int X, Y;
};

Ppi ScreenPpi(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return {int(std::lround(screen->logicalDotsPerInchX())),
            int(std::lround(screen->logicalDotsPerInchY()))};
}

void ScaleLayoutSpacing(QLayout* layout, Ppi ppi, int design) {
    if (!layout) return;
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(MulDiv(m.left(), ppi.X, design), MulDiv(m.top(), ppi.Y, design),
                               MulDiv(m.right(), ppi.X, design), MulDiv(m.bottom(), ppi.Y, design));
    if (layout->spacing() > 0) layout->setSpacing(MulDiv(layout->spacing(), ppi.X, design));
}

void ScaleTree(QWidget* widget, Ppi ppi, int design) {
    const QRect g = widget->geometry();
    widget->setGeometry(MulDiv(g.left(), ppi.X, design), MulDiv(g.top(), ppi.Y, design),
                        MulDiv(g.width(), ppi.X, design), MulDiv(g.height(), ppi.Y, design));
    ScaleLayoutSpacing(widget->layout(), ppi, design);
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child);
            childWidget && !childWidget->isWindow())
            ScaleTree(childWidget, ppi, design);
}

} // namespace

void ScaleFromDesignDpi(QWidget* widget, int designDpi) {
    const Ppi ppi = ScreenPpi(widget);
    if (ppi.X == designDpi && ppi.Y == designDpi) return;
    ScaleTree(widget, ppi, designDpi);
}

int ScaledLength(const QWidget* widget, int designPixels, int designDpi) {
    return MulDiv(designPixels, ScreenPpi(widget).X, designDpi);
}

QSize ScaledSize(const QWidget* widget, QSize designSize, int designDpi) {
    const Ppi ppi = ScreenPpi(widget);
    return {MulDiv(designSize.width(), ppi.X, designDpi),
            MulDiv(designSize.height(), ppi.Y, designDpi)};
}

QFont DesignFont(const QWidget* widget, int designPixels) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(ScaledLength(widget, designPixels, DesignDpi));
    return font;
}
