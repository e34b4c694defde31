// SPDX-License-Identifier: MIT
// The main window's texts in the current language, and Qt's own texts with them.
#pragma once

#include <QTranslator>

namespace Ui {
class TfmColorPicker;
}

/** Puts the current language's captions and hints on the main window's menus and controls. */
void TranslateMainWindow(Ui::TfmColorPicker& ui);

/** The catalogue's words for Qt's own buttons, where Qt has no translation of its own. */
class TCatalogueButtons : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

/** Qt's own texts (dialog buttons, file dialogs) in the current language. */
class TQtTranslations {
public:
    /**
     * Replaces those installed by the current language's, where Qt has them; its buttons take
     * the catalogue's words where it has none.
     */
    void Load();

private:
    TCatalogueButtons Buttons;
    QTranslator QtTexts;
};
