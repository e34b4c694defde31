// SPDX-License-Identifier: MIT
// The INI line rules written out once more, from their statement and not from the code.
#pragma once

#include "FuzzSupport.h"
#include "IniDocument.h"

#include <string>
#include <string_view>
#include <vector>

inline bool IsSectionLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The document the line rules make of the text, found line by line: blank lines go, "[name]"
// opens a section, other lines before the first one are the preamble; in a section ";" starts
// a comment, a line with "=" is a pair split at its first "=", anything else a bare line.
struct TReferenceDocument {
    std::vector<std::string> Preamble;
    std::vector<TIniSection> Sections;
};

inline TIniEntry ReferenceEntry(std::string_view line) {
    if (line.front() == ';') return {TIniEntry::ekComment, "", std::string(line)};
    const std::size_t equals = line.find('=');
    if (equals == line.npos) return {TIniEntry::ekBare, "", std::string(line)};
    return {TIniEntry::ekPair, std::string(TrimBlanks(line.substr(0, equals))),
            std::string(TrimBlanks(line.substr(equals + 1)))};
}

inline TReferenceDocument ReferenceParse(std::string_view text) {
    TReferenceDocument document;
    for (std::string_view line : SplitLines(text)) {
        line = TrimBlanks(line);
        if (line.empty()) continue;
        if (IsSectionLine(line))
            document.Sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
        else if (document.Sections.empty())
            document.Preamble.emplace_back(line);
        else
            document.Sections.back().Entries.push_back(ReferenceEntry(line));
    }
    return document;
}
