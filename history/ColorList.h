// SPDX-License-Identifier: MIT
// The colour list file: read and written as text, written as an HTML page.
#pragma once

#include "ColorModel.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/** The largest colour list or palette file that is read: far above any list a person picks,
 * 26 million entries of the shortest line, 2.6 million with a comment of 90 bytes each. */
inline constexpr std::int64_t ColorListSizeLimit = std::int64_t(256) << 20;

/** The history's colours, newest first; a deque, so that a new pick goes in front in O(1). */
using THistoryColors = std::deque<TGraphicsColor>;

struct TColorListEntry {
    TGraphicsColor Color = 0;
    /** UTF-8, trimmed of characters 0..32 at both ends. */
    std::string Comment;
    friend bool operator==(const TColorListEntry&, const TColorListEntry&) = default;
};

struct TColorListParse {
    std::vector<TColorListEntry> Entries;
    /** The 1-based number of the first line that is not a colour line; none when all are. */
    std::optional<std::size_t> BadLine;
};

/** Reads a whole colour list text; on a bad line, Entries holds the lines before it. */
TColorListParse ParseColorList(std::string_view text);

/** The text without the characters of codes 0 to 32 at either end. */
std::string_view TrimControls(std::string_view text);
/** The next line without its break (CR LF, LF or CR); moves `text` past both. */
std::string_view NextLine(std::string_view& text);
/** Red, green and blue as two upper-case hexadecimal digits each, the separator between. */
void AppendHexColor(std::string& out, TGraphicsColor color, std::string_view separator);

/** Gives the comment of a colour, as the comments map holds it. */
using TCommentLookup = std::function<const std::string&(TGraphicsColor)>;
/** Gives the value text of a colour in the chosen notation (UTF-8). */
using TValueText = std::function<std::string(TGraphicsColor)>;

/**
 * Colours in order, each with a name of its own, as the writers take them: the history's
 * colours with the comments of their colours, or the entries of a file, each with its name.
 * It refers to what it was made from, which must outlive it.
 */
struct TNamedColors {
    std::size_t Count = 0;
    std::function<TGraphicsColor(std::size_t)> ColorAt;
    std::function<const std::string&(std::size_t)> NameAt;
};
/** The history's colours, each named by its colour's comment. */
TNamedColors NamedColors(const THistoryColors& colors, const TCommentLookup& comment);
/** The entries, each with its own name, repeated colours included. */
TNamedColors NamedColors(const std::vector<TColorListEntry>& entries);

/** The text file of the colours, in order, each line ending in CR LF; a CR or LF inside a
 * name is written as a blank, so every entry stays one line. */
std::string ColorListText(const TNamedColors& colors);
std::string ColorListText(const THistoryColors& colors, const TCommentLookup& comment);

/** The HTML page of the colours, value texts and names escaped for HTML. */
std::string ColorListHtml(const TNamedColors& colors, const TValueText& valueText);

/** The five characters that change the meaning of HTML text or attributes, escaped. */
std::string EscapeHtml(std::string_view text);
