// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

/** Scales the widget's geometry, and its children's, from the design resolution to its screen's. */
void ScaleFromDesignDpi(QWidget* widget, int designDpi);

/** A design length in pixels at the widget screen's horizontal resolution. */
int ScaledLength(const QWidget* widget, int designPixels, int designDpi);
