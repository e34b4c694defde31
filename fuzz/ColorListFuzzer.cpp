// SPDX-License-Identifier: MIT
// The colour list reader over arbitrary bytes: it keeps to the line rules, and what it read,
// written as the program writes it, reads back to the same entries and comments.
#include "ColorList.h"
#include "FuzzSupport.h"
#include "GUITypes.h"

#include <charconv>

namespace {

std::optional<std::uint8_t> HexPair(std::string_view pair) {
    std::uint8_t value = 0;
    const auto [stop, error] = std::from_chars(pair.data(), pair.data() + 2, value, 16);
    if (error != std::errc() || stop != pair.data() + 2) return std::nullopt;
    return value;
}

std::optional<TGraphicsColor> LineColor(std::string_view line) {
    const auto red = HexPair(line.substr(0, 2)), green = HexPair(line.substr(3, 2)),
               blue = HexPair(line.substr(6, 2));
    if (!red || !green || !blue) return std::nullopt;
    return TGraphicsColor{*red} | TGraphicsColor{*green} << 8 | TGraphicsColor{*blue} << 16;
}

// Lines of 8 bytes or more give the entries in order up to the first one without a colour,
// whose number the parse reports.
void CheckAgainstLines(std::string_view text, const TColorListParse& parsed) {
    std::size_t entry = 0;
    std::optional<std::size_t> badLine;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t number = 1; number <= lines.size() && !badLine; ++number) {
        const std::string_view line = lines[number - 1];
        if (line.size() < 8) continue;
        const std::optional<TGraphicsColor> color = LineColor(line);
        if (!color) {
            badLine = number;
            continue;
        }
        FUZZ_CHECK(entry < parsed.Entries.size());
        FUZZ_CHECK(parsed.Entries[entry].Color == *color);
        FUZZ_CHECK(parsed.Entries[entry].Comment == TrimBlanks(line.substr(8)));
        ++entry;
    }
    FUZZ_CHECK(parsed.BadLine == badLine);
    FUZZ_CHECK(parsed.Entries.size() == entry);
}

// What the window keeps of a parse: the colours in order, one comment per colour.
struct THistory {
    THistoryColors Colors;
    TComments Comments;
};

void Load(const TColorListParse& parsed, THistory& history) {
    for (const TColorListEntry& entry : parsed.Entries) {
        history.Colors.push_back(entry.Color);
        history.Comments.SetComment(entry.Color, entry.Comment);
    }
}

std::string Save(const THistory& history) {
    return ColorListText(history.Colors, [&history](TGraphicsColor c) -> const std::string& {
        return history.Comments.GetComment(c);
    });
}

void CheckRoundTrip(const TColorListParse& parsed) {
    THistory history;
    Load(parsed, history);
    const std::string saved = Save(history);
    const TColorListParse reread = ParseColorList(saved);
    FUZZ_CHECK(!reread.BadLine);
    FUZZ_CHECK(reread.Entries.size() == history.Colors.size());
    for (std::size_t i = 0; i < reread.Entries.size(); ++i) {
        FUZZ_CHECK(reread.Entries[i].Color == history.Colors[i]);
        FUZZ_CHECK(reread.Entries[i].Comment == history.Comments.GetComment(history.Colors[i]));
    }
    THistory again;
    Load(reread, again);
    FUZZ_CHECK(Save(again) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const TColorListParse parsed = ParseColorList(text);
    CheckAgainstLines(text, parsed);
    CheckRoundTrip(parsed);
    return 0;
}
