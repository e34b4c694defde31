// SPDX-License-Identifier: MIT
#include "Mnemonics.h"

#include <gtest/gtest.h>

namespace {

TEST(Mnemonics, EachCaptionTakesAFreeLetterThatAKeyboardTypes) {
    const struct {
        const char* Name;
        QStringList Captions, English, Expected;
    } cases[] = {
        {"word starts first",
         {"Open", "Save As...", "Clear All"},
         {},
         {"&Open", "&Save As...", "&Clear All"}},
        {"a taken start gives a later word's start",
         {"Colour List", "Colour Wheels"},
         {},
         {"&Colour List", "Colour &Wheels"}},
        {"then any free letter", {"Tools", "Text"}, {}, {"&Tools", "T&ext"}},
        {"letter case aside", {"open", "Options"}, {}, {"&open", "O&ptions"}},
        {"digits count", {"3x", "9x", "15x", "Disable"}, {}, {"&3x", "&9x", "&15x", "&Disable"}},
        {"Cyrillic is typed directly", {"Открыть", "Отменить"}, {}, {"&Открыть", "О&тменить"}},
        {"Chinese takes its English caption's letter in brackets",
         {"打开", "保存"},
         {"Open", "Save As..."},
         {"打开(&O)", "保存(&S)"}},
        {"Arabic, whose letters join, takes its English caption's letter in brackets",
         {"خيارات", "متشابه"},
         {"Options", "Similar"},
         {"خيارات(&O)", "متشابه(&S)"}},
        {"a bracketed letter is free too",
         {"打开", "Options"},
         {"Open", "Options"},
         {"打开(&O)", "O&ptions"}},
        {"a literal ampersand stays one",
         {"Black & White", "Blue"},
         {},
         {"&Black && White", "B&lue"}},
        {"an ampersand before the letter", {"& more", "&&"}, {}, {"&& &more", "&&&&(&A)"}},
    };
    for (const auto& c : cases) {
        const QStringList english = c.English.isEmpty() ? c.Captions : c.English;
        const QStringList marked = WithMnemonics(c.Captions, english);
        EXPECT_EQ(marked, c.Expected) << c.Name;
        for (qsizetype i = 0; i < marked.size(); ++i)
            EXPECT_EQ(WithoutMnemonic(marked[i]), c.Captions[i]) << c.Name;
    }
}

TEST(Mnemonics, ACaptionReadsWithoutItsMarks) {
    const struct {
        const char *Name, *Caption, *Plain, *Mnemonic;
    } cases[] = {
        {"a marked letter", "&Open", "Open", "o"},
        {"inside a word", "O&ptions", "Options", "p"},
        {"a bracketed letter", "打开(&O)", "打开", "o"},
        {"a literal ampersand", "&Black && White", "Black & White", "b"},
        {"none", "Plain", "Plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutMnemonic(QString::fromUtf8(c.Caption)), QString::fromUtf8(c.Plain))
            << c.Name;
        EXPECT_EQ(MnemonicOf(QString::fromUtf8(c.Caption)), QString::fromUtf8(c.Mnemonic))
            << c.Name;
    }
}

} // namespace
