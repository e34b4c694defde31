// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QRadioButton;

/**
 * For an application-wide event filter: Tab and Shift+Tab treat a group of radio buttons as one
 * stop. Coming in, the focus lands on the checked button, so that Space cannot switch the
 * group's choice unseen; from a button of the group, it goes on past the group. The arrow keys
 * still move within it.
 */
class TGroupFocus {
public:
    /** Sees every event of the application before its target does. */
    void See(QObject* watched, const QEvent* event);

private:
    void Move(QWidget* to, Qt::FocusReason reason);

    QPointer<QWidget> LastLeft; // the widget that last lost the focus
    bool ByTab = false;         // the last key pressed was Tab or Shift+Tab
    bool Moving = false;        // while this moves the focus itself
};
