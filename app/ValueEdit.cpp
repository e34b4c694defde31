// SPDX-License-Identifier: MIT
#include "ValueEdit.h"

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
