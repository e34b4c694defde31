// SPDX-License-Identifier: MIT
// The built-in catalogue as the program carries it.
#include "GUILang.h"
#include "IniDocument.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> LanguageNames = {
    "English",
    "Arabic",
    "Bulgarian",
    "Catalan",
    "Chinese (Traditional)",
    "Croatian",
    "Czech",
    "Danish",
    "Dutch",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hungarian",
    "Italian",
    "Japanese",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "Slovak",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Serbian (Cyrillic)",
    "Chinese (Simplified)",
    "Afrikaans",
    "Korean",
};

const std::string CloseQuestion =
    "Are you sure you want to close Huespotter? All picked colors will be lost unless you saved "
    "the color history.";

// Every text the program looks up, in catalogue order.
const std::vector<std::string> Keys = {
    "Options",
    "Zoom",
    "Disable",
    "Stay on Top",
    "Hotkeys",
    "Colour Wheels",
    "Colour List",
    "Open",
    "Save As...",
    "Clear All",
    "Help",
    "Online Help",
    "About",
    "Contrasting",
    "Similar",
    "Copy Value",
    "Copy current colour value to clipboard",
    "Colour editor and Harmonious colour finder",
    "Copy to Clipboard",
    "Delete Colour",
    "Comment Colour",
    "Show # in HTML code",
    "Colour Sample Area",
    "1 Pixel (Precise)",
    "3 by 3 Average",
    "5 by 5 Average",
    "Number of Colours",
    "Tools",
    "Text",
    "Select a new hotkey combination by pressing the keys.",
    "OK",
    "Cancel",
    "Background",
    "Current Color",
    "Triad",
    "Complement",
    "Version",
    "Licence",
    "Home Page",
    "RGB Color Wheel",
    "RYB Color Wheel",
    "Colour wheel cannot be created for black, white and neutral greys (they do not contain "
    "colour), or if there is no colour picked by the user.",
    "The hotkey %s is already assigned to another application. Please specify a different "
    "hotkey using the Options menu item.",
    CloseQuestion,
    "Wayland hides the pointer",
    "This desktop offers no colour picker to programs (the Screenshot portal), so Huespotter "
    "cannot pick screen colours here. Install xdg-desktop-portal with the backend for your "
    "desktop, such as xdg-desktop-portal-wlr, -gnome or -kde.",
    "This desktop offers no global shortcuts to programs, so the hotkey does not work here. Bind "
    "the command \"huespotter pick --add\" to a key in the keyboard settings of your desktop "
    "instead.",
    "Colour Lists and Palettes",
    "%s is not a correct palette file",
    "Repeated colours in this file have different names, and the history keeps one name per "
    "colour: the first. Names merged: %s",
    "%s is not a regular file: Huespotter reads no FIFO, device or socket.",
    "%s is larger than %d MiB, the most Huespotter reads.",
    "%s does not fit into the memory that is left.",
    "%s cannot be read.",
    "%s was not written: it would be larger than %d MiB, the most Huespotter reads back.",
    "Undo",
    "Keep History Between Sessions",
    "Contrast ratio",
    "Normal text",
    "Large text",
    "Pass",
    "Fail",
    "The settings file %s cannot be read. Huespotter uses its default settings and leaves the "
    "file unchanged.",
    "No web browser could be started. Open this address in a browser yourself:",
    "Do not ask again",
    "Huespotter cannot reach this desktop's session bus (D-Bus), so it can neither pick screen "
    "colours nor register the hotkey here. Start it from within the desktop session.",
    "Pick with the hotkey",
    "No hotkey: bind pick\u00a0--add to a key",
    "No colour picker on this desktop",
    "No session bus: no colour picker",
    "There is not enough memory to finish this action.",
    "The kept history %s held colours that were not in the history; they were added at its end.",
    "It was set aside as %s.",
    "It cannot be set aside, so Huespotter does not write the kept history over it until %s is "
    "moved away.",
    "Look in:",
    "File name:",
    "Files of type:",
    "Back",
    "Forward",
    "Parent Directory",
    "Create New Folder",
    "List View",
    "Detail View",
    "Name",
    "Size",
    "Type",
    "Date Modified",
    "Recent Places",
    "Yes",
    "No",
    "Rename",
    "Delete",
    "Show hidden files",
    "New Folder",
    "%s already exists.",
    "Do you want to replace it?",
    "Are you sure you want to delete '%s'?",
    "'%s' is write protected.",
    "Do you want to delete it anyway?",
    "File not found.",
    "Please verify the correct file name was given.",
    "Directory not found.",
    "Please verify the correct directory name was given.",
    "My Computer",
    "Save",
    "Colour value",
    "Notation",
    "Colour under the pointer",
    "Magnifier",
    "History",
    "Mixing mode",
    "Picked colour",
    "Harmonious colours",
    "Gradient",
    "Show the colour editor",
    "Hide the colour editor",
    "Red",
    "Green",
    "Blue",
    "Hue",
    "Saturation",
    "Brightness",
    "Lightness",
    "From %1 to %2",
    "Font",
    "Font size",
    "Colour Vision",
    "Normal Vision",
    "Protanopia",
    "Deuteranopia",
    "Tritanopia",
    "Achromatopsia",
    "Severity",
    "APCA lightness contrast (proposed for WCAG 3); negative for light text on a dark background",
    "CIE L*a*b*",
    "CIE LCh",
    "OKLab",
    "OKLCH",
    "CIE XYZ",
    "HWB",
    "CSS rgb()",
    "CSS hsl()",
    "CSS hwb()",
    "CSS lab()",
    "CSS lch()",
    "CSS oklab()",
    "CSS oklch()",
    "CSS colour name",
    "\u2248 %s",
    "\u0394E %s",
    "\u0394E 2000 %s",
    "\u0394E OK %s",
    "The colour lies outside sRGB: it was clipped to the nearest sRGB colour.",
    "The transparency (alpha) is ignored.",
};

const TIniSection* FindSection(const TIniDocument& document, const std::string& name) {
    for (const TIniSection& section : document.Sections())
        if (section.Name == name) return &section;
    return nullptr;
}

// The position of the first CR without LF after it or LF without CR before it.
std::size_t FindLoneLineBreak(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        const bool loneLf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        if (loneCr || loneLf) return i;
    }
    return std::string::npos;
}

std::vector<std::string> ValuesOf(const TIniSection& section) {
    std::vector<std::string> values;
    for (const TIniEntry& entry : section.Entries)
        values.push_back(entry.Value);
    return values;
}

class Catalogue : public testing::Test {
protected:
    const std::string Text = CatalogueText();
    const TIniDocument Document{Text};
    const TIniSection* English = FindSection(Document, "English");

    void SetUp() override { ASSERT_NE(English, nullptr); }
};

TEST_F(Catalogue, IsUtf8WithAByteOrderMarkAndCrLfLineEnds) {
    EXPECT_TRUE(Text.starts_with("\xEF\xBB\xBF;Language file\r\n"));
    EXPECT_EQ(FindLoneLineBreak(Text), std::string::npos);
    EXPECT_TRUE(Text.ends_with("\r\n"));
}

TEST_F(Catalogue, IsLaidOutExactlyAsTheDocumentWritesIt) {
    // The first line, then every section after one empty line, each entry as key=value with
    // nothing else around: no stray blanks, comments or empty lines anywhere.
    EXPECT_EQ(Document.Preamble(), std::vector<std::string>{"\xEF\xBB\xBF;Language file"});
    EXPECT_EQ(Document.Text("\r\n"), Text);
}

TEST_F(Catalogue, HoldsTheLanguagesInOrderEachWithEveryKeyInOrder) {
    EXPECT_EQ(Document.ReadSections(), LanguageNames);
    for (const TIniSection& section : Document.Sections()) {
        std::vector<std::string> keys;
        for (const TIniEntry& entry : section.Entries) {
            EXPECT_EQ(entry.Kind, TIniEntry::ekPair) << section.Name << ": " << entry.Value;
            EXPECT_NE(entry.Value, "") << section.Name << ": " << entry.Key;
            keys.push_back(entry.Key);
        }
        EXPECT_EQ(keys, Keys) << section.Name;
    }
}

TEST_F(Catalogue, EnglishRewordsOnlyTheseKeys) {
    const std::vector<std::pair<std::string, std::string>> reworded = {
        {"Current Color", "Selected Colour"},
        {"Complement", "Complementary"},
        {"Home Page", "Home page"},
        {"RGB Color Wheel", "RGB Colour Wheel"},
        {"RYB Color Wheel", "RYB Colour Wheel"},
        {CloseQuestion, "Are you sure you want to close Huespotter? All picked colours will be "
                        "lost unless you saved the colour list."},
    };
    for (const TIniEntry& entry : English->Entries) {
        std::string expected = entry.Key;
        for (const auto& [key, value] : reworded)
            if (key == entry.Key) expected = value;
        EXPECT_EQ(entry.Value, expected);
    }
}

TEST_F(Catalogue, EveryOtherLanguageIsATranslation) {
    const std::vector<std::string> english = ValuesOf(*English);
    for (const TIniSection& section : Document.Sections()) {
        if (&section == English) continue;
        EXPECT_NE(ValuesOf(section), english) << section.Name;
        for (std::size_t i = 0; i < section.Entries.size() && i < english.size(); ++i) {
            const std::string& value = section.Entries[i].Value;
            EXPECT_EQ(value.find("%s") != value.npos, english[i].find("%s") != english[i].npos)
                << section.Name << ": " << value;
            EXPECT_EQ(value.find("%s"), value.rfind("%s")) << section.Name << ": " << value;
            for (const char* numbered : {"%1", "%2"})
                EXPECT_EQ(value.find(numbered) != value.npos,
                          english[i].find(numbered) != english[i].npos)
                    << section.Name << ": " << value;
        }
        EXPECT_NE(Document.ReadString(section.Name, CloseQuestion, "").find("Huespotter"),
                  std::string::npos)
            << section.Name;
    }
}

} // namespace
