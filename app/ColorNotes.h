// SPDX-License-Identifier: MIT
#pragma once

#include "CssColor.h"
#include "Gradient.h"

#include <QString>
#include <string>

/** "≈ dodgerblue, ΔE 0.80": the named colour nearest to c, in the catalogue's words. */
QString NearestNameText(TGraphicsColor c, const std::string& decimalSeparator);

/** The CIEDE2000 and OKLab differences between the gradient's two ends. */
QString GradientDifferenceText(const TGradientEnds& ends, const std::string& decimalSeparator);

/** What reading a typed CSS colour changed, one sentence each; empty when nothing. */
QString TypedValueNote(const TCssColor& value);
