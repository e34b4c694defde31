// SPDX-License-Identifier: MIT
#include "ColorNotes.h"

#include "ColorDifference.h"
#include "ColorText.h"
#include "GUILang.h"

namespace {

// The catalogue's text with its "%s" replaced.
QString Filled(const char* key, const QString& arg) {
    QString text = Language().Translate(QString::fromUtf8(key));
    // Only the first "%s" is replaced, and the text put in is not searched again; a translation
    // without "%s" is shown as it stands.
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0) text.replace(at, 2, arg);
    return text;
}

// "ΔE 0.80" in the catalogue's words, the key naming the kind of difference.
QString Difference(const char* key, double deltaE, const std::string& decimalSeparator) {
    return Filled(key, QString::fromStdString(DeltaEText(deltaE, decimalSeparator)));
}

} // namespace

QString NearestNameText(TGraphicsColor c, const std::string& decimalSeparator) {
    const TNearestName nearest = NearestColorName(c);
    // Built from pointer and length, so the name need not end in a null character.
    const QString name = QString::fromUtf8(nearest.Name.data(), qsizetype(nearest.Name.size()));
    return Filled("\u2248 %s", name) + QStringLiteral(", ") +
           Difference("\u0394E %s", nearest.DeltaE, decimalSeparator);
}

QString GradientDifferenceText(const TGradientEnds& ends, const std::string& decimalSeparator) {
    // Both differences take the ends in the same order, start then end, and share one decimal
    // separator.
    return Difference("\u0394E 2000 %s", DeltaE2000(ends.Start, ends.End), decimalSeparator) +
           QStringLiteral(", ") +
           Difference("\u0394E OK %s", DeltaEOK(ends.Start, ends.End), decimalSeparator);
}

QString TypedValueNote(const TCssColor& value) {
    // Both notes can apply to one value, which gives two sentences with a blank between them; with
    // neither, the empty list joins to the empty string the caller tests for.
    QStringList notes;
    if (value.Clipped)
        notes << Language().Translate(QStringLiteral(
            "The colour lies outside sRGB: it was clipped to the nearest sRGB colour."));
    if (value.AlphaIgnored)
        notes << Language().Translate(QStringLiteral("The transparency (alpha) is ignored."));
    return notes.join(QLatin1Char(' '));
}
