// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"
#include "CssColor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/**
 * The program's one text-to-integer rule: optional leading blanks and tabs, an optional sign,
 * then decimal digits, hexadecimal after "$", "x", "X", "0x" or "0X", binary after "%" or octal
 * after "&". Decimal values must fit 32 signed bits; the others may use 32 bits (two's
 * complement). Nothing may follow the digits.
 */
std::optional<std::int32_t> ParseInteger(std::string_view text);

/** A comma list: items split at commas and blanks, blanks around items skipped, "quoted" items. */
std::vector<std::string> SplitCommaList(std::string_view text);

/** Characters 0..32 removed from both ends. */
std::string_view TrimBlanks(std::string_view text);

/**
 * A typed colour value: six hexadecimal digits (with "#" and "0x" prefixes), three numbers, or a
 * CSS colour string or name, with what reading the CSS string had to change.
 */
std::optional<TCssColor> ParseTypedValue(std::string_view text);

/** The colour of ParseTypedValue. */
std::optional<TGraphicsColor> ParseTypedColor(std::string_view text);
