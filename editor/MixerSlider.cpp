// SPDX-License-Identifier: MIT
#include "MixerSlider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

void TMixerSlider::paintEvent(QPaintEvent* e) {
    QScrollBar::paintEvent(e);
    if (!hasFocus()) return;
    // The style's own focus frame; the styles that do so show it only after keyboard use.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
