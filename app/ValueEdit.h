// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

class TTypingLimit;

/**
 * The colour value box. Its selection outlives the focus, so that "Copy Value" copies the part
 * the user selected although the click or the Tab key that reaches the button takes the focus.
 * Typing stops at MaxTypedLength characters, or at the length of a longer text that ShowText
 * set, which shows whole (QLineEdit's own limit would cut it).
 */
class TValueEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int MaxTypedLength = 30;

    explicit TValueEdit(QWidget* parent = nullptr);

    /** Shows the program's text whole, however long; typing cannot make it longer. */
    void ShowText(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    TTypingLimit* Limit;
};
