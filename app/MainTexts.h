// SPDX-License-Identifier: MIT
// The main window's texts in the current language, and Qt's own texts with them.
#pragma once

#include <QTranslator>

namespace Ui {
class TfmColorPicker;
}

/** Puts the current language's captions and hints on the main window's menus and controls. */
void TranslateMainWindow(Ui::TfmColorPicker& ui);

/** Qt's own texts (dialog buttons, file dialogs) in the current language. */
class TQtTranslations {
public:
    /** Replaces those installed by the current language's, where Qt has them. */
    void Load();

private:
    QTranslator QtTexts;
};
