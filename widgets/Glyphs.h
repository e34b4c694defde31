// SPDX-License-Identifier: MIT
// The small pictures on the main window's buttons.
#pragma once

#include <QIcon>

/** The small left-pointing arrow on the Copy Value button, where the style shows icons. */
QIcon CopyValueGlyph();

/** The fold button's 12 by 12 arrows: the black one pointing up, or pointing down. */
QIcon ExpandGlyph(bool up);
