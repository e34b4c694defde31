// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

/**
 * A message box that shows its text as it stands. Left to guess, Qt takes a text with a tag in
 * it (a file name such as "<h1>.txt") for HTML, and would even load an image it names, which
 * blocks the window for good when that is a FIFO.
 */
class TPlainMessageBox : public QMessageBox {
public:
    TPlainMessageBox(Icon icon, const QString& text, StandardButtons buttons, QWidget* parent);
};
