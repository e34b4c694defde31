// SPDX-License-Identifier: MIT
#include "GUITypes.h"

#include <gtest/gtest.h>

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

} // namespace
