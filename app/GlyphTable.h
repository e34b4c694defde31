// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <optional>

/**
 * Lines of plain characters (Latin-1, left to right) placed as a layout of the whole line places
 * them, put together from the glyph of each character and the advance of each pair of neighbours
 * that earlier lines' layouts gave: the pair's advance holds its kerning. A line with a pair not
 * met before is laid out whole, and teaches the table its pairs where the font drew each
 * character as its own glyph; one it joins or changes (a ligature, a contextual form) or takes
 * from another font is left to be laid out by the caller. Laying out a line costs a moving
 * pointer's tick more than anything else, and its characters repeat from tick to tick.
 */
class TGlyphTable {
public:
    /** Forgets what was read for another font. */
    void Reset(const QFont& font);

    struct TLine {
        QGlyphRun Glyphs; // the baseline at the line's ascent, as in a layout
        QSizeF Size;      // the layout's natural width and its line's height
    };
    /** The line's glyphs at their places; none when the caller must lay it out. */
    std::optional<TLine> Line(const QString& text);

private:
    struct TGlyph {
        quint32 Index = 0;
        qreal Width = 0; // alone
    };
    std::optional<TGlyph> Glyph(QChar c);
    std::optional<TLine> FromTable(const QString& text);
    std::optional<TLine> Learned(const QString& text);
    /** One run of glyphs of the table's font, one a character, as a layout of the text gives it. */
    std::optional<TLine> Shaped(const QString& text) const;

    QFont Font;
    QRawFont Raw; // the font of every glyph in the table
    qreal Baseline = 0;
    qreal LineHeight = 0;
    QHash<char16_t, std::optional<TGlyph>> Glyphs;
    QHash<quint32, qreal> Advances; // of the first character, by the pair's two
};
