// SPDX-License-Identifier: MIT
#pragma once

class QFont;
class QSize;
class QWidget;

/** The resolution every window and dialog was designed at. */
inline constexpr int DesignDpi = 96;

/** Scales the widget's geometry, and its children's, from the design resolution to its screen's. */
void ScaleFromDesignDpi(QWidget* widget, int designDpi);

/** A design length in pixels at the widget screen's horizontal resolution. */
int ScaledLength(const QWidget* widget, int designPixels, int designDpi);

/** A design size in pixels at the widget screen's resolution. */
QSize ScaledSize(const QWidget* widget, QSize designSize, int designDpi);

/** The designed font, "Tahoma" at a design size in pixels, at the widget screen's resolution. */
QFont DesignFont(const QWidget* widget, int designPixels);
