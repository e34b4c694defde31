// SPDX-License-Identifier: MIT
// The main window's controls, laid out as designed at the screen's resolution and grown until
// their texts fit: the design was drawn for a narrower font than Linux desktops have, and for
// English.
#pragma once

#include "ColorText.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

namespace Ui {
class TfmColorPicker;
}
class QFontMetrics;
class QWidget;

class TMainLayout {
public:
    explicit TMainLayout(Ui::TfmColorPicker& controls) : ui(controls) {}

    /** Scales the client area's design to the screen and keeps it as the base for fitting. */
    void ScaleDesign();
    /**
     * Grows the controls, and the window with them, until every text fits its control: the
     * hotkey hint, every value text of the chosen notation and its caption and, where the
     * pointer cannot be followed, each of the status texts wrapped in the pointer's lines' room.
     */
    void FitTexts(const QString& hotkeyHint, const TValueFormat& format,
                  const QStringList& statusTexts);
    /** The room of the pointer's two lines under the swatch, down to the list of notations. */
    QRect PickStatusRoom() const;
    /**
     * The client area's height folded (down to the splitter) or unfolded (the editor too);
     * folded, the controls below the splitter are hidden.
     */
    void SetHeight(bool collapsed);

private:
    /** The column's width under the swatch that the status texts need; 0 for none. */
    int StatusWidth(const QStringList& texts) const;
    void KeepHistoryBesideMagnifier();
    /** The widest text the colour value box and the colour label may have to show. */
    static int WidestValueText(const QFontMetrics& metrics, const TValueFormat& format);

    Ui::TfmColorPicker& ui;
    std::vector<std::pair<QWidget*, QRect>> DesignGeometry; // scaled, before fitting the texts
    int DesignClientPixels = 0;
};
