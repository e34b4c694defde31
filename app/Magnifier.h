// SPDX-License-Identifier: MIT
// The pointer's surroundings as the main window shows them: the swatch of the sample area's
// colour and the magnifier's enlarged pixels, read in one go whenever the pointer moved.
#pragma once

#include "ColorModel.h"
#include "ScreenView.h"

class QPainter;
class QString;
class QWidget;
class TActionChoice;

class TMagnifier {
public:
    /** Paints the swatch and the magnifier for the checked sample area and zoom. */
    TMagnifier(TColorSampler& sampler, QWidget& swatch, QWidget& zoom, const TActionChoice& area,
               const TActionChoice& zoomFactor)
        : Sampler(sampler), Swatch(swatch), Zoom(zoom), Area(area), ZoomFactor(zoomFactor) {}

    /** Reads the screen around the pointer if it moved since the last read; true then. */
    bool FollowPointer();
    TPoint LastPos() const { return LastPos_; }
    /** The sample area's colour as the last read gave it. */
    TGraphicsColor CurrentColor() const { return CurrentColor_; }
    /** The colour at LastPos over the checked sample area; 0 without reading when none is. */
    TGraphicsColor SampleColor();

    /** Shows a colour that came from elsewhere in the swatch, until the next read. */
    void ShowColor(TGraphicsColor color);
    void PaintSwatch(QPainter& painter);
    /** The enlarged pixels with the crosshair; the hidden text where no pointer can be seen. */
    void PaintZoom(QPainter& painter, const QString& pointerHiddenText);

private:
    /** One read for the swatch and the magnifier; only what changed is painted again. */
    void ReadScreenView();
    TMagnifierGeometry MagnifierGeometry() const;

    TColorSampler& Sampler;
    QWidget& Swatch;
    QWidget& Zoom;
    const TActionChoice& Area;
    const TActionChoice& ZoomFactor;
    TPoint LastPos_;
    TScreenView ScreenView;
    TGraphicsColor CurrentColor_ = 0;
};
