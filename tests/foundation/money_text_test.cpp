/*
 * Checks that an int amount becomes text with a dollar sign, a minus after it for negative
 * amounts, and commas between groups of three digits.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/money_text.hpp"

using sl::convert_to_money;

TEST(MoneyText, GroupsDigitsByThree) {
    const std::pair<int, const char*> cases[] = {
        {0, "$0"},           {7, "$7"},           {123, "$123"},         {999, "$999"},
        {1000, "$1,000"},    {1100, "$1,100"},    {1234, "$1,234"},      {25500, "$25,500"},
        {100000, "$100,000"}, {999999, "$999,999"}, {1000000, "$1,000,000"}, {1100000, "$1,100,000"},
        {1234567, "$1,234,567"}, {INT_MAX, "$2,147,483,647"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(convert_to_money(value), text) << value;
}

TEST(MoneyText, NegativeAmountKeepsItsSign) {
    EXPECT_EQ(convert_to_money(-100), "$-100");
    EXPECT_EQ(convert_to_money(-1234), "$-1,234");
    // INT_MIN has no positive int counterpart, so the digits cannot come from simply negating the
    // value.
    EXPECT_EQ(convert_to_money(INT_MIN), "$-2,147,483,648");
}
