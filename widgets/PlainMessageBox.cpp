// SPDX-License-Identifier: MIT
#include "PlainMessageBox.h"

TPlainMessageBox::TPlainMessageBox(Icon icon, const QString& text, StandardButtons buttons,
                                   QWidget* parent)
    : QMessageBox(icon, QString(), QString(), buttons, parent) {
    // Before the text, so that it is never laid out as HTML.
    setTextFormat(Qt::PlainText);
    setText(text);
    // A file name or an address in the text can be copied from it.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}
