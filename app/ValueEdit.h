// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

/**
 * The colour value box. Its selection outlives the focus, so that "Copy Value" copies the part
 * the user selected although the click or the Tab key that reaches the button takes the focus.
 */
class TValueEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override;
};
