// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

// Gives controls the names, descriptions and values that assistive tools read. SetComboBoxName
// sends its widgets through SetAccessibleName, so they share its check for an unchanged name.
// TAccessibleSlider reads the slider anew at each query and keeps no copy that could go stale.
void SetAccessibleName(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

void SetAccessibleDescription(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

void SetComboBoxName(QComboBox& box, const QString& name) {
    SetAccessibleName(box, name);
    SetAccessibleName(*box.view(), name);
    // lineEdit() is null unless the box is editable.
    if (QLineEdit* edit = box.lineEdit()) SetAccessibleName(*edit, name);
}

TAccessibleSlider::TAccessibleSlider(QAbstractSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

QAbstractSlider* TAccessibleSlider::Slider() const {
    return static_cast<QAbstractSlider*>(widget());
}

void* TAccessibleSlider::interface_cast(QAccessible::InterfaceType type) {
    // With two base classes, the pointer must be converted to the value interface before it
    // becomes a void*, or the caller would use the wrong base.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TAccessibleSlider::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return QString::number(Slider()->value());
    return QAccessibleWidget::text(t);
}

QVariant TAccessibleSlider::currentValue() const {
    return Slider()->value();
}

void TAccessibleSlider::setCurrentValue(const QVariant& value) {
    // A variant that does not convert gives 0, and the slider clamps the number to its range.
    Slider()->setValue(value.toInt());
}

QVariant TAccessibleSlider::maximumValue() const {
    return Slider()->maximum();
}

QVariant TAccessibleSlider::minimumValue() const {
    return Slider()->minimum();
}

QVariant TAccessibleSlider::minimumStepSize() const {
    return Slider()->singleStep();
}
