// SPDX-License-Identifier: MIT
// The INI document over arbitrary text: the parse is what the line rules make of the text,
// look-ups find the first match folding A to Z only, and what is written reads back while
// everything else stays.
#include "FuzzSupport.h"
#include "IniDocument.h"
#include "IniReference.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <stdexcept>

namespace {

bool SameEntry(const TIniEntry& a, const TIniEntry& b) {
    return a.Kind == b.Kind && a.Key == b.Key && a.Value == b.Value;
}

bool SameSection(const TIniSection& a, const TIniSection& b) {
    return a.Name == b.Name && std::ranges::equal(a.Entries, b.Entries, SameEntry);
}

bool SameDocument(const TIniDocument& a, const TIniDocument& b) {
    return a.Preamble() == b.Preamble() &&
           std::ranges::equal(a.Sections(), b.Sections(), SameSection);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

bool IsTrimmed(std::string_view text) {
    return TrimBlanks(text) == text;
}

void CheckEntry(const TIniEntry& entry) {
    FUZZ_CHECK(!HasLineBreak(entry.Key) && !HasLineBreak(entry.Value));
    switch (entry.Kind) {
    case TIniEntry::ekComment:
        FUZZ_CHECK(entry.Key.empty() && entry.Value.starts_with(';') && IsTrimmed(entry.Value));
        break;
    case TIniEntry::ekPair:
        FUZZ_CHECK(entry.Key.find('=') == std::string::npos && !entry.Key.starts_with(';'));
        FUZZ_CHECK(IsTrimmed(entry.Key) && IsTrimmed(entry.Value));
        FUZZ_CHECK(!IsSectionLine(entry.Key + '=' + entry.Value));
        break;
    case TIniEntry::ekBare:
        FUZZ_CHECK(entry.Key.empty() && entry.Value.find('=') == std::string::npos);
        FUZZ_CHECK(!entry.Value.empty() && IsTrimmed(entry.Value) && !IsSectionLine(entry.Value));
        FUZZ_CHECK(!entry.Value.starts_with(';'));
        break;
    }
}

// The parse holds nothing that the line rules could not have made.
void CheckStructure(const TIniDocument& ini) {
    for (const std::string& line : ini.Preamble())
        FUZZ_CHECK(!line.empty() && IsTrimmed(line) && !HasLineBreak(line) && !IsSectionLine(line));
    for (const TIniSection& section : ini.Sections()) {
        FUZZ_CHECK(!HasLineBreak(section.Name));
        for (const TIniEntry& entry : section.Entries)
            CheckEntry(entry);
    }
}

void CheckAgainstLines(std::string_view text, const TIniDocument& ini) {
    const TReferenceDocument expected = ReferenceParse(text);
    FUZZ_CHECK(ini.Preamble() == expected.Preamble);
    FUZZ_CHECK(std::ranges::equal(ini.Sections(), expected.Sections, SameSection));
}

bool IsMatchable(std::string_view name) {
    return !name.empty() && name.front() != ';';
}

const TIniSection* FirstSection(const TIniDocument& ini, std::string_view name) {
    if (!IsMatchable(name)) return nullptr;
    for (const TIniSection& section : ini.Sections())
        if (EqualFoldingAscii(section.Name, name)) return &section;
    return nullptr;
}

const TIniEntry* FirstPair(const TIniSection* section, std::string_view key) {
    if (!section || !IsMatchable(key)) return nullptr;
    for (const TIniEntry& entry : section->Entries)
        if (entry.Kind == TIniEntry::ekPair && EqualFoldingAscii(entry.Key, key)) return &entry;
    return nullptr;
}

std::optional<std::string> ExpectedValue(const TIniDocument& ini, std::string_view section,
                                         std::string_view key) {
    const TIniEntry* pair = FirstPair(FirstSection(ini, section), key);
    return pair ? std::optional(pair->Value) : std::nullopt;
}

void CheckLookUp(const TIniDocument& ini, std::string_view section, std::string_view key) {
    const std::optional<std::string> expected = ExpectedValue(ini, section, key);
    FUZZ_CHECK(ini.FindValue(section, key) == expected);
    FUZZ_CHECK(ini.FindValue(SwapAsciiCase(section), SwapAsciiCase(key)) == expected);
    FUZZ_CHECK(ini.ReadString(section, key, "\n") == expected.value_or("\n"));
}

void CheckLookUps(const TIniDocument& ini) {
    for (const TIniSection& section : ini.Sections()) {
        const TIniSection* first = FirstSection(ini, section.Name);
        const bool exists = first && std::ranges::any_of(first->Entries, [](const TIniEntry& e) {
                                return e.Kind != TIniEntry::ekComment;
                            });
        FUZZ_CHECK(ini.SectionExists(section.Name) == exists);
        for (const TIniEntry& entry : section.Entries)
            CheckLookUp(ini, section.Name,
                        entry.Kind == TIniEntry::ekPair ? entry.Key : entry.Value);
    }
}

void CheckTextReadsBack(const TIniDocument& ini) {
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
        const std::string text = ini.Text(lineEnd);
        const TIniDocument again(text);
        FUZZ_CHECK(SameDocument(again, ini));
        FUZZ_CHECK(again.Text(lineEnd) == text);
    }
}

// Every section but the written one is as it was, in its place; a new one comes last.
void CheckOthersKept(const TIniDocument& before, const TIniDocument& after,
                     std::string_view section, std::string_view key) {
    FUZZ_CHECK(after.Preamble() == before.Preamble());
    const TIniSection* written = FirstSection(before, section);
    const std::size_t added = written ? 0 : 1;
    FUZZ_CHECK(after.Sections().size() == before.Sections().size() + added);
    for (std::size_t i = 0; i < before.Sections().size(); ++i) {
        const TIniSection& old = before.Sections()[i];
        const TIniSection& now = after.Sections()[i];
        if (&old != written) {
            FUZZ_CHECK(SameSection(old, now));
            continue;
        }
        const TIniEntry* changed = FirstPair(written, key);
        FUZZ_CHECK(now.Entries.size() == old.Entries.size() + (changed ? 0 : 1));
        for (std::size_t e = 0; e < old.Entries.size(); ++e)
            if (&old.Entries[e] != changed) FUZZ_CHECK(SameEntry(old.Entries[e], now.Entries[e]));
    }
}

void CheckWrite(TIniDocument& ini, const std::string& section, const std::string& key,
                const std::string& value, bool mustSucceed) {
    const TIniDocument before = ini;
    try {
        ini.WriteString(section, key, value);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!mustSucceed);
        FUZZ_CHECK(SameDocument(ini, before));
        return;
    }
    FUZZ_CHECK(ini.FindValue(section, key) == value);
    FUZZ_CHECK(TIniDocument(ini.Text()).FindValue(section, key) == value);
    CheckOthersKept(before, ini, section, key);
}

std::string Letters(const std::string& text, const char* fallback) {
    std::string letters;
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            letters += c;
    return letters.empty() ? fallback : letters;
}

// Any value without line breaks or blanks at its ends is one the document must take.
std::string StorableValue(const std::string& text) {
    std::string value(TrimBlanks(text));
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    return std::string(TrimBlanks(value));
}

} // namespace

// Each section found by its lines alone parses to the document's section of that place.
void CheckSplit(std::string_view text, const TIniDocument& ini) {
    const std::vector<TIniSectionText> split = SplitIniSections(text);
    FUZZ_CHECK(split.size() == ini.Sections().size());
    for (std::size_t i = 0; i < split.size() && i < ini.Sections().size(); ++i) {
        const TIniDocument alone(split[i].Text);
        FUZZ_CHECK(split[i].Name == ini.Sections()[i].Name);
        FUZZ_CHECK(alone.Preamble().empty() && alone.Sections().size() == 1 &&
                   SameSection(alone.Sections().front(), ini.Sections()[i]));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString();
    TIniDocument ini(text);
    CheckAgainstLines(text, ini);
    CheckSplit(text, ini);
    CheckStructure(ini);
    CheckTextReadsBack(ini);
    CheckLookUps(ini);
    while (input.remaining_bytes() > 0) {
        const std::string section = input.ConsumeRandomLengthString();
        const std::string key = input.ConsumeRandomLengthString();
        const std::string value = input.ConsumeRandomLengthString();
        CheckWrite(ini, section, key, value, false);
        CheckWrite(ini, Letters(section, "S"), Letters(key, "K"), StorableValue(value), true);
    }
    CheckTextReadsBack(ini);
    return 0;
}
