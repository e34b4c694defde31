// SPDX-License-Identifier: MIT
// Palette files of other programs beside the colour list: GIMP palettes and Adobe Swatch
// Exchange files read and written, CSS custom properties written.
#pragma once

#include "ColorList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TPaletteFormat : std::uint8_t {
    pfColorList, // the colour list text
    pfHtml,      // the HTML page, written only
    pfGimp,      // GIMP palette, .gpl
    pfAse,       // Adobe Swatch Exchange, .ase
    pfCss,       // CSS custom properties, written only
};

/** What a palette file gave: its entries in file order, or the reason it is not one. */
struct TPaletteRead {
    TPaletteFormat Format = TPaletteFormat::pfColorList;
    std::vector<TColorListEntry> Entries;
    /** Empty when the whole file was read; the entries are then complete. */
    std::string Fault;
};

/** The format named by a file name's extension (any letter case), if it names one. */
std::optional<TPaletteFormat> PaletteFormatOfFileName(std::string_view fileName);
bool IsReadablePaletteFormat(TPaletteFormat format);
/** The largest file of the format that is written: what is read back, none for pages only
 * written. */
std::int64_t PaletteFileSizeLimit(TPaletteFormat format);

/**
 * Reads a file in whichever readable format its first bytes show; without a signature, in the
 * fallback format (the one its name suggests), a colour list when that is none readable.
 */
TPaletteRead ReadPalette(std::string_view bytes,
                         TPaletteFormat fallback = TPaletteFormat::pfColorList);
/** The fallback for a file of that name: its extension's format when it is a readable one. */
TPaletteFormat ReadFormatOfFileName(std::string_view fileName);
TPaletteRead ParseGimpPalette(std::string_view text);
TPaletteRead ParseSwatchExchange(std::string_view bytes);

/** The GIMP palette of the colours under the palette name, lines ending in LF. */
std::string GimpPaletteText(const THistoryColors& colors, const TCommentLookup& comment,
                            std::string_view paletteName);
/** The swatch exchange file: one RGB process colour per entry, named by its comment. */
std::string SwatchExchangeBytes(const THistoryColors& colors, const TCommentLookup& comment);
/** A :root rule with one custom property per distinct colour, named after its comment. */
std::string CssCustomPropertiesText(const THistoryColors& colors, const TCommentLookup& comment);
/** The CSS name of a colour: its comment made an identifier, or color-rrggbb without one. */
std::string CssPropertyName(TGraphicsColor color, std::string_view comment);

/** The file of the colours in the format; the value text only matters for the HTML page. */
std::string PaletteFileBytes(TPaletteFormat format, const THistoryColors& colors,
                             const TCommentLookup& comment, const TValueText& valueText,
                             std::string_view paletteName);
