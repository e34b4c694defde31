// SPDX-License-Identifier: MIT
#include "GUITypes.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Comments, OneCommentPerColourReplacedOrCleared) {
    TComments comments;
    EXPECT_EQ(comments.GetComment(0xFF8000), "");
    comments.SetComment(0xFF8000, "logo");
    comments.SetComment(0x0080FF, "  sky  ");
    EXPECT_EQ(comments.GetComment(0xFF8000), "logo");
    EXPECT_EQ(comments.GetComment(0x0080FF), "  sky  ") << "kept exactly as entered";
    comments.SetComment(0xFF8000, "brand");
    EXPECT_EQ(comments.GetComment(0xFF8000), "brand");
    comments.SetComment(0xFF8000, "");
    EXPECT_EQ(comments.GetComment(0xFF8000), "");
    EXPECT_EQ(comments.GetComment(0x1FF8000), "") << "colour values compare as exact numbers";
    comments.Clear();
    EXPECT_EQ(comments.GetComment(0x0080FF), "");
}

TEST(Comments, EachColourKeepsTheFirstNameItWasGiven) {
    const struct {
        const char* Name;
        std::vector<TColorListEntry> Entries;
        std::string Kept;
        std::size_t Dropped;
    } cases[] = {
        {"one name", {{1, "Red"}}, "Red", 0},
        {"the same name again", {{1, "Red"}, {1, "Red"}}, "Red", 0},
        {"another name later", {{1, "Maroon"}, {1, "Dark red"}, {1, "Red"}}, "Maroon", 2},
        {"an unnamed entry later wipes nothing", {{1, "Maroon"}, {1, ""}}, "Maroon", 0},
        {"an unnamed entry first", {{1, ""}, {1, "Maroon"}}, "Maroon", 0},
        {"no name at all", {{1, ""}, {1, ""}}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TComments comments;
        EXPECT_EQ(KeepFirstNames(c.Entries, comments), c.Dropped) << c.Name;
        EXPECT_EQ(comments.GetComment(1), c.Kept) << c.Name;
    }
}

} // namespace
