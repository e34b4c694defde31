// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

/**
 * The colour value box. Its selection outlives the focus, so that "Copy Value" copies the part
 * the user selected although the click or the Tab key that reaches the button takes the focus.
 * Typing stops at MaxTypedLength characters; a text the program sets, such as the hotkey hint,
 * shows whole.
 */
class TValueEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int MaxTypedLength = 30;

    explicit TValueEdit(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* e) override;
};
