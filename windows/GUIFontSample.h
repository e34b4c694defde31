// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"
#include "VisionDeficiency.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class TfmFontSample;
}
class QComboBox;

/** A history entry as the text sample lists it: the value text is in the caller's notation. */
struct TSampleColor {
    TGraphicsColor Color = 0;
    QString ValueText;
    QString Comment;
};

/** A colour box entry's name: a space and the value text, then a space and the comment if any. */
QString SampleColorName(const TSampleColor& entry);

/** The size box's text as a point size: a whole number from 1 to 1000, otherwise 12. */
int SampleFontSize(const QString& text);

/** A non-modal preview of text in one history colour on another, in a chosen font. */
class TfmFontSample : public QWidget {
    Q_OBJECT
public:
    /** Lists the history's colours in both boxes, its first as text on its second. */
    explicit TfmFontSample(const std::vector<TSampleColor>& history, TVision vision = {});
    ~TfmFontSample() override;

    /** Draws the swatches and the sample as a viewer with the vision sees them; the contrast
     *  figures stay those of the colours themselves. */
    void SetVision(TVision vision);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFontList();
    void FillColorBox(QComboBox* box, const std::vector<TSampleColor>& history);
    void ShowSwatches();
    void InputChange();
    /** The contrast ratio of the chosen text and background colours, with its verdicts. */
    void ShowContrast(TGraphicsColor text, TGraphicsColor background);

    std::unique_ptr<Ui::TfmFontSample> ui;
    TVision Vision;
};

/** Opens a text sample of the history snapshot, centred and kept above the owner; returns it. */
TfmFontSample* OpenFontSample(const std::vector<TSampleColor>& history, QWidget* owner,
                              TVision vision = {});
