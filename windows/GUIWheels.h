// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"
#include "SecondaryWindow.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QFont;
class QFontMetrics;

enum class TWheelKind : std::uint8_t { RGB = 0, RYB = 1 };

/** What a wheel window shows, fixed when it opens. */
struct TWheel {
    TGraphicsColor Color = 0;
    TWheelKind Kind = TWheelKind::RGB;
    /** 6, 18, 36 or 54: WheelNumberOfColors makes any other number one of these. */
    int NumberOfColors = 18;
};

/** The painter's (RYB) hue of an RGB hue; both in degrees 0..360. */
double RGBHueToRYB(double h);
/** The RGB hue of an RYB hue; the inverse of RGBHueToRYB. */
double RYBHueToRGB(double x);

/** False for black, white, greys and clNone: they have no hue to walk around. */
bool CanOpenColorWheel(TGraphicsColor color);

/** The checked number of colours when it is 6, 18, 36 or 54, otherwise 18. */
int WheelNumberOfColors(int checked);

/** The colour of each segment, counter-clockwise from the top; the first is the colour itself. */
std::vector<TGraphicsColor> WheelSegmentColors(const TWheel& wheel);

/** Centre, rim radius and hub radius for a client area. */
struct TWheelLayout {
    int Cx = 0, Cy = 0, Radius = 0, HubRadius = 0;
};
/** The radius follows the client height alone. */
TWheelLayout WheelLayout(int clientWidth, int clientHeight);

/** A mark's text in the current language and where it stands. */
struct TWheelLabel {
    QString Text;
    QRect Place;
};
/** "Current Color" above the wheel, "Complement" below it, "Triad" at the lower right mark. */
std::vector<TWheelLabel> WheelLabels(const TWheelLayout& layout, const QFontMetrics& metrics);

/**
 * Paints every pixel 4-connected to the seed that is not of the colour with that colour. An
 * explicit stack of spans, not recursion, so no image size can exhaust the call stack.
 */
void FillToBorder(QImage& image, QPoint seed, QRgb color);

/** The whole wheel with its marks and labels (in the current language) for a client size. */
QImage PaintWheel(const TWheel& wheel, QSize clientSize, const QFont& font,
                  const QColor& background);

/** A non-modal snapshot of a colour wheel. */
class TfmWheels : public QWidget {
    Q_OBJECT
public:
    /** A number of colours other than 6, 18, 36 or 54 opens the wheel with 18. */
    TfmWheels(TGraphicsColor color, TWheelKind kind, int numberOfColors);

    const TWheel& Wheel() const { return Snapshot; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const TWheel Snapshot;
};

/**
 * Opens a wheel of the picked colour above the popup parent and returns it; for a colour
 * without hue it shows the refusal through showMessage instead and returns nullptr.
 */
TfmWheels* OpenColorWheel(TGraphicsColor picked, TWheelKind kind, int numberOfColors,
                          QWidget* popupParent, const TShowMessage& showMessage);
