// SPDX-License-Identifier: MIT
// Every text the program shows passes through the one catalogue, Language(), English included.
#pragma once

#include "IniDocument.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

/** Raised by SelectLanguage for a name that has no section; the message names it. */
class TNoSuchLanguage : public std::runtime_error {
public:
    explicit TNoSuchLanguage(const QString& name);
};

/**
 * A language catalogue: one INI section per language that maps the program's English texts to
 * that language's. Texts are QString because widgets show them; the catalogue itself is UTF-8.
 */
class TLanguage {
public:
    explicit TLanguage(std::string_view catalogueText);

    /** The current language's text for an English text, or the text itself. Never fails. */
    QString Translate(const QString& text) const;
    /**
     * An empty name selects "English" unchecked; the current name changes nothing; another
     * name needs a section (any letter case of A to Z) and is kept letter for letter. Throws
     * TNoSuchLanguage otherwise, keeping the current language.
     */
    void SelectLanguage(const QString& name);
    /** The name as it was selected; empty before the first selection. */
    const QString& LanguageName() const { return Name_; }
    /** The language names in catalogue order. */
    QStringList ReadSections() const;

    TLanguage(const TLanguage&) = delete;
    TLanguage& operator=(const TLanguage&) = delete;

private:
    /** The first section of that name alone, parsed; empty when there is none. */
    TIniDocument SectionDocument(const std::string& name) const;

    const std::string Catalogue;
    const std::vector<TIniSectionText> Sections; // parts of Catalogue
    TIniDocument Current; // the current language's section, the one looked up
    QString Name_;
};

/** The built-in catalogue, byte for byte as stored in the program. */
std::string CatalogueText();

/** The program's one catalogue, parsed from CatalogueText() on first use and never reloaded. */
TLanguage& Language();

/** Reads an environment variable; unset reads as empty. */
using TEnvironmentReader = std::function<std::string(const char* name)>;

/** The catalogue name for a POSIX locale ("fr_FR.UTF-8") or a language tag ("zh-Hant-TW"). */
QString LanguageNameForLocale(std::string_view locale);
/** From the first non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG. */
QString DefaultLanguageName(const TEnvironmentReader& readVariable);
/** The same from the process environment. */
QString DefaultLanguageName();

/** The locale whose translations (Qt's own texts) fit a catalogue language; English for others. */
QLocale LocaleOfLanguage(const QString& name);
