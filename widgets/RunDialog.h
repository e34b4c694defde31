// SPDX-License-Identifier: MIT
// The one seam through which every window shows its modal dialogs: tests answer them there.
#pragma once

#include <QDialog>
#include <functional>

/** Shows a modal dialog and gives its result. */
using TRunDialog = std::function<int(QDialog& dialog)>;

/** The dialog through run, or modal on its own when run is empty. */
inline int RunDialog(const TRunDialog& run, QDialog& dialog) {
    return run ? run(dialog) : dialog.exec();
}
