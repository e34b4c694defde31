// SPDX-License-Identifier: MIT
// The integer syntax, the comma list and typed colour values over arbitrary text.
#include "ColorText.h"
#include "FuzzSupport.h"
#include "TypedColor.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

struct TPrefix {
    std::string_view Text;
    int Base;
};

// "0x" before the others, so that it is not taken for a decimal 0.
constexpr std::array<TPrefix, 7> Prefixes = {
    {{"0x", 16}, {"0X", 16}, {"$", 16}, {"x", 16}, {"X", 16}, {"%", 2}, {"&", 8}}};

// The integer syntax once more, with std::from_chars reading the digits.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    int base = 10;
    for (const TPrefix& prefix : Prefixes) {
        if (!text.starts_with(prefix.Text)) continue;
        text.remove_prefix(prefix.Text.size());
        base = prefix.Base;
        break;
    }
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
    if (text.empty() || stop != end || error != std::errc()) return std::nullopt;
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    if (magnitude > limit) return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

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
}

bool IsSixHexDigits(std::string_view text) {
    return text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == text.npos;
}

// Six hexadecimal digits read as such after the optional "#" and "0x", never as a list.
void CheckHexForm(std::string_view text, std::optional<TGraphicsColor> color) {
    std::string_view digits = TrimBlanks(text);
    if (digits.starts_with('#')) digits.remove_prefix(1);
    if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
    if (!IsSixHexDigits(digits)) return;
    std::uint32_t rgb = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
    FUZZ_CHECK(color == (rgb >> 16 | (rgb & 0xFF00) | (rgb & 0xFF) << 16));
}

void CheckTypedColor(std::string_view text) {
    const std::optional<TGraphicsColor> color = ParseTypedColor(text);
    FUZZ_CHECK(ParseTypedColor(" \t" + std::string(text) + "\r\n ") == color);
    CheckHexForm(text, color);
    if (!color) return;
    FUZZ_CHECK(*color <= 0xFFFFFF);
    for (const TDisplayType notation : {dtHTML, dtRGB, dtHex})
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
