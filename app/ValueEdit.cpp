// SPDX-License-Identifier: MIT
#include "ValueEdit.h"

#include <QValidator>
#include <algorithm>

// Refuses a change that makes the text longer than the limit, or than a longer text the program
// set, which the keys can still shorten. The line edit checks its text once changed.
class TTypingLimit : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        if (input.size() > std::max<qsizetype>(TValueEdit::MaxTypedLength, Room)) return Invalid;
        Room = input.size();
        return Acceptable;
    }

    mutable qsizetype Room = 0; // the length of the text last accepted
};

TValueEdit::TValueEdit(QWidget* parent) : QLineEdit(parent), Limit(new TTypingLimit(this)) {
    setValidator(Limit);
}

void TValueEdit::ShowText(const QString& text) {
    Limit->Room = text.size();
    setText(text);
}

void TValueEdit::focusOutEvent(QFocusEvent* e) {
    const int start = selectionStart(), length = selectionLength(), cursor = cursorPosition();
    QLineEdit::focusOutEvent(e); // drops the selection
    if (start < 0) return;
    // A selection made towards the front keeps its cursor at the front.
    if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}
