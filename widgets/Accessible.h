// SPDX-License-Identifier: MIT
// What screen readers are told of the program's own controls, beyond what Qt tells by itself.
#pragma once

#include <QAccessibleWidget>
#include <QString>

class QAbstractSlider;
class QComboBox;
class QWidget;

/** Sets the name only when it differs: Qt tells screen readers of every assignment. */
void SetAccessibleName(QWidget& widget, const QString& name);
/** Sets the description only when it differs. */
void SetAccessibleDescription(QWidget& widget, const QString& description);

/**
 * Names a drop-down list, its list of choices and its text field: on Linux, Qt reads the list
 * itself by the choice it shows.
 */
void SetComboBoxName(QComboBox& box, const QString& name);

/** A surface that shows a picture (a swatch, the magnifier): read by its name and description. */
class TAccessibleGraphic : public QAccessibleWidget {
public:
    explicit TAccessibleGraphic(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic) {}
};

/** A scroll bar used to choose a value: a slider with its value, as screen readers read one. */
class TAccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TAccessibleSlider(QAbstractSlider* slider);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QAbstractSlider* Slider() const;
};
