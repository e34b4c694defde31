// SPDX-License-Identifier: MIT
#pragma once

#include "RunDialog.h"

#include <QString>

class QWidget;

/**
 * Asks the close question (OK, Cancel) with a do-not-ask-again box; true: OK. The shell's own
 * box where the platform has one, which keeps a ticked box itself; a Qt box otherwise, through
 * the dialog seam run. dontAskAgain is set when the caller has to keep a ticked box.
 */
bool ShowCloseQuestion(QWidget* owner, const QString& text, const TRunDialog& run,
                       bool& dontAskAgain);
