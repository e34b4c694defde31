// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"
#include "Gradient.h"
#include "Harmonies.h"
#include "Mixer.h"
#include "VisionDeficiency.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>

class QButtonGroup;
class QLabel;
class QPainter;
class QRadioButton;
class QScrollBar;
class TPaintBox;

/** The main window's controls of the colour editor, all of them required. */
struct TColorEditorControls {
    QRadioButton* rbMixRGB = nullptr;
    QRadioButton* rbMixHSV = nullptr;
    QRadioButton* rbMixHSL = nullptr;
    QScrollBar* sbRValue = nullptr;
    QScrollBar* sbGValue = nullptr;
    QScrollBar* sbBValue = nullptr;
    QLabel* lbRValue = nullptr;
    QLabel* lbGValue = nullptr;
    QLabel* lbBValue = nullptr;
    QRadioButton* rbContrast = nullptr;
    QRadioButton* rbSimilar = nullptr;
    TPaintBox* pbPickedColor = nullptr;
    TPaintBox* pbHarmonicColors = nullptr;
    TPaintBox* pbGradient = nullptr;
};

/**
 * The colour editor in the lower half of the main window: the slider mixer, the picked-colour
 * swatch, the harmonious colours and the gradient between the last two picks. It reads and
 * writes the window's picked colour and must be destroyed before the controls.
 */
class TColorEditor : public QObject {
public:
    /** Starts with no mixing mode chosen: the sliders follow the colour once one is. */
    TColorEditor(const TColorEditorControls& controls, TGraphicsColor& pickedColor);
    ~TColorEditor() override;

    /** A pick has set the picked colour: repaints the swatch, shifts the gradient, moves the
     *  sliders (which may round the picked colour) and repaints the harmonious colours. */
    void PickedColorChanged();

    /** The mixing mode's item index, as the settings file keeps it; -1 while none is chosen. */
    int MixingMode() const;
    /** Chooses a mode as a click on it would; an index outside 0..2 chooses RGB. */
    void SetMixingMode(int index);

    TGradientEnds Gradient() const { return GradientEnds; }

    /** Names the sliders by their channels, and describes the gradient, in the current language. */
    void Retranslate();
    /** The notation of ColorText changed: the swatches describe their colours in it again. */
    void ColorTextsChanged() { DescribeColors(); }
    /** A colour's value text, in which the swatches describe their colours to screen readers. */
    std::function<QString(TGraphicsColor)> ColorText;
    /** Draws the harmonious colours as a viewer with the vision sees them. */
    void SetVision(TVision vision);
    /** Called whenever the picked colour or the gradient has changed, by a pick or a slider. */
    std::function<void()> OnColorsChanged;

private:
    QButtonGroup* MakeRadioGroup(std::initializer_list<QRadioButton*> buttons);
    void ClearMixingMode();
    void ConnectHandlers();

    void rgMixingModeClick(bool checked);
    void UpdateMixerSliders();
    TMixerValues SliderPositions() const;
    void MixingSliderChange();
    void UpdateMixerLabels(const char* letters);
    void NameSliders();
    void DescribeColors();
    void HarmonicColorTypeClick();
    void ShiftGradient();
    THarmonyColors ShownHarmonies() const;

    void pbPickedColorPaint(QPainter& painter);
    void pbHarmonicColorsPaint(QPainter& painter);
    void pbGradientPaint(QPainter& painter);

    std::array<QRadioButton*, 3> ModeButtons;
    QButtonGroup* ModeGroup = nullptr;
    std::array<QScrollBar*, 3> Sliders;
    std::array<QLabel*, 3> Labels;
    QRadioButton* rbContrast;
    QRadioButton* rbSimilar;
    TPaintBox* pbPickedColor;
    TPaintBox* pbHarmonicColors;
    TPaintBox* pbGradient;

    TGraphicsColor& PickedColor;
    TGradientEnds GradientEnds;
    TVision Vision;
};
