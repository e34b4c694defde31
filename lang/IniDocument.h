// SPDX-License-Identifier: MIT
// The program's one INI implementation: the language catalogue reads it, the settings file reads
// and writes it. Text in, text out; no file access, so both callers decide where the bytes live.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/** One line inside a section. Comments and bare lines keep the line as the value, no key. */
struct TIniEntry {
    enum TKind {
        ekComment, ///< a line starting with ";"
        ekPair,    ///< split at the first "=", both sides trimmed
        ekBare,    ///< a line without "="
    };
    TKind Kind = ekPair;
    std::string Key;
    std::string Value;
};

struct TIniSection {
    std::string Name;
    std::vector<TIniEntry> Entries;
};

/** A section as it stands in an INI text: its name, and its lines from its own line on. */
struct TIniSectionText {
    std::string Name;
    std::string_view Text;
};

/**
 * The sections of an INI text in document order, found by their lines alone with the document's
 * rules: a reader that needs one section of a long text parses that one only.
 */
std::vector<TIniSectionText> SplitIniSections(std::string_view text);
/** Whether a stored section name or key matches the one wanted, as the document's look-ups do. */
bool IniNameMatches(std::string_view wanted, std::string_view stored);

/**
 * An INI text held in memory. Lines end with CR LF, a lone CR or a lone LF and are trimmed of
 * characters 0..32; names and keys match without regard to the case of A to Z only; the first
 * matching section and, within it, the first matching key win; an empty name or one starting
 * with ";" matches nothing. Text is UTF-8; a byte-order mark is an ordinary part of its line.
 */
class TIniDocument {
public:
    TIniDocument() = default;
    explicit TIniDocument(std::string_view text);

    /** The lines before the first section (file comments and ignored lines), never looked up. */
    const std::vector<std::string>& Preamble() const { return Preamble_; }
    const std::vector<TIniSection>& Sections() const { return Sections_; }

    /** Every section name in document order, duplicates included. */
    std::vector<std::string> ReadSections() const;
    /** True when the first section of that name holds at least one entry that is no comment. */
    bool SectionExists(std::string_view section) const;
    /** The stored value of the first matching key; none when the section or key is missing. */
    std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;
    /** The stored value, empty values included; fallback when the section or key is missing. */
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    /**
     * Changes the value on the key's own line, or adds the key at the end of its section, or
     * adds the section at the end. Throws std::invalid_argument for a name, key or value that
     * would not read back unchanged (line breaks, "=" in the key, blanks at the ends, ...).
     */
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    /** The document as text: every line ended by lineEnd, one empty line between sections. */
    std::string Text(std::string_view lineEnd = "\n") const;

private:
    void AddLine(std::string_view line);

    std::vector<std::string> Preamble_;
    std::vector<TIniSection> Sections_;
};
