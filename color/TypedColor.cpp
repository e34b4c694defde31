// SPDX-License-Identifier: MIT
#include "TypedColor.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

struct Radix {
    int Base;
    std::string_view Digits;
};

// Splits off the base prefix; no prefix means decimal.
Radix SplitRadix(std::string_view text) {
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"})
        if (text.starts_with(prefix)) return {16, text.substr(prefix.size())};
    if (text.starts_with('%')) return {2, text.substr(1)};
    if (text.starts_with('&')) return {8, text.substr(1)};
    return {10, text};
}

// The magnitude of the digits, or nothing when a digit is missing, foreign or too many.
std::optional<std::uint64_t> ParseMagnitude(std::string_view digits, int base,
                                            std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    const Radix radix = SplitRadix(text);
    const std::uint64_t limit = radix.Base != 10 ? 0xFFFFFFFFu
                                : negative       ? 2147483648u
                                                 : 2147483647u;
    const std::optional<std::uint64_t> magnitude = ParseMagnitude(radix.Digits, radix.Base, limit);
    if (!magnitude) return std::nullopt;
    // Two's complement in 32 bits, as the non-decimal forms are defined.
    const std::uint32_t bits = static_cast<std::uint32_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

// A quoted item from its opening quote: a doubled quote stands for one, an unclosed quote runs
// to the end. Returns the item and moves `pos` past the closing quote.
std::string ReadQuotedItem(std::string_view text, std::size_t& pos) {
    std::string item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                item += '"';
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        item += text[pos++];
    }
    return item;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

} // namespace

std::vector<std::string> SplitCommaList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        if (text[pos] == '"') {
            items.push_back(ReadQuotedItem(text, pos));
        } else {
            const std::size_t start = pos;
            while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != ',')
                ++pos;
            items.emplace_back(text.substr(start, pos - start));
        }
        SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            // A comma at the very end still separates an empty last item.
            if (pos == text.size()) items.emplace_back();
            SkipBlanks(text, pos);
        }
    }
    return items;
}

namespace {

// "$" followed by up to six characters, read with the integer syntax.
std::optional<std::int32_t> ParseAsHex(std::string_view digits) {
    char text[8] = {'$'};
    digits.copy(text + 1, 6);
    return ParseInteger(std::string_view(text, 1 + std::min<std::size_t>(digits.size(), 6)));
}

std::optional<TGraphicsColor> ParseHexForm(std::string_view t) {
    if (t.size() != 6 || !ParseAsHex(t)) return std::nullopt;
    const auto byte = [&](std::size_t at) { return std::uint8_t(*ParseAsHex(t.substr(at, 2))); };
    return JoinColor({byte(0), byte(2), byte(4)});
}

std::optional<TGraphicsColor> ParseListForm(std::string_view t) {
    const std::vector<std::string> items = SplitCommaList(t);
    if (items.size() != 3) return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const auto value = ParseInteger(TrimBlanks(items[i]));
        if (!value) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(*value & 0xFF);
    }
    return JoinColor({channels[0], channels[1], channels[2]});
}

std::optional<TGraphicsColor> ParsePlainColor(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    bool prefixed = false;
    if (t.starts_with('#')) {
        t.remove_prefix(1);
        prefixed = true;
    }
    if (t.starts_with("0x") || t.starts_with("0X")) {
        t.remove_prefix(2);
        prefixed = true;
    }
    if (const auto hex = ParseHexForm(t)) return hex;
    if (prefixed) return std::nullopt;
    return ParseListForm(t);
}

} // namespace

std::optional<TCssColor> ParseTypedValue(std::string_view text) {
    if (const auto plain = ParsePlainColor(text)) return TCssColor{*plain};
    return ParseCssColor(TrimBlanks(text));
}

std::optional<TGraphicsColor> ParseTypedColor(std::string_view text) {
    const auto value = ParseTypedValue(text);
    if (!value) return std::nullopt;
    return value->Color;
}
