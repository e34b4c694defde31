// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollBar>

/**
 * A slider of the colour mixer: a scroll bar that shows when it has the keyboard focus, which
 * the styles draw for no scroll bar, so that the user sees which slider the keys move.
 */
class TMixerSlider : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* e) override;
};
