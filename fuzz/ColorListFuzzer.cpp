// SPDX-License-Identifier: MIT
// The colour list over arbitrary bytes: the reader keeps to the line rules, and a history with
// comments of any bytes is written as the format says and reads back to the same entries.
#include "ColorList.h"
#include "FuzzSupport.h"
#include "GUITypes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fuzzer/FuzzedDataProvider.h>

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

// A history made of the same bytes: colours with comments of any bytes, line breaks and
// control characters included, as the comments map may hold them.
struct THistory {
    THistoryColors Colors;
    TComments Comments;
};

THistory HistoryFrom(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    THistory history;
    while (input.remaining_bytes() > 0) {
        const TGraphicsColor color = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
        history.Colors.push_back(color);
        history.Comments.SetComment(color, input.ConsumeRandomLengthString());
    }
    return history;
}

// A comment as its line holds it: CR and LF are blanks, so that the entry stays one line.
std::string OneLine(std::string comment) {
    std::ranges::replace(comment, '\r', ' ');
    std::ranges::replace(comment, '\n', ' ');
    return comment;
}

// Each colour as "RR GG BB" in upper-case digits, a blank and its comment when it has one,
// then CR LF.
std::string ReferenceText(const THistory& history) {
    std::string text;
    for (const TGraphicsColor color : history.Colors) {
        char line[9];
        std::snprintf(line, sizeof line, "%02X %02X %02X", color & 0xFF, color >> 8 & 0xFF,
                      color >> 16 & 0xFF);
        text += line;
        if (const std::string& comment = history.Comments.GetComment(color); !comment.empty())
            text += ' ' + OneLine(comment);
        text += "\r\n";
    }
    return text;
}

// Written and read again, every entry comes back in order with its comment on one line, only
// without the blanks at its ends that the reader drops.
void CheckRoundTrip(const THistory& history) {
    const std::string saved =
        ColorListText(history.Colors, [&history](TGraphicsColor c) -> const std::string& {
            return history.Comments.GetComment(c);
        });
    FUZZ_CHECK(saved == ReferenceText(history));
    const TColorListParse reread = ParseColorList(saved);
    FUZZ_CHECK(!reread.BadLine);
    FUZZ_CHECK(reread.Entries.size() == history.Colors.size());
    for (std::size_t i = 0; i < reread.Entries.size(); ++i) {
        FUZZ_CHECK(reread.Entries[i].Color == history.Colors[i]);
        FUZZ_CHECK(reread.Entries[i].Comment ==
                   TrimBlanks(OneLine(history.Comments.GetComment(history.Colors[i]))));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    CheckAgainstLines(text, ParseColorList(text));
    CheckRoundTrip(HistoryFrom(data, size));
    return 0;
}
