// SPDX-License-Identifier: MIT
// A language catalogue made of arbitrary text: listing, selecting and translating never fail
// other than as documented, and follow the catalogue's look-up rules.
#include "FuzzSupport.h"
#include "GUILang.h"
#include "IniReference.h"

namespace {

bool IsMatchable(std::string_view name) {
    return !name.empty() && name.front() != ';';
}

// The first section of that name, as the INI rules find it in the text.
const TIniSection* FirstSection(const TReferenceDocument& ini, std::string_view name) {
    if (!IsMatchable(name)) return nullptr;
    for (const TIniSection& section : ini.Sections)
        if (EqualFoldingAscii(section.Name, name)) return &section;
    return nullptr;
}

bool IsSelectable(const TIniSection* section) {
    return section && std::ranges::any_of(section->Entries, [](const TIniEntry& e) {
               return e.Kind != TIniEntry::ekComment;
           });
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keys that survive the trip through QString can be asked for; each gives the value of the
// first pair of its name, whatever the case of A to Z; a text that is no key comes back as is.
void CheckTranslations(const TLanguage& language, const TIniSection& current) {
    for (const TIniEntry& entry : current.Entries) {
        if (entry.Kind != TIniEntry::ekPair || FromUtf8(entry.Key).toStdString() != entry.Key)
            continue;
        const TIniEntry* first = nullptr;
        for (const TIniEntry& e : current.Entries)
            if (!first && e.Kind == TIniEntry::ekPair && EqualFoldingAscii(e.Key, entry.Key))
                first = &e;
        const QString expected =
            IsMatchable(entry.Key) ? FromUtf8(first->Value) : FromUtf8(entry.Key);
        FUZZ_CHECK(language.Translate(FromUtf8(entry.Key)) == expected);
        FUZZ_CHECK(language.Translate(FromUtf8(SwapAsciiCase(entry.Key))) ==
                   (IsMatchable(entry.Key) ? expected : FromUtf8(SwapAsciiCase(entry.Key))));
        // Keys are trimmed, so none ends in a control character.
        const QString noKey = FromUtf8(entry.Key) + QChar(1);
        FUZZ_CHECK(language.Translate(noKey) == noKey);
    }
}

void CheckSelect(TLanguage& language, const TReferenceDocument& ini, const QString& name) {
    const QString before = language.LanguageName();
    const TIniSection* section = FirstSection(ini, name.toStdString());
    try {
        language.SelectLanguage(name);
    } catch (const TNoSuchLanguage& error) {
        FUZZ_CHECK(!name.isEmpty() && name != before && !IsSelectable(section));
        // what() is a C string: a name with a NUL in it shows up to there.
        const std::string message = "No such language: " + name.toStdString();
        FUZZ_CHECK(std::string_view(error.what()) == message.c_str());
        FUZZ_CHECK(language.LanguageName() == before);
        return;
    }
    if (name.isEmpty())
        FUZZ_CHECK(language.LanguageName() == QStringLiteral("English"));
    else
        FUZZ_CHECK(language.LanguageName() == name && (name == before || IsSelectable(section)));
    if (const TIniSection* current = FirstSection(ini, language.LanguageName().toStdString()))
        CheckTranslations(language, *current);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    TLanguage language(text);
    const TReferenceDocument ini = ReferenceParse(text);
    const QStringList sections = language.ReadSections();
    QStringList names;
    for (const TIniSection& section : ini.Sections)
        names << QString::fromStdString(section.Name);
    FUZZ_CHECK(sections == names);

    // Nothing is selected yet: every text comes back unchanged.
    for (const QString& name : sections)
        FUZZ_CHECK(language.Translate(name) == name);
    CheckSelect(language, ini, QString());
    for (const QString& name : sections) {
        CheckSelect(language, ini, name);
        CheckSelect(language, ini, FromUtf8(SwapAsciiCase(name.toStdString())));
        CheckSelect(language, ini, QStringLiteral(";") + name);
    }
    return 0;
}
