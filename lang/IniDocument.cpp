// SPDX-License-Identifier: MIT
#include "IniDocument.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only A to Z fold: other letters must match exactly, whatever the process locale says.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsMatchable(std::string_view name) {
    return !name.empty() && name.front() != ';';
}

bool IsSectionLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The first CR or LF, or npos: the library's vectorised search for the LF, then for a CR before
// it, where find_first_of calls out for each byte and a loop takes each byte on its own.
std::size_t LineEnd(std::string_view text) {
    if (text.empty()) return text.npos;
    const auto* lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    const std::size_t beforeLf = lf ? std::size_t(lf - text.data()) : text.size();
    if (const auto* cr = static_cast<const char*>(std::memchr(text.data(), '\r', beforeLf)))
        return std::size_t(cr - text.data());
    return lf ? beforeLf : text.npos;
}

// Calls onLine with each line, untrimmed, and where it starts in the text. Any CR or LF ends a
// line; the empty line this makes inside CR LF is skipped by every reader anyway.
template <class OnLine> void ForEachLine(std::string_view text, OnLine onLine) {
    for (std::size_t start = 0;;) {
        const auto end = LineEnd(text.substr(start));
        onLine(text.substr(start, end), start);
        if (end == text.npos) return;
        start += end + 1;
    }
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

// A non-empty line inside a section.
TIniEntry ParseEntry(std::string_view line) {
    if (line.front() == ';') return {TIniEntry::ekComment, {}, std::string(line)};
    const auto separator = line.find('=');
    if (separator == line.npos) return {TIniEntry::ekBare, {}, std::string(line)};
    return {TIniEntry::ekPair, std::string(Trim(line.substr(0, separator))),
            std::string(Trim(line.substr(separator + 1)))};
}

std::string EntryLine(const TIniEntry& entry) {
    return entry.Kind == TIniEntry::ekPair ? entry.Key + '=' + entry.Value : entry.Value;
}

// Works on const and mutable containers alike; null when nothing matches.
template <class Items, class Predicate> auto FindFirst(Items& items, Predicate matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? decltype(&*found){} : &*found;
}

template <class Sections> auto FindSection(Sections& sections, std::string_view name) {
    return FindFirst(sections, [&](const TIniSection& s) { return IniNameMatches(name, s.Name); });
}

// Comments and bare lines have an empty key, which matches nothing.
template <class Entries> auto FindKey(Entries& entries, std::string_view key) {
    return FindFirst(entries, [&](const TIniEntry& e) { return IniNameMatches(key, e.Key); });
}

bool SectionReadsBack(std::string_view section) {
    return IsMatchable(section) && !HasLineBreak(section);
}

// Catches keys with "=" or blanks at their ends, values with blanks at their ends, and lines
// that would read as a comment or a section.
bool PairReadsBack(std::string_view key, std::string_view value) {
    const TIniEntry pair{TIniEntry::ekPair, std::string(key), std::string(value)};
    const std::string line = EntryLine(pair);
    if (!IsMatchable(key) || HasLineBreak(line) || IsSectionLine(line)) return false;
    const TIniEntry parsed = ParseEntry(line);
    return parsed.Key == key && parsed.Value == value;
}

} // namespace

bool IniNameMatches(std::string_view wanted, std::string_view stored) {
    return IsMatchable(wanted) && std::ranges::equal(wanted, stored, {}, FoldAscii, FoldAscii);
}

std::vector<TIniSectionText> SplitIniSections(std::string_view text) {
    std::vector<TIniSectionText> sections;
    ForEachLine(text, [&](std::string_view line, std::size_t start) {
        line = Trim(line);
        if (!IsSectionLine(line)) return;
        if (!sections.empty()) {
            std::string_view& before = sections.back().Text;
            before = before.substr(0, start - std::size_t(before.data() - text.data()));
        }
        sections.push_back({std::string(line.substr(1, line.size() - 2)), text.substr(start)});
    });
    return sections;
}

TIniDocument::TIniDocument(std::string_view text) {
    ForEachLine(text, [this](std::string_view line, std::size_t) { AddLine(line); });
}

void TIniDocument::AddLine(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return;
    if (IsSectionLine(line))
        Sections_.push_back({std::string(line.substr(1, line.size() - 2)), {}});
    else if (Sections_.empty())
        Preamble_.emplace_back(line);
    else
        Sections_.back().Entries.push_back(ParseEntry(line));
}

std::vector<std::string> TIniDocument::ReadSections() const {
    std::vector<std::string> names;
    for (const TIniSection& section : Sections_)
        names.push_back(section.Name);
    return names;
}

bool TIniDocument::SectionExists(std::string_view section) const {
    const TIniSection* found = FindSection(Sections_, section);
    return found && std::ranges::any_of(found->Entries, [](const TIniEntry& e) {
               return e.Kind != TIniEntry::ekComment;
           });
}

std::optional<std::string> TIniDocument::FindValue(std::string_view section,
                                                   std::string_view key) const {
    const TIniSection* foundSection = FindSection(Sections_, section);
    const TIniEntry* entry = foundSection ? FindKey(foundSection->Entries, key) : nullptr;
    if (!entry) return std::nullopt;
    return entry->Value;
}

std::string TIniDocument::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
    return FindValue(section, key).value_or(std::string(fallback));
}

void TIniDocument::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
    if (!SectionReadsBack(section) || !PairReadsBack(key, value))
        throw std::invalid_argument("INI entry would not read back: [" + std::string(section) +
                                    "] " + std::string(key));
    TIniSection* foundSection = FindSection(Sections_, section);
    // Braces: clang 14 has no parenthesised aggregate initialisation.
    if (!foundSection)
        foundSection = &Sections_.emplace_back(TIniSection{std::string(section), {}});
    if (TIniEntry* entry = FindKey(foundSection->Entries, key))
        entry->Value = value;
    else
        foundSection->Entries.push_back({TIniEntry::ekPair, std::string(key), std::string(value)});
}

std::string TIniDocument::Text(std::string_view lineEnd) const {
    std::string text;
    const auto addLine = [&](std::string_view line) {
        text += line;
        text += lineEnd;
    };
    for (const std::string& line : Preamble_)
        addLine(line);
    for (const TIniSection& section : Sections_) {
        if (!text.empty()) text += lineEnd;
        addLine('[' + section.Name + ']');
        for (const TIniEntry& entry : section.Entries)
            addLine(EntryLine(entry));
    }
    return text;
}
