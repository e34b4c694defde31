// SPDX-License-Identifier: MIT
// The integer syntax, the comma list and typed colour values over arbitrary text, each checked
// against the rules written out once more in TypedValueReference.h.
#include "ColorText.h"
#include "FuzzSupport.h"
#include "TypedColor.h"
#include "TypedValueReference.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

std::string InBase(std::int32_t value, std::string_view prefix, int base) {
    std::array<char, 40> digits{};
    const auto bits = static_cast<std::uint32_t>(value);
    const auto end = std::to_chars(digits.begin(), digits.end(), bits, base).ptr;
    return std::string(prefix) + std::string(digits.begin(), end);
}

void CheckInteger(std::string_view text) {
    const std::optional<std::int32_t> value = ParseInteger(text);
    FUZZ_CHECK(value == ReferenceInteger(text));
    if (!value) return;
    // Every base writes every value in a form that reads back.
    FUZZ_CHECK(ParseInteger(std::to_string(*value)) == value);
    for (const auto& [prefix, base] : {std::pair{"$", 16}, {"%", 2}, {"&", 8}})
        FUZZ_CHECK(ParseInteger(InBase(*value, prefix, base)) == value);
}

// Each item in quotes, inner quotes doubled, joined by commas.
std::string QuotedList(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ',';
        text += '"';
        for (const char c : item)
            text.append(c == '"' ? 2 : 1, c);
        text += '"';
    }
    return text;
}

void CheckCommaList(std::string_view text) {
    const std::vector<std::string> items = SplitCommaList(text);
    FUZZ_CHECK(SplitCommaList(QuotedList(items)) == items);
    // The reference knows lists without blanks at their ends, as a typed value gives them.
    const std::string_view trimmed = TrimBlanks(text);
    FUZZ_CHECK(SplitCommaList(trimmed) == ReferenceListItems(trimmed));
}

void CheckTypedColor(std::string_view text) {
    const std::optional<TGraphicsColor> color = ParseTypedColor(text);
    FUZZ_CHECK(color == ReferenceTypedColor(text));
    FUZZ_CHECK(ParseTypedColor(" \t" + std::string(text) + "\r\n ") == color);
    if (!color) return;
    FUZZ_CHECK(*color <= 0xFFFFFF);
    // The CSS strings' digits are enough to read every colour back.
    for (const TDisplayType notation :
         {dtHTML, dtRGB, dtHex, dtCssRGB, dtCssName, dtCssLab, dtCssLCh, dtCssOKLab, dtCssOKLCH})
        FUZZ_CHECK(ParseTypedColor(FormatColorValue(*color, notation, {})) == color);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    CheckInteger(text);
    CheckCommaList(text);
    CheckTypedColor(text);
    return 0;
}
