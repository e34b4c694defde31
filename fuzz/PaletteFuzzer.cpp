// SPDX-License-Identifier: MIT
// The palette readers over arbitrary bytes. A GIMP palette keeps to its line rules, checked
// here line by line; a swatch exchange file never gives more colours than its blocks allow;
// whatever is read is one-line comments that every writer keeps, and the CSS names are valid,
// unique identifiers.
#include "FuzzSupport.h"
#include "GUITypes.h"
#include "Palette.h"

#include <set>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsGimpBlank(char c) {
    return c == ' ' || c == '\t';
}

// "r g b name" by the description: blanks, three runs of digits worth 0..255 with blanks
// between, then nothing or a blank and the name.
std::optional<TColorListEntry> GimpLine(std::string_view line) {
    TGraphicsColor color = 0;
    std::size_t at = 0;
    for (int channel = 0; channel < 3; ++channel) {
        while (at < line.size() && IsGimpBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && IsDigit(line[at]))
            ++at;
        std::string_view digits = line.substr(start, at - start);
        if (digits.empty()) return std::nullopt;
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        if (digits.size() > 3 || std::stoi(std::string(digits)) > 255) return std::nullopt;
        if (at < line.size() && !IsGimpBlank(line[at])) return std::nullopt;
        color |= TGraphicsColor(std::stoi(std::string(digits))) << (8 * channel);
    }
    return TColorListEntry{color, std::string(TrimBlanks(line.substr(at)))};
}

void CheckGimpPalette(std::string_view text, const TPaletteRead& read) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty() || TrimBlanks(lines[0]) != "GIMP Palette") {
        FUZZ_CHECK(!read.Fault.empty() && read.Entries.empty());
        return;
    }
    std::vector<TColorListEntry> expected;
    // The name and columns may come anywhere before the first colour.
    bool header = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (header && (lines[i].starts_with("Name:") || lines[i].starts_with("Columns:"))) continue;
        const std::string_view content = TrimBlanks(lines[i]);
        if (content.empty() || content.front() == '#') continue;
        header = false;
        const std::optional<TColorListEntry> entry = GimpLine(lines[i]);
        if (!entry) {
            FUZZ_CHECK(read.Entries.empty());
            FUZZ_CHECK(read.Fault.starts_with("line " + std::to_string(i + 1) + " "));
            return;
        }
        expected.push_back(*entry);
    }
    FUZZ_CHECK(read.Fault.empty());
    FUZZ_CHECK(read.Entries == expected);
}

// A swatch exchange file holds a 12-byte header and 6 bytes before every block; a colour
// block needs at least a name length, a model and a colour type.
void CheckSwatchExchange(std::string_view bytes, const TPaletteRead& read) {
    if (!read.Fault.empty()) {
        FUZZ_CHECK(read.Entries.empty());
        return;
    }
    FUZZ_CHECK(bytes.size() >= 12);
    FUZZ_CHECK(read.Entries.size() <= (bytes.size() - 12) / (6 + 2 + 4 + 4 + 2));
}

bool IsOneLine(std::string_view comment) {
    for (const char c : comment)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') return false;
    return TrimBlanks(comment) == comment;
}

struct THistory {
    THistoryColors Colors;
    TComments Comments;
    TCommentLookup Lookup() const {
        return [this](TGraphicsColor c) -> const std::string& { return Comments.GetComment(c); };
    }
};

THistory Load(const std::vector<TColorListEntry>& entries) {
    THistory history;
    for (const TColorListEntry& entry : entries) {
        history.Colors.push_back(entry.Color);
        history.Comments.SetComment(entry.Color, entry.Comment);
    }
    return history;
}

std::string Blanked(std::string_view text) {
    std::string blanked(text);
    for (char& c : blanked)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
    return blanked;
}

// Each writer's file reads back to the history's colours in order. The colour list keeps each
// comment as it was; a GIMP palette makes it one line (control characters as blanks, trimmed);
// a swatch name is one line too, though bytes that are no UTF-8 come back replaced.
void CheckRoundTrips(const THistory& history) {
    for (const TPaletteFormat format :
         {TPaletteFormat::pfColorList, TPaletteFormat::pfGimp, TPaletteFormat::pfAse}) {
        const TPaletteRead reread = ReadPalette(PaletteFileBytes(
            format, NamedColors(history.Colors, history.Lookup()),
            DefaultPaletteHeader(format, "fuzz"), [](TGraphicsColor) { return std::string(); }));
        FUZZ_CHECK(reread.Fault.empty());
        FUZZ_CHECK(reread.Format == format);
        FUZZ_CHECK(reread.Entries.size() == history.Colors.size());
        for (std::size_t i = 0; i < reread.Entries.size(); ++i) {
            const std::string& comment = history.Comments.GetComment(history.Colors[i]);
            const std::string& read = reread.Entries[i].Comment;
            FUZZ_CHECK(reread.Entries[i].Color == history.Colors[i]);
            if (format == TPaletteFormat::pfColorList) FUZZ_CHECK(read == TrimBlanks(comment));
            if (format == TPaletteFormat::pfGimp) FUZZ_CHECK(read == TrimBlanks(Blanked(comment)));
            if (format == TPaletteFormat::pfAse) FUZZ_CHECK(IsOneLine(read));
        }
    }
}

// Every property is "  --NAME: #RRGGBB;" with a NAME of no ASCII but letters, digits, "-" and
// "_", and no NAME twice.
void CheckCss(const THistory& history) {
    const std::string css =
        CssCustomPropertiesText(NamedColors(history.Colors, history.Lookup()), {});
    const std::vector<std::string_view> lines = SplitLines(css);
    FUZZ_CHECK(lines.size() >= 3 && lines[1] == ":root {" && lines.back() == "}");
    std::set<std::string_view> names;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        FUZZ_CHECK(line.starts_with("  --") && line.ends_with(";"));
        const std::size_t colon = line.find(": #");
        FUZZ_CHECK(colon != std::string_view::npos && line.size() == colon + 3 + 6 + 1);
        const std::string_view name = line.substr(4, colon - 4);
        FUZZ_CHECK(!name.empty() && name.front() != '-' && name.back() != '-');
        for (const char c : name) {
            const bool ascii = static_cast<unsigned char>(c) < 0x80;
            FUZZ_CHECK(!ascii || IsDigit(c) || (c >= 'a' && c <= 'z') || c == '-' || c == '_');
        }
        FUZZ_CHECK(names.insert(name).second);
    }
}

} // namespace

// Written entry by entry, as the palette command writes them, every entry comes back with its
// own name (repeated colours too) and a GIMP palette's header with it, control characters as
// blanks.
void CheckEntryRoundTrips(const TPaletteRead& read) {
    std::vector<TColorListEntry> oneLine = read.Entries;
    for (TColorListEntry& entry : oneLine)
        entry.Comment = TrimBlanks(Blanked(entry.Comment));
    for (const TPaletteFormat format : {TPaletteFormat::pfGimp, TPaletteFormat::pfAse}) {
        const TPaletteRead reread =
            ReadPalette(PaletteFileBytes(format, NamedColors(read.Entries), read.Header,
                                         [](TGraphicsColor) { return std::string(); }));
        FUZZ_CHECK(reread.Fault.empty());
        if (format == TPaletteFormat::pfGimp) {
            FUZZ_CHECK(reread.Entries == oneLine);
            FUZZ_CHECK(reread.Header.Notes.size() == read.Header.Notes.size());
            for (std::size_t i = 0; i < read.Header.Notes.size(); ++i) {
                // After its "#", a line loses only the blanks at its end.
                std::string text = Blanked(read.Header.Notes[i].Text);
                while (!text.empty() && text.back() == ' ')
                    text.pop_back();
                FUZZ_CHECK(reread.Header.Notes[i].Before == read.Header.Notes[i].Before);
                FUZZ_CHECK(reread.Header.Notes[i].Text == text);
            }
        } else {
            FUZZ_CHECK(reread.Entries.size() == read.Entries.size());
            for (std::size_t i = 0; i < read.Entries.size(); ++i)
                FUZZ_CHECK(reread.Entries[i].Color == read.Entries[i].Color);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes = AsText(data, size);
    const TPaletteRead gimp = ParseGimpPalette(bytes);
    CheckGimpPalette(bytes, gimp);
    const TPaletteRead ase = ParseSwatchExchange(bytes);
    CheckSwatchExchange(bytes, ase);
    for (const TColorListEntry& entry : ase.Entries)
        FUZZ_CHECK(IsOneLine(entry.Comment));
    for (const TPaletteRead* read : {&gimp, &ase}) {
        CheckEntryRoundTrips(*read);
        const THistory history = Load(read->Entries);
        CheckRoundTrips(history);
        CheckCss(history);
    }
    return 0;
}
