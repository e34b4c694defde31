// SPDX-License-Identifier: MIT
#include "GlyphTable.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

// Latin-1 without controls and the soft hyphen: characters that no script shapes, joins or
// reorders; a mark or another script may be shaped with what stands around it.
bool IsPlain(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD);
}

quint32 PairKey(QChar a, QChar b) {
    return quint32(a.unicode()) << 16 | b.unicode();
}

} // namespace

void TGlyphTable::Reset(const QFont& font) {
    Font = font;
    Raw = QRawFont();
    Glyphs.clear();
    Advances.clear();
}

// As the label lays out a line of plain text: unwrapped, from the left.
std::optional<TGlyphTable::TLine> TGlyphTable::Shaped(const QString& text) const {
    QTextLayout layout(text, Font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != text.size()) return std::nullopt;
    if (Raw.isValid() && runs.front().rawFont() != Raw) return std::nullopt;
    // Unrounded, as the label's own layout (TPointerLabel::LineSize).
    return TLine{runs.front(), QSizeF(line.naturalTextWidth(), line.ascent() + line.descent())};
}

std::optional<TGlyphTable::TGlyph> TGlyphTable::Glyph(QChar c) {
    if (const auto known = Glyphs.constFind(c.unicode()); known != Glyphs.constEnd()) return *known;
    std::optional<TGlyph> glyph;
    if (const std::optional<TLine> alone = Shaped(QString(c))) {
        const QPointF place = alone->Glyphs.positions().front();
        if (!Raw.isValid()) {
            Raw = alone->Glyphs.rawFont();
            Baseline = place.y();
            LineHeight = alone->Size.height();
        }
        if (place == QPointF(0, Baseline) && alone->Size.height() == LineHeight)
            glyph = TGlyph{alone->Glyphs.glyphIndexes().front(), alone->Size.width()};
    }
    Glyphs.insert(c.unicode(), glyph);
    return glyph;
}

std::optional<TGlyphTable::TLine> TGlyphTable::Line(const QString& text) {
    // A space at the end stands outside a layout's natural width.
    if (text.isEmpty() || text.back().isSpace() || !std::all_of(text.begin(), text.end(), IsPlain))
        return std::nullopt;
    for (const QChar c : text)
        if (!Glyph(c)) return std::nullopt;
    if (std::optional<TLine> line = FromTable(text)) return line;
    return Learned(text);
}

std::optional<TGlyphTable::TLine> TGlyphTable::FromTable(const QString& text) {
    QList<quint32> indexes;
    QList<QPointF> places;
    indexes.reserve(text.size());
    places.reserve(text.size());
    qreal x = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const auto advance = Advances.constFind(PairKey(text[i], text[i + 1]));
        if (advance == Advances.constEnd()) return std::nullopt;
        indexes.append(Glyphs.value(text[i].unicode())->Index);
        places.append(QPointF(x, Baseline));
        x += *advance;
    }
    const TGlyph last = *Glyphs.value(text.back().unicode());
    indexes.append(last.Index);
    places.append(QPointF(x, Baseline));
    TLine line{QGlyphRun(), QSizeF(x + last.Width, LineHeight)};
    line.Glyphs.setRawFont(Raw);
    line.Glyphs.setGlyphIndexes(indexes);
    line.Glyphs.setPositions(places);
    return line;
}

// A pair is learnt where both stand as their own glyphs on the baseline.
std::optional<TGlyphTable::TLine> TGlyphTable::Learned(const QString& text) {
    std::optional<TLine> line = Shaped(text);
    if (!line) return std::nullopt;
    const QList<quint32> indexes = line->Glyphs.glyphIndexes();
    const QList<QPointF> places = line->Glyphs.positions();
    const auto asAlone = [&](qsizetype i) {
        return indexes[i] == Glyphs.value(text[i].unicode())->Index && places[i].y() == Baseline;
    };
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (asAlone(i) && asAlone(i + 1))
            Advances.insert(PairKey(text[i], text[i + 1]), places[i + 1].x() - places[i].x());
    return line;
}
