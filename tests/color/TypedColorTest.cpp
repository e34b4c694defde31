// SPDX-License-Identifier: MIT
#include "TypedColor.h"

#include "TestColor.h"
#include "TypedValueTable.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedColor, TheTypedValueTable) {
    const struct {
        const char* Typed;
        std::optional<TGraphicsColor> Picked;
    } cases[] = {
        // Beyond the shared table.
        {"  \t 30 , 144 ,\t255 \r\n", RGB(30, 144, 255)},
        {"\"30\", \"144\", \"255\"", RGB(30, 144, 255)},
        {"x1E, %11, &17", RGB(30, 3, 15)},
        {"0x1E, 0, 0", std::nullopt}, // the "0x" counts as a prefix of the whole text
        {"0x#1E90FF", std::nullopt},
        {"##1E90FF", std::nullopt},
        {"1, 2, 3,", std::nullopt},
        {"1, 2, 3, 4", std::nullopt},
        {"1, 2, 99999999999", std::nullopt},
        {"1e90fg", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"1E90FF\u00A0", std::nullopt},
    };
    for (const auto& c : TypedValueTable)
        EXPECT_EQ(ParseTypedColor(c.Typed), c.Picked) << '"' << c.Typed << '"';
    for (const auto& c : cases)
        EXPECT_EQ(ParseTypedColor(c.Typed), c.Picked) << '"' << c.Typed << '"';
}

TEST(TypedColor, IntegerSyntax) {
    const struct {
        const char* Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {"0", 0},
        {"  \t42", 42},
        {"+7", 7},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$FF", 255},
        {"$ff", 255},
        {"xFF", 255},
        {"XfF", 255},
        {"0xFF", 255},
        {"0XFF", 255},
        {"-$FF", -255},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$100000000", std::nullopt},
        {"%101", 5},
        {"%102", std::nullopt},
        {"&17", 15},
        {"&8", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"1_000", std::nullopt},
        {"+-1", std::nullopt},
        {"\n1", std::nullopt},
        {"00000000000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(TypedColor, CommaListSplitting) {
    using Items = std::vector<std::string>;
    const struct {
        const char* Text;
        Items Expected;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"  a  b\tc  ", {"a", "b", "c"}},
        {"a, ,b", {"a", "", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"open", {"open"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaList(c.Text), c.Expected) << '"' << c.Text << '"';
}

} // namespace
