// SPDX-License-Identifier: MIT
#include "ValueEdit.h"

#include <QValidator>

namespace {

// QLineEdit's own limit would cut what the program sets as well. Only a change that makes the
// text longer is refused beyond the limit, so a longer text set by the program can still be
// shortened by the keys.
class TTypingLimit : public QValidator {
public:
    explicit TTypingLimit(QLineEdit* edit) : QValidator(edit), Edit(edit) {}

    State validate(QString& input, int&) const override {
        return input.size() > TValueEdit::MaxTypedLength && input.size() > Edit->text().size()
                   ? Invalid
                   : Acceptable;
    }

private:
    const QLineEdit* Edit;
};

} // namespace

TValueEdit::TValueEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TTypingLimit(this));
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
