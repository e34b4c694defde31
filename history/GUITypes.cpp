// SPDX-License-Identifier: MIT
#include "GUITypes.h"

const std::string& TComments::GetComment(TGraphicsColor color) const {
    static const std::string none;
    const auto found = Comments.find(color);
    return found == Comments.end() ? none : found->second;
}

void TComments::SetComment(TGraphicsColor color, std::string text) {
    if (text.empty())
        Comments.erase(color);
    else
        Comments[color] = std::move(text);
}

void TComments::Clear() {
    Comments.clear();
}

std::size_t KeepFirstNames(const std::vector<TColorListEntry>& entries, TComments& comments) {
    std::size_t dropped = 0;
    for (const TColorListEntry& entry : entries) {
        if (entry.Comment.empty()) continue;
        const std::string& kept = comments.GetComment(entry.Color);
        if (kept.empty())
            comments.SetComment(entry.Color, entry.Comment);
        else if (kept != entry.Comment)
            ++dropped;
    }
    return dropped;
}
