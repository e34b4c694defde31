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

/** A "#" line of a GIMP palette: its text after the "#", and the entry it stands before. */
struct TPaletteNote {
    std::size_t Before = 0;
    std::string Text;
    friend bool operator==(const TPaletteNote&, const TPaletteNote&) = default;
};

/** What a GIMP palette holds besides its colours, kept when it is converted. */
struct TPaletteHeader {
    std::optional<std::string> Name;
    std::optional<std::string> Columns;
    std::vector<TPaletteNote> Notes;
    friend bool operator==(const TPaletteHeader&, const TPaletteHeader&) = default;
};

/** The header for colours that come without one: for a GIMP palette the name (if not empty),
 * 0 columns and the lone "#" line that GIMP writes; nothing for the other formats. */
TPaletteHeader DefaultPaletteHeader(TPaletteFormat format, std::string_view name);

/** What a palette file gave: its entries in file order, or the reason it is not one. */
struct TPaletteRead {
    TPaletteFormat Format = TPaletteFormat::pfColorList;
    std::vector<TColorListEntry> Entries;
    /** A GIMP palette's name, columns and comments; empty for the other formats. */
    TPaletteHeader Header;
    /** Empty when the whole file was read; the entries are then complete. */
    std::string Fault;
};

/** The format named by a file name's extension (any letter case), if it names one. */
std::optional<TPaletteFormat> PaletteFormatOfFileName(std::string_view fileName);
bool IsReadablePaletteFormat(TPaletteFormat format);

/** The format whose signature the bytes begin with: a GIMP palette or a swatch exchange file. */
std::optional<TPaletteFormat> SignatureFormat(std::string_view bytes);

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

/** The GIMP palette of the colours under the header, lines ending in LF. */
std::string GimpPaletteText(const TNamedColors& colors, const TPaletteHeader& header);
/** The swatch exchange file: one RGB process colour per entry, under its name. */
std::string SwatchExchangeBytes(const TNamedColors& colors);
/** A :root rule with one custom property per distinct colour and name, named after the name;
 * the header's name and comments as CSS comments. */
std::string CssCustomPropertiesText(const TNamedColors& colors, const TPaletteHeader& header);
/** The CSS name of a colour: its comment made an identifier, or color-rrggbb without one. */
std::string CssPropertyName(TGraphicsColor color, std::string_view comment);

/** The file of the colours in the format; the value text only matters for the HTML page, the
 * header for a GIMP palette and CSS. */
std::string PaletteFileBytes(TPaletteFormat format, const TNamedColors& colors,
                             const TPaletteHeader& header, const TValueText& valueText);
