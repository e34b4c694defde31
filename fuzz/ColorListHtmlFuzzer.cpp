// SPDX-License-Identifier: MIT
// The HTML page of a history whose value texts and comments are any bytes: no "<", ">", "&" or
// '"' of theirs reaches the page unescaped, and each cell reads back to its text.
#include "ColorList.h"
#include "FuzzSupport.h"

#include <cstdio>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>

namespace {

constexpr std::string_view Head =
    "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n"
    "<title>Huespotter - Colour List</title>\r\n</head>\r\n<body>\r\n"
    "<table style=\"text-align:left; font-family:Verdana, Courier, monospace; "
    "border-collapse:separate; border-spacing:2ex 0.5ex;\">\r\n"
    "<tr>\r\n<th>Colour Sample</th>\r\n<th>Colour Code</th>\r\n<th>Comment</th>\r\n</tr>\r\n";
constexpr std::string_view Tail = "</table>\r\n</body>\r\n</html>\r\n";

// The text of a cell: none of the four characters, and every "&" the start of one of their
// entities; nothing when it is not.
std::optional<std::string> Unescape(std::string_view cell) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string text;
    while (!cell.empty()) {
        const char c = cell.front();
        if (c == '<' || c == '>' || c == '"') return std::nullopt;
        if (c != '&') {
            text += c;
            cell.remove_prefix(1);
            continue;
        }
        bool known = false;
        for (const auto& [entity, character] : entities) {
            if (!cell.starts_with(entity)) continue;
            text += character;
            cell.remove_prefix(entity.size());
            known = true;
            break;
        }
        if (!known) return std::nullopt;
    }
    return text;
}

// Moves past the expected text, which must come next.
void Expect(std::string_view& page, std::string_view expected) {
    FUZZ_CHECK(page.starts_with(expected));
    page.remove_prefix(expected.size());
}

// The cell's text up to "</td>", which escaped text cannot hold.
std::string Cell(std::string_view& page) {
    Expect(page, "<td>");
    const std::size_t end = page.find("</td>\r\n");
    FUZZ_CHECK(end != page.npos);
    const std::optional<std::string> text = Unescape(page.substr(0, end));
    FUZZ_CHECK(text.has_value());
    page.remove_prefix(end + 7);
    return *text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    THistoryColors colors;
    std::map<TGraphicsColor, std::string> comments, values;
    while (input.remaining_bytes() > 0) {
        const TGraphicsColor color = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
        colors.push_back(color);
        comments[color] = input.ConsumeRandomLengthString();
        values[color] = input.ConsumeRandomLengthString();
    }
    const std::string page = ColorListHtml(
        NamedColors(colors, [&](TGraphicsColor c) -> const std::string& { return comments[c]; }),
        [&](TGraphicsColor c) { return values[c]; });

    std::string_view rest = page;
    Expect(rest, Head);
    for (const TGraphicsColor color : colors) {
        char sample[64];
        std::snprintf(sample, sizeof sample,
                      "<tr>\r\n<td style=\"background-color:#%02X%02X%02X\"></td>\r\n",
                      color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
        Expect(rest, sample);
        FUZZ_CHECK(Cell(rest) == values[color]);
        FUZZ_CHECK(Cell(rest) == comments[color]);
        Expect(rest, "</tr>\r\n");
    }
    FUZZ_CHECK(rest == Tail);
    return 0;
}
