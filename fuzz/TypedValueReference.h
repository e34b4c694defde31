// SPDX-License-Identifier: MIT
// The typed value rules written out once more, from their statement and not from the code:
// the integer syntax, the items of a comma list and the two forms of a typed colour.
#pragma once

#include "CssColor.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TReferencePrefix {
    std::string_view Text;
    int Base;
};

// "0x" before the others, so that it is not taken for a decimal 0.
inline constexpr std::array<TReferencePrefix, 7> ReferencePrefixes = {
    {{"0x", 16}, {"0X", 16}, {"$", 16}, {"x", 16}, {"X", 16}, {"%", 2}, {"&", 8}}};

/** Blanks and tabs, a sign, a base prefix, digits read by std::from_chars; 32 bits. */
inline std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    int base = 10;
    for (const TReferencePrefix& prefix : ReferencePrefixes) {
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

/**
 * The items of a comma list without blanks at its ends, found from its tokens: words, quoted
 * items ("" inside stands for "), commas; blanks only part tokens. Every word or quoted item is
 * an item; a comma with no item since the previous comma (or the start) stands after an empty
 * item, and a comma at the end before one.
 */
inline std::vector<std::string> ReferenceListItems(std::string_view text) {
    std::vector<std::string> items;
    bool itemSinceComma = false, endsWithComma = false;
    for (std::size_t i = 0; i < text.size();) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        endsWithComma = text[i] == ',';
        if (text[i] == ',') {
            if (!itemSinceComma) items.emplace_back();
            itemSinceComma = false;
            ++i;
            continue;
        }
        std::string item;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') {
                    item += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    item += text[++i];
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            for (; i < text.size() && !IsBlank(text[i]) && text[i] != ','; ++i)
                item += text[i];
        }
        items.push_back(std::move(item));
        itemSinceComma = true;
    }
    if (endsWithComma) items.emplace_back();
    return items;
}

/** Red, green and blue in the colour's bytes, red lowest. */
inline std::uint32_t ReferenceColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

/**
 * A typed colour: after "#" and then "0x" (either may be missing), six hexadecimal digits;
 * otherwise, with no prefix, a list of exactly three items that are integers, low 8 bits each.
 */
inline std::optional<std::uint32_t> ReferencePlainColor(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    const std::size_t hash = t.starts_with('#') ? 1 : 0;
    const std::string_view afterHash = t.substr(hash);
    const std::size_t zeroX = afterHash.starts_with("0x") || afterHash.starts_with("0X") ? 2 : 0;
    const bool prefixed = hash + zeroX > 0;
    t.remove_prefix(hash + zeroX);
    if (t.size() == 6 && t.find_first_not_of("0123456789abcdefABCDEF") == t.npos) {
        std::uint32_t rgb = 0;
        std::from_chars(t.data(), t.data() + t.size(), rgb, 16);
        return ReferenceColor(rgb >> 16, rgb >> 8, rgb);
    }
    if (prefixed) return std::nullopt;
    const std::vector<std::string> items = ReferenceListItems(t);
    if (items.size() != 3) return std::nullopt;
    std::optional<std::int32_t> channels[3];
    for (int i = 0; i < 3; ++i)
        if (!(channels[i] = ReferenceInteger(TrimBlanks(items[i])))) return std::nullopt;
    return ReferenceColor(std::uint32_t(*channels[0]), std::uint32_t(*channels[1]),
                          std::uint32_t(*channels[2]));
}

/** A typed value: the plain forms above, else a CSS colour (whose own suites hold its rules). */
inline std::optional<std::uint32_t> ReferenceTypedColor(std::string_view text) {
    if (const auto plain = ReferencePlainColor(text)) return plain;
    if (const auto css = ParseCssColor(TrimBlanks(text))) return css->Color;
    return std::nullopt;
}
