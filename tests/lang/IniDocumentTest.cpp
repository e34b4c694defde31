// SPDX-License-Identifier: MIT
#include "IniDocument.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using namespace std::string_literals;

// Null stands for "not found".
const char* const Missing = nullptr;

TEST(IniDocument, LookUps) {
    const struct {
        const char* Name;
        std::string Text;
        const char* Section;
        const char* Key;
        const char* Value;
    } cases[] = {
        {"keys fold A to Z", "[Main]\nColorChart=3", "Main", "colorCHART", "3"},
        {"section names fold A to Z", "[MAIN]\nk=v", "main", "K", "v"},
        {"non-ASCII letters in sections are not folded", "[\u00C4rger]\nk=1", "\u00E4rger", "k",
         Missing},
        {"non-ASCII letters in keys are not folded", "[S]\n\u00C4pfel=1", "S", "\u00E4pfel",
         Missing},
        {"non-ASCII names match exactly", "[\u00C4rger]\n\u00C4pfel=1", "\u00C4rger", "\u00C4pfel",
         "1"},
        {"the first matching key wins", "[S]\nk=1\nK=2", "S", "k", "1"},
        {"the first matching section wins", "[S]\nk=1\n[s]\nk=2", "s", "k", "1"},
        {"a later duplicate section is never reached", "[S]\nk=1\n[s]\nj=2", "S", "j", Missing},
        {"comment entries never match", "[S]\n;k=1", "S", ";k", Missing},
        {"a comment does not hide the key after it", "[S]\n;k=1\nk=2", "S", "k", "2"},
        {"an empty key never matches", "[S]\n=1", "S", "", Missing},
        {"a line without = is no key", "[S]\nlonely", "S", "lonely", Missing},
        {"the first = splits, the value keeps the rest", "[S]\nk=a=b", "S", "k", "a=b"},
        {"blanks around key and value are trimmed", "[S]\n  k \t=  v w \t", "S", "k", "v w"},
        {"characters 0 to 32 are trimmed", "[S]\n\x01k=v\x1f\0"s, "S", "k", "v"},
        {"quotes are part of the value", "[S]\nk=\"quoted\"", "S", "k", "\"quoted\""},
        {"an empty value is a value", "[S]\nk=", "S", "k", ""},
        {"a section name is kept unchanged", "[ Spaced ]\nk=v", " Spaced ", "k", "v"},
        {"so its blanks count", "[ Spaced ]\nk=v", "Spaced", "k", Missing},
        {"a section line may carry blanks outside", "  [S]\t\nk=v", "S", "k", "v"},
        {"half a bracket makes an entry", "[S]\n[x=1", "S", "[x", "1"},
        {"lines before the first section are ignored", "k=v\n[S]\nj=w", "S", "k", Missing},
        {"the byte-order-mark line is ignored", "\xEF\xBB\xBF;Language file\r\n[S]\r\nk=v\r\n", "S",
         "k", "v"},
        {"a byte-order mark is not stripped", "\xEF\xBB\xBF[S]\nk=v", "S", "k", Missing},
        {"lone CR separates lines", "[S]\rk=v\rj=w", "S", "j", "w"},
        {"lone LF separates lines", "[S]\nk=v\nj=w", "S", "j", "w"},
        {"CR LF separates lines", "[S]\r\nk=v\r\nj=w\r\n", "S", "k", "v"},
        {"LF CR is two line ends", "[S]\n\rk=v", "S", "k", "v"},
        {"an empty section name matches nothing", "[]\nk=v", "", "k", Missing},
        {"a section name starting with ; matches nothing", "[;S]\nk=v", ";S", "k", Missing},
        {"a missing section", "[S]\nk=v", "T", "k", Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto value = TIniDocument(c.Text).FindValue(c.Section, c.Key);
        if (c.Value == Missing)
            EXPECT_FALSE(value) << c.Name << ": found " << *value;
        else
            EXPECT_EQ(value, c.Value) << c.Name;
    }
}

TEST(IniDocument, ReadStringFallsBackOnlyWhenMissing) {
    const TIniDocument document("[Main]\nEmpty=\nSet=1");
    EXPECT_EQ(document.ReadString("Main", "Set", "d"), "1");
    EXPECT_EQ(document.ReadString("Main", "Empty", "d"), "");
    EXPECT_EQ(document.ReadString("Main", "Absent", "d"), "d");
    EXPECT_EQ(document.ReadString("Other", "Set", "d"), "d");
}

TEST(IniDocument, SectionExistsNeedsAnEntryThatIsNoComment) {
    const struct {
        const char* Name;
        const char* Text;
        const char* Section;
        bool Exists;
    } cases[] = {
        {"a section with a key", "[German]\nk=v", "German", true},
        {"in any case of A to Z", "[German]\nk=v", "gERMAN", true},
        {"only comments", "[S]\n;one\n;two", "S", false},
        {"no lines at all", "[S]\n[T]\nk=v", "S", false},
        {"a line without = counts", "[S]\nlonely", "S", true},
        {"an empty value counts", "[S]\nk=", "S", true},
        {"the first match decides", "[S]\n;only a comment\n[s]\nk=v", "s", false},
        {"no such section", "[S]\nk=v", "T", false},
        {"an empty name", "[]\nk=v", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIniDocument(c.Text).SectionExists(c.Section), c.Exists) << c.Name;
}

TEST(IniDocument, ReadSectionsListsEverySectionInOrderWithoutTheFileComments) {
    const TIniDocument document(";file comment\nstray line\n[B]\n[A]\nk=v\n[b]\n[]\n");
    EXPECT_EQ(document.ReadSections(), (std::vector<std::string>{"B", "A", "b", ""}));
    EXPECT_EQ(document.Preamble(), (std::vector<std::string>{";file comment", "stray line"}));
}

TEST(IniDocument, Writing) {
    const struct {
        const char* Name;
        const char* Before;
        const char* Section;
        const char* Key;
        const char* Value;
        const char* After;
    } cases[] = {
        {"a changed key keeps its line", "[Main]\nA=1\nB=2\nC=3\n", "Main", "B", "20",
         "[Main]\nA=1\nB=20\nC=3\n"},
        {"and its own spelling", "[Main]\nlanguage=German\n", "Main", "Language", "French",
         "[Main]\nlanguage=French\n"},
        {"only the first match changes", "[Main]\nA=1\nA=2\n", "main", "a", "3",
         "[Main]\nA=3\nA=2\n"},
        {"a new key goes to the end of its section", "[Main]\nA=1\n[Other]\nX=1\n", "Main", "B",
         "2", "[Main]\nA=1\nB=2\n\n[Other]\nX=1\n"},
        {"a new section goes to the end", "[Main]\nA=1\n", "New", "K", "v",
         "[Main]\nA=1\n\n[New]\nK=v\n"},
        {"an empty document gets its first section", "", "Main", "A", "1", "[Main]\nA=1\n"},
        {"an empty value is written", "[Main]\nA=1\n", "Main", "A", "", "[Main]\nA=\n"},
        {"everything else survives in order, one empty line between sections",
         ";top\r\n\r\n\r\n[Main]\r\n;note\r\nOld=x\r\nbare line\r\n\r\n\r\n[Other]\r\n Z = 1 \r\n",
         "Main", "Hotkey", "32856",
         ";top\n\n[Main]\n;note\nOld=x\nbare line\nHotkey=32856\n\n[Other]\nZ=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TIniDocument document(c.Before);
        document.WriteString(c.Section, c.Key, c.Value);
        EXPECT_EQ(document.Text(), c.After) << c.Name;
    }
}

TEST(IniDocument, TextUsesTheGivenLineEnd) {
    TIniDocument document;
    document.WriteString("Main", "A", "1");
    document.WriteString("Main", "B", "2");
    document.WriteString("Other", "C", "3");
    EXPECT_EQ(document.Text("\r\n"), "[Main]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nC=3\r\n");
}

TEST(IniDocument, WrittenValuesReadBackUnchanged) {
    const struct {
        const char* Key;
        const char* Value;
    } values[] = {
        {"Plain", "German"},         {"Empty", ""},
        {"Equals", "a=b=c"},         {"Quoted", "\"x\""},
        {"Inner blanks", "a  b"},    {"Semicolon", ";not a comment"},
        {"Bracket", "[x]"},          {"Unicode", "\u0421\u0440\u043F\u0441\u043A\u0438"},
        {"Negative", "-2147483648"},
    };
    TIniDocument written("[Keep]\nk=v\n");
    for (const auto& v : values)
        written.WriteString("Main", v.Key, v.Value);
    const TIniDocument reread(written.Text());
    for (const auto& v : values)
        EXPECT_EQ(reread.ReadString("main", v.Key, "?"), v.Value) << v.Key;
    EXPECT_EQ(reread.ReadString("Keep", "k", "?"), "v");
}

TEST(IniDocument, WritingWhatWouldNotReadBackIsRefused) {
    const struct {
        const char* Name;
        const char* Section;
        const char* Key;
        const char* Value;
    } cases[] = {
        {"empty section", "", "k", "v"},
        {"section starting with ;", ";S", "k", "v"},
        {"line break in the section", "S\nT", "k", "v"},
        {"empty key", "S", "", "v"},
        {"key starting with ;", "S", ";k", "v"},
        {"= in the key", "S", "a=b", "v"},
        {"blank before the key", "S", " k", "v"},
        {"blank after the key", "S", "k ", "v"},
        {"blank before the value", "S", "k", " v"},
        {"blank after the value", "S", "k", "v\t"},
        {"line break in the value", "S", "k", "v\r\n[Other]"},
        {"line break in the key", "S", "k\nj", "v"},
        {"a line that reads as a section", "S", "[k", "v]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TIniDocument document("[S]\nk=1\n");
        EXPECT_THROW(document.WriteString(c.Section, c.Key, c.Value), std::invalid_argument)
            << c.Name;
        EXPECT_EQ(document.Text(), "[S]\nk=1\n") << c.Name;
    }
}

} // namespace
