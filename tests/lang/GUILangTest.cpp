// SPDX-License-Identifier: MIT
#include "GUILang.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

class BuiltInLanguage : public testing::Test {
protected:
    TLanguage Language{CatalogueText()};

    std::string Translate(const char* text) const {
        return Language.Translate(QString::fromUtf8(text)).toStdString();
    }
};

TEST_F(BuiltInLanguage, NothingIsTranslatedBeforeTheFirstSelection) {
    EXPECT_EQ(Language.LanguageName(), "");
    EXPECT_EQ(Translate("Current Color"), "Current Color");
}

TEST_F(BuiltInLanguage, EnglishRewordsSomeKeysAndPassesUnknownTextsThrough) {
    Language.SelectLanguage("English");
    EXPECT_EQ(Translate("Current Color"), "Selected Colour");
    EXPECT_EQ(Translate("Options"), "Options");
    EXPECT_EQ(Translate("No such key"), "No such key");
    EXPECT_EQ(Translate("current color"), "Selected Colour");
}

TEST_F(BuiltInLanguage, ANameInAnyCaseOfAToZSelectsAndIsKeptAsWritten) {
    Language.SelectLanguage("german");
    EXPECT_EQ(Language.LanguageName(), "german");
    EXPECT_EQ(Translate("Options"), "Optionen");

    Language.SelectLanguage("SERBIAN (CYRILLIC)");
    EXPECT_EQ(Language.LanguageName(), "SERBIAN (CYRILLIC)");
    EXPECT_EQ(Translate("Options"), "\u041F\u043E\u0434\u0435\u0448\u0430\u0432\u0430\u045A\u0430");
}

TEST_F(BuiltInLanguage, AnUnknownNameFailsAndKeepsTheCurrentLanguage) {
    Language.SelectLanguage("French");
    try {
        Language.SelectLanguage("Klingon");
        ADD_FAILURE() << "Klingon was selected";
    } catch (const TNoSuchLanguage& error) {
        EXPECT_STREQ(error.what(), "No such language: Klingon");
    }
    EXPECT_EQ(Language.LanguageName(), "French");
    EXPECT_EQ(Translate("Cancel"), "Annuler");
}

TEST_F(BuiltInLanguage, AnEmptyNameSelectsEnglish) {
    Language.SelectLanguage("Thai");
    Language.SelectLanguage("");
    EXPECT_EQ(Language.LanguageName(), "English");
    EXPECT_EQ(Translate("Complement"), "Complementary");
}

TEST_F(BuiltInLanguage, ReadSectionsListsTheLanguagesInCatalogueOrder) {
    const QStringList names = Language.ReadSections();
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.front(), "English");
    EXPECT_EQ(names[4], "Chinese (Traditional)");
    EXPECT_EQ(names.back(), "Korean");
}

TEST(Language, ACommentOnlySectionCannotBeSelectedAndEmptyValuesTranslateToEmpty) {
    TLanguage language("[Silent]\n;only a comment\n[Blank]\nOptions=\n");
    EXPECT_THROW(language.SelectLanguage("Silent"), TNoSuchLanguage);
    language.SelectLanguage("Blank");
    EXPECT_EQ(language.Translate("Options"), "");
    EXPECT_EQ(language.Translate("Zoom"), "Zoom");
}

TEST(Language, TheProcessWideInstanceHoldsTheBuiltInCatalogue) {
    EXPECT_EQ(&Language(), &Language());
    EXPECT_EQ(Language().ReadSections(), TLanguage(CatalogueText()).ReadSections());
}

TEST(LanguageNameForLocale, MapsTheLanguageOfTheLocale) {
    const struct {
        const char* Locale;
        const char* Name;
    } cases[] = {
        {"fr_FR.UTF-8", "French"},
        {"de_DE@euro", "German"},
        {"DE_at", "German"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"ja_JP.eucJP", "Japanese"},
        {"af_ZA", "Afrikaans"},
        {"ca_ES@valencia", "Catalan"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"no", "Norwegian"},
        {"hr_HR", "Croatian"},
        {"sr_RS@latin", "Croatian"},
        {"zh_TW", "Chinese (Traditional)"},
        {"zh_HK.UTF-8", "Chinese (Traditional)"},
        {"zh_MO", "Chinese (Traditional)"},
        {"zh-Hant", "Chinese (Traditional)"},
        {"zh_Hant_TW", "Chinese (Traditional)"},
        {"zh@Hant", "Chinese (Traditional)"},
        {"zh_CN", "Chinese (Simplified)"},
        {"zh_SG.GB2312", "Chinese (Simplified)"},
        {"zh", "Chinese (Simplified)"},
        {"zh-Hans-HK", "Chinese (Simplified)"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"en_GB.UTF-8", "English"},
        {"eo", "English"},
        {"", "English"},
    };
    TLanguage builtIn(CatalogueText());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale);
        const QString name = LanguageNameForLocale(c.Locale);
        EXPECT_EQ(name.toStdString(), c.Name);
        EXPECT_NO_THROW(builtIn.SelectLanguage(name));
    }
}

TEST(DefaultLanguageName, TakesTheFirstLocaleVariableThatIsSet) {
    using TEnvironment = std::map<std::string, std::string>;
    const struct {
        const char* Name;
        TEnvironment Environment;
        const char* Language;
    } cases[] = {
        {"LANGUAGE beats LANG", {{"LANGUAGE", "de:fr"}, {"LANG", "fr_FR.UTF-8"}}, "German"},
        {"only the first entry of LANGUAGE counts", {{"LANGUAGE", "fr:de"}}, "French"},
        {"empty entries of LANGUAGE are skipped", {{"LANGUAGE", ":pl_PL"}}, "Polish"},
        {"LC_ALL beats LC_MESSAGES and LANG",
         {{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}},
         "Italian"},
        {"LC_MESSAGES beats LANG", {{"LC_MESSAGES", "fi_FI"}, {"LANG", "de_DE"}}, "Finnish"},
        {"LANG alone", {{"LANG", "cs_CZ.UTF-8"}}, "Czech"},
        {"C wins as English", {{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, "English"},
        {"empty variables are skipped",
         {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "sv_SE"}},
         "Swedish"},
        {"nothing set", {}, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto read = [&](const char* variable) {
            const auto found = c.Environment.find(variable);
            return found == c.Environment.end() ? std::string() : found->second;
        };
        EXPECT_EQ(DefaultLanguageName(read).toStdString(), c.Language) << c.Name;
    }
}

TEST(LocaleOfLanguage, NamesTheLocaleOfEveryCatalogueLanguage) {
    const struct {
        const char* Language;
        const char* Locale;
    } cases[] = {{"German", "de_DE"},
                 {"Croatian", "hr_HR"},
                 {"Norwegian", "nb_NO"},
                 {"Chinese (Simplified)", "zh_CN"},
                 {"Chinese (Traditional)", "zh_TW"},
                 {"Serbian (Cyrillic)", "sr_RS"},
                 {"English", "en_US"},
                 {"Klingon", "en_US"}};
    for (const auto& c : cases)
        EXPECT_EQ(LocaleOfLanguage(c.Language).name().toStdString(), c.Locale) << c.Language;
    // The locale leads back to its language: every section but the one reached only by choice.
    for (const QString& name : Language().ReadSections()) {
        if (name == "Serbian (Cyrillic)") continue;
        EXPECT_EQ(LanguageNameForLocale(LocaleOfLanguage(name).name().toStdString()), name)
            << name.toStdString();
    }
}

} // namespace
