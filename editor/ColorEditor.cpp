// SPDX-License-Identifier: MIT
#include "ColorEditor.h"

#include "Accessible.h"
#include "FramedRect.h"
#include "GUILang.h"
#include "PaintBox.h"
#include "QtConvert.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>

TColorEditor::TColorEditor(const TColorEditorControls& controls, TGraphicsColor& pickedColor)
    : ModeButtons{controls.rbMixRGB, controls.rbMixHSV, controls.rbMixHSL},
      Sliders{controls.sbRValue, controls.sbGValue, controls.sbBValue}, Labels{controls.lbRValue,
                                                                               controls.lbGValue,
                                                                               controls.lbBValue},
      rbContrast(controls.rbContrast), rbSimilar(controls.rbSimilar),
      pbPickedColor(controls.pbPickedColor), pbHarmonicColors(controls.pbHarmonicColors),
      pbGradient(controls.pbGradient), PickedColor(pickedColor) {
    // Groups of their own: an auto-exclusive radio button excludes every radio button below its
    // parent, so Contrasting and Similar would take in the modes inside their box, and the
    // arrow keys would wander from one choice into the other.
    ModeGroup = MakeRadioGroup({controls.rbMixRGB, controls.rbMixHSV, controls.rbMixHSL});
    MakeRadioGroup({rbContrast, rbSimilar});
    ClearMixingMode();
    ConnectHandlers();
}

TColorEditor::~TColorEditor() {
    for (TPaintBox* box : {pbPickedColor, pbHarmonicColors, pbGradient})
        box->OnPaint = nullptr;
}

QButtonGroup* TColorEditor::MakeRadioGroup(std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : buttons)
        group->addButton(button);
    return group;
}

// The first choice of a mode, by the settings at start, has to be a change, so that the
// sliders and the picked colour follow it.
void TColorEditor::ClearMixingMode() {
    // The checked button of an exclusive group cannot be unchecked otherwise.
    ModeGroup->setExclusive(false);
    for (QRadioButton* button : ModeButtons)
        button->setChecked(false);
    ModeGroup->setExclusive(true);
}

void TColorEditor::ConnectHandlers() {
    for (QRadioButton* button : ModeButtons)
        connect(button, &QRadioButton::toggled, this, &TColorEditor::rgMixingModeClick);
    // valueChanged also comes when a lowered maximum pulls the position down, and not for an
    // assignment of the position the slider already has.
    for (QScrollBar* slider : Sliders)
        connect(slider, &QScrollBar::valueChanged, this, &TColorEditor::MixingSliderChange);
    for (QRadioButton* button : {rbContrast, rbSimilar})
        connect(button, &QRadioButton::toggled, this, &TColorEditor::HarmonicColorTypeClick);
    pbPickedColor->OnPaint = [this](QPainter& painter) { pbPickedColorPaint(painter); };
    pbHarmonicColors->OnPaint = [this](QPainter& painter) { pbHarmonicColorsPaint(painter); };
    pbGradient->OnPaint = [this](QPainter& painter) { pbGradientPaint(painter); };
}

void TColorEditor::PickedColorChanged() {
    pbPickedColor->update();
    ShiftGradient();
    UpdateMixerSliders();
    pbHarmonicColors->update();
    DescribeColors();
    if (OnColorsChanged) OnColorsChanged();
}

void TColorEditor::Retranslate() {
    NameSliders();
    DescribeColors();
}

void TColorEditor::NameSliders() {
    const auto mode = TMixingMode(MixingMode());
    const auto names = MixerChannelNames(mode == mmNone ? mmRGB : mode);
    for (std::size_t i = 0; i < Sliders.size(); ++i)
        SetAccessibleName(*Sliders[i], Language().Translate(QString::fromLatin1(names[i])));
}

void TColorEditor::DescribeColors() {
    if (!ColorText) return;
    SetAccessibleDescription(*pbPickedColor, ColorText(PickedColor));
    QStringList harmonies;
    for (const TGraphicsColor color : ShownHarmonies())
        harmonies << ColorText(color);
    SetAccessibleDescription(*pbHarmonicColors, harmonies.join(QStringLiteral(", ")));
    SetAccessibleDescription(*pbGradient,
                             Language()
                                 .Translate(QStringLiteral("From %1 to %2"))
                                 .arg(ColorText(GradientEnds.Start), ColorText(GradientEnds.End)));
}

int TColorEditor::MixingMode() const {
    const auto checked = std::find_if(ModeButtons.begin(), ModeButtons.end(),
                                      [](const QRadioButton* b) { return b->isChecked(); });
    return checked == ModeButtons.end() ? mmNone : int(checked - ModeButtons.begin());
}

void TColorEditor::SetMixingMode(int index) {
    ModeButtons[index >= mmRGB && index <= mmHSL ? index : mmRGB]->setChecked(true);
}

// Each switch toggles two buttons; only the newly checked one counts.
void TColorEditor::rgMixingModeClick(bool checked) {
    if (!checked) return;
    NameSliders();
    UpdateMixerSliders();
}

void TColorEditor::UpdateMixerSliders() {
    const auto mode = TMixingMode(MixingMode());
    if (mode == mmNone) return;
    // Taken before any slider moves: each move rewrites the picked colour.
    const TMixerValues positions = MixerPositionsOf(mode, PickedColor);
    const TMixerValues maxima = MixerMaxima(mode);
    const TMixerValues before = SliderPositions();
    for (std::size_t i = 0; i < Sliders.size(); ++i)
        Sliders[i]->setMaximum(maxima[i]);
    for (std::size_t i = 0; i < Sliders.size(); ++i)
        Sliders[i]->setValue(positions[i]);
    // A move rewrote the captions; without one they may still name another mode's channels.
    if (SliderPositions() == before) UpdateMixerLabels(MixerLetters(mode));
}

TMixerValues TColorEditor::SliderPositions() const {
    return {Sliders[0]->value(), Sliders[1]->value(), Sliders[2]->value()};
}

void TColorEditor::MixingSliderChange() {
    if (const auto mode = TMixingMode(MixingMode()); mode != mmNone) {
        UpdateMixerLabels(MixerLetters(mode));
        PickedColor = MixedColor(mode, SliderPositions());
    }
    pbPickedColor->update();
    pbHarmonicColors->update();
    DescribeColors();
    if (OnColorsChanged) OnColorsChanged();
}

void TColorEditor::UpdateMixerLabels(const char* letters) {
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        QLabel* label = Labels[i];
        label->setText(
            QStringLiteral("%1: %2").arg(QLatin1Char(letters[i])).arg(Sliders[i]->value()));
        // Wide enough for "H: 360" in whatever font stands in for the designed one.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
}

void TColorEditor::HarmonicColorTypeClick() {
    pbHarmonicColors->update();
    DescribeColors();
}

void TColorEditor::SetVision(TVision vision) {
    Vision = vision;
    pbHarmonicColors->update();
}

void TColorEditor::ShiftGradient() {
    GradientEnds = ::ShiftGradient(GradientEnds, PickedColor);
    pbGradient->update();
}

THarmonyColors TColorEditor::ShownHarmonies() const {
    if (rbSimilar->isChecked()) return SimilarColors(PickedColor);
    if (rbContrast->isChecked()) return ContrastingColors(PickedColor);
    return {}; // six times black
}

void TColorEditor::pbPickedColorPaint(QPainter& painter) {
    DrawFramedRect(painter, pbPickedColor->rect(), ToQColor(PickedColor));
}

void TColorEditor::pbHarmonicColorsPaint(QPainter& painter) {
    const THarmonyColors colors = ShownHarmonies();
    const auto spans = HarmonySwatchSpans(pbHarmonicColors->width());
    const int height = pbHarmonicColors->height();
    // Left to right: where neighbours overlap, the later swatch covers the earlier one.
    for (std::size_t i = 0; i < colors.size(); ++i)
        DrawFramedRect(painter, QRect(spans[i].Left, 0, spans[i].Right - spans[i].Left, height),
                       ToQColor(SeenWith(Vision, colors[i])));
}

void TColorEditor::pbGradientPaint(QPainter& painter) {
    const QRect frame = pbGradient->rect();
    painter.fillRect(frame, Qt::black);
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    for (int i = 0; i < inside.width(); ++i)
        painter.fillRect(inside.left() + i, inside.top(), 1, inside.height(),
                         ToQColor(GradientColumnColor(GradientEnds, i, inside.width())));
}
