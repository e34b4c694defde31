// SPDX-License-Identifier: MIT
#include "Mnemonics.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace {

// Typed through an input method, which Alt with a key never reaches.
bool TypedThroughInputMethod(QChar c) {
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

// An underlined letter is drawn apart from its neighbours, which breaks the joining of a
// cursive script such as Arabic: "متشابه" would show as "مت" "ش" "ابه".
bool JoinsItsNeighbours(QChar c) {
    return c.joiningType() != QChar::Joining_None;
}

bool CanBeMnemonic(QChar c) {
    return c.isLetterOrNumber() && !TypedThroughInputMethod(c) && !JoinsItsNeighbours(c);
}

QString Folded(QChar c) {
    return QString(c).toCaseFolded();
}

// The first free character of the text that can be a mnemonic: at a word's start, else anywhere.
std::optional<qsizetype> FreePosition(const QString& text, const QSet<QString>& used) {
    for (const bool wordStart : {true, false})
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool atStart = i == 0 || !text[i - 1].isLetterOrNumber();
            if (atStart == wordStart && CanBeMnemonic(text[i]) && !used.contains(Folded(text[i])))
                return i;
        }
    return std::nullopt;
}

// A Latin letter or digit for a caption that has none of its own: its English caption's, else
// any free one.
std::optional<QChar> FreeLatinLetter(const QString& english, const QSet<QString>& used) {
    QString letters = english.toUpper();
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += QLatin1Char(c);
    for (char c = '0'; c <= '9'; ++c)
        letters += QLatin1Char(c);
    for (const QChar c : letters)
        if (c.unicode() < 128 && c.isLetterOrNumber() && !used.contains(Folded(c))) return c;
    return std::nullopt;
}

QString Escaped(QString caption) {
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

const QRegularExpression& BracketedMnemonic() {
    static const QRegularExpression bracketed(QStringLiteral("\\(&([^&])\\)$"));
    return bracketed;
}

} // namespace

QStringList WithMnemonics(const QStringList& captions, const QStringList& englishCaptions) {
    QSet<QString> used;
    QStringList marked;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QString& caption = captions[i];
        QString escaped = Escaped(caption);
        if (const auto at = FreePosition(caption, used)) {
            used.insert(Folded(caption[*at]));
            // Each "&" before the letter became two.
            escaped.insert(*at + caption.left(*at).count(QLatin1Char('&')), QLatin1Char('&'));
        } else if (const auto letter = FreeLatinLetter(englishCaptions.value(i), used)) {
            used.insert(Folded(*letter));
            escaped += QStringLiteral("(&") + *letter + QLatin1Char(')');
        }
        marked << escaped;
    }
    return marked;
}

QString WithoutMnemonic(const QString& caption) {
    QString plain = caption;
    plain.remove(BracketedMnemonic());
    return plain.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

QString MnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) return Folded(caption[i + 1]);
            ++i;
        }
    return {};
}
