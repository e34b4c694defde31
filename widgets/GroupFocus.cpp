// SPDX-License-Identifier: MIT
#include "GroupFocus.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

namespace {

// Auto-exclusive buttons form their group with their siblings.
QList<QRadioButton*> Group(const QRadioButton* button) {
    QList<QRadioButton*> group =
        button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    group.removeIf([](const QRadioButton* b) { return !b->autoExclusive(); });
    return group;
}

bool TakesTabFocus(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) &&
           widget->isVisibleTo(window) && widget->isEnabled();
}

// The next control along the focus chain that is not in the button's group.
QWidget* PastTheGroup(QRadioButton* button, bool forward) {
    const QList<QRadioButton*> group = Group(button);
    QWidget* next = button;
    do
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    while (next != button && (!TakesTabFocus(next, button->window()) || group.contains(next)));
    return next;
}

} // namespace

void TGroupFocus::See(QObject* watched, const QEvent* event) {
    // Only these events' targets are looked at: the filter also sees objects being destroyed.
    const QEvent::Type type = event->type();
    if (Moving ||
        (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut) ||
        !watched->isWidgetType())
        return;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        ByTab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    if (event->type() == QEvent::FocusOut) LastLeft = static_cast<QWidget*>(watched);
    auto* button = qobject_cast<QRadioButton*>(watched);
    if (event->type() != QEvent::FocusIn || !button || !button->autoExclusive()) return;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;

    const QList<QRadioButton*> group = Group(button);
    // The arrow keys move within the group with the same reasons as Tab.
    if (group.contains(LastLeft.data())) {
        if (!ByTab) return;
        Move(PastTheGroup(button, reason == Qt::TabFocusReason), reason);
        return;
    }
    const auto checked = std::ranges::find_if(group, &QRadioButton::isChecked);
    if (checked != group.end() && *checked != button) Move(*checked, reason);
}

void TGroupFocus::Move(QWidget* to, Qt::FocusReason reason) {
    Moving = true;
    to->setFocus(reason);
    Moving = false;
}
