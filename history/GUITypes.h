// SPDX-License-Identifier: MIT
#pragma once

#include "ColorList.h"
#include "ColorModel.h"

#include <cstddef>
#include <string>
#include <unordered_map>

/** The comment of each colour value, shared by every history entry of that colour. */
class TComments {
public:
    /** The colour's comment (UTF-8), empty when it has none. */
    const std::string& GetComment(TGraphicsColor color) const;
    /** Replaces the colour's comment; an empty text leaves it without one. */
    void SetComment(TGraphicsColor color, std::string text);
    void Clear();

private:
    // Never enumerated, so a hash map keeps every lookup constant-time; empty comments are not
    // stored, which reads the same as storing them.
    std::unordered_map<TGraphicsColor, std::string> Comments;
};

/**
 * Gives each colour of the entries that has no comment yet its first name, as the history keeps
 * one comment per colour; the number of other names of repeated colours that were dropped.
 */
std::size_t KeepFirstNames(const std::vector<TColorListEntry>& entries, TComments& comments);
