// SPDX-License-Identifier: MIT
#pragma once

class QColor;
class QPainter;
class QRect;

/** Fills r with a one-pixel black outline on its outermost rows and columns. */
void DrawFramedRect(QPainter& painter, const QRect& r, const QColor& fill);

/** The border pixels of r in the colour, as a one-pixel pen draws its outline. */
void DrawOutline(QPainter& painter, const QRect& r, const QColor& color);
