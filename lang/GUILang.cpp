// SPDX-License-Identifier: MIT
#include "GUILang.h"

#include <QByteArray>
#include <QResource>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

QString English() {
    return QStringLiteral("English");
}

// Language codes of the locale to catalogue names. Serbian and Bosnian share the Croatian
// entry, as the system language table this one follows does; Serbian (Cyrillic) is reached
// only by choosing it.
struct TLanguageCode {
    std::string_view Code;
    const char* Name;
};
constexpr std::array LanguageCodes = {
    TLanguageCode{"af", "Afrikaans"},  TLanguageCode{"ar", "Arabic"},
    TLanguageCode{"bg", "Bulgarian"},  TLanguageCode{"bs", "Croatian"},
    TLanguageCode{"ca", "Catalan"},    TLanguageCode{"cs", "Czech"},
    TLanguageCode{"da", "Danish"},     TLanguageCode{"de", "German"},
    TLanguageCode{"el", "Greek"},      TLanguageCode{"es", "Spanish"},
    TLanguageCode{"fi", "Finnish"},    TLanguageCode{"fr", "French"},
    TLanguageCode{"hr", "Croatian"},   TLanguageCode{"hu", "Hungarian"},
    TLanguageCode{"it", "Italian"},    TLanguageCode{"ja", "Japanese"},
    TLanguageCode{"ko", "Korean"},     TLanguageCode{"nb", "Norwegian"},
    TLanguageCode{"nl", "Dutch"},      TLanguageCode{"nn", "Norwegian"},
    TLanguageCode{"no", "Norwegian"},  TLanguageCode{"pl", "Polish"},
    TLanguageCode{"pt", "Portuguese"}, TLanguageCode{"ro", "Romanian"},
    TLanguageCode{"ru", "Russian"},    TLanguageCode{"sk", "Slovak"},
    TLanguageCode{"sr", "Croatian"},   TLanguageCode{"sv", "Swedish"},
    TLanguageCode{"th", "Thai"},       TLanguageCode{"tr", "Turkish"},
};

// From language[_territory][.codeset][@modifier] or a tag such as zh-Hant-TW; lower case.
struct TLocaleParts {
    std::string Language, Script, Territory;
};

bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsScript(std::string_view tag) {
    return tag.size() == 4 && std::ranges::all_of(tag, IsLetter);
}

bool IsTerritory(std::string_view tag) {
    return (tag.size() == 2 && std::ranges::all_of(tag, IsLetter)) ||
           (tag.size() == 3 && std::ranges::all_of(tag, IsDigit));
}

std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto end = text.find_first_of(separators);
        pieces.push_back(text.substr(0, end));
        if (end == text.npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

TLocaleParts SplitLocale(std::string_view lowerCaseLocale) {
    const auto at = lowerCaseLocale.find('@');
    const std::string_view name = lowerCaseLocale.substr(0, at);
    const std::string_view modifier =
        at == lowerCaseLocale.npos ? std::string_view() : lowerCaseLocale.substr(at + 1);
    const auto tags = SplitAt(name.substr(0, name.find('.')), "_-");

    TLocaleParts parts{std::string(tags.front()), {}, {}};
    // An index loop rather than views::drop, which clang 14 cannot compile with libstdc++ 12.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (IsScript(tags[i])) parts.Script = tags[i];
        if (IsTerritory(tags[i])) parts.Territory = tags[i];
    }
    // "zh_CN@hant": a modifier that names a script counts as the script.
    if (IsScript(modifier)) parts.Script = modifier;
    return parts;
}

// The script decides when it is given; otherwise the regions that write Traditional.
bool WritesTraditionalChinese(const TLocaleParts& parts) {
    if (!parts.Script.empty()) return parts.Script == "hant";
    return parts.Territory == "tw" || parts.Territory == "hk" || parts.Territory == "mo";
}

std::string FirstListEntry(std::string_view list) {
    while (!list.empty() && list.front() == ':')
        list.remove_prefix(1);
    return std::string(list.substr(0, list.find(':')));
}

} // namespace

TNoSuchLanguage::TNoSuchLanguage(const QString& name)
    : std::runtime_error("No such language: " + name.toStdString()) {}

// Only the chosen language's section is parsed, a thirtieth of the catalogue.
TLanguage::TLanguage(std::string_view catalogueText)
    : Catalogue(catalogueText), Sections(SplitIniSections(Catalogue)) {}

TIniDocument TLanguage::SectionDocument(const std::string& name) const {
    const auto found = std::ranges::find_if(
        Sections, [&](const TIniSectionText& s) { return IniNameMatches(name, s.Name); });
    return found == Sections.end() ? TIniDocument() : TIniDocument(found->Text);
}

QString TLanguage::Translate(const QString& text) const {
    const auto value = Current.FindValue(Name_.toStdString(), text.toStdString());
    return value ? QString::fromStdString(*value) : text;
}

void TLanguage::SelectLanguage(const QString& name) {
    const QString wanted = name.isEmpty() ? English() : name;
    if (wanted == Name_) return;
    TIniDocument section = SectionDocument(wanted.toStdString());
    if (!name.isEmpty() && !section.SectionExists(wanted.toStdString()))
        throw TNoSuchLanguage(name);
    Current = std::move(section);
    Name_ = wanted;
}

QStringList TLanguage::ReadSections() const {
    QStringList names;
    for (const TIniSectionText& section : Sections)
        names << QString::fromStdString(section.Name);
    return names;
}

std::string CatalogueText() {
    // The resource lives in a static library: without this the linker drops it.
    Q_INIT_RESOURCE(Languages);
    const QResource resource(QStringLiteral(":/lang/Languages.ini"));
    if (!resource.isValid()) throw std::logic_error("The language catalogue is not built in");
    return resource.uncompressedData().toStdString();
}

TLanguage& Language() {
    static TLanguage language(CatalogueText());
    return language;
}

QString LanguageNameForLocale(std::string_view locale) {
    // QByteArray folds A to Z only, whatever the process locale.
    const std::string lowerCase =
        QByteArray(locale.data(), qsizetype(locale.size())).toLower().toStdString();
    const TLocaleParts parts = SplitLocale(lowerCase);
    if (parts.Language == "zh")
        return WritesTraditionalChinese(parts) ? QStringLiteral("Chinese (Traditional)")
                                               : QStringLiteral("Chinese (Simplified)");
    const auto found = std::ranges::find(LanguageCodes, parts.Language, &TLanguageCode::Code);
    // "C" and "POSIX" land here too.
    return found == LanguageCodes.end() ? English() : QString::fromLatin1(found->Name);
}

QString DefaultLanguageName(const TEnvironmentReader& readVariable) {
    std::string locale = FirstListEntry(readVariable("LANGUAGE"));
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.empty()) break;
        locale = readVariable(variable);
    }
    return locale.empty() ? English() : LanguageNameForLocale(locale);
}

QString DefaultLanguageName() {
    return DefaultLanguageName([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

QLocale LocaleOfLanguage(const QString& name) {
    // Where several codes share a language, the one its own speakers use; the Chinese ones
    // differ in their script.
    constexpr struct {
        const char* Name;
        const char* Locale;
    } preferred[] = {{"Croatian", "hr"},
                     {"Norwegian", "nb"},
                     {"Serbian (Cyrillic)", "sr_Cyrl"},
                     {"Chinese (Simplified)", "zh_CN"},
                     {"Chinese (Traditional)", "zh_TW"}};
    for (const auto& p : preferred)
        if (name == QLatin1String(p.Name)) return QLocale(QString::fromLatin1(p.Locale));
    const auto found = std::ranges::find_if(
        LanguageCodes, [&name](const TLanguageCode& c) { return name == QLatin1String(c.Name); });
    return found == LanguageCodes.end()
               ? QLocale(QLocale::English)
               : QLocale(QString::fromLatin1(found->Code.data(), qsizetype(found->Code.size())));
}
