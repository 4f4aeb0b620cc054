/*
 * Fixes how text becomes a number and a number becomes text. Reading refuses anything but one
 * whole number; the three ways of rounding differ and are checked apart.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace corvilan {
namespace {

TEST(Numbers, ReadingTakesOnlyWholeWellFormedNumbers) {
    EXPECT_EQ(toNumber("\t +1.5e2 "), 150);
    EXPECT_EQ(toNumber("-,5", ','), -0.5);
    // "1e999" is refused because it exceeds the range of a double, rather than read as infinity.
    for (const char* text : {"", " ", "-", "1 2", "12a", "1,500", "inf", "nan", "0x10", "1e999", "+-1"}) {
        EXPECT_FALSE(tryNumber(text)) << text;
    }
    EXPECT_FALSE(tryNumber("1.5", ','));
}

TEST(Numbers, DecimalsOfAnyLengthGiveTheNearestDouble) {
    const std::pair<const char*, double> cases[] = {
        {"0.3", 0.3},
        {"-179.9999", -179.9999},
        {"5.", 5},
        {".00000000000007", 7e-14},
        {"9.999999999999999", 9.999999999999999},
        {"1234567890.1234567890123", 1234567890.1234567890123},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(toNumber(text), number) << text;
    for (const char* text : {".", "-.", "1.2.3", "--1"}) EXPECT_FALSE(tryNumber(text)) << text;
}

TEST(Numbers, IntegersRoundAHalfToTheEvenNeighbour) {
    EXPECT_EQ(toInteger("2.5"), 2);
    EXPECT_EQ(toInteger("3.5"), 4);
    // This is 2^53 + 1, which no double can hold, so the digits must not pass through one. The
    // next value, 2^63, is one too large for 64 bits.
    EXPECT_EQ(toInteger("9007199254740993"), 9007199254740993);
    EXPECT_THROW(toInteger("9223372036854775808"), RowError);
}

TEST(Numbers, MasksRoundAHalfAwayFromZero) {
    // The double nearest 1.005 lies slightly below it, yet gives 1.01: rounding follows the
    // decimal digits. A negative value that rounds to zero loses its sign.
    const std::tuple<double, int, const char*> cases[] = {
        {1.0 / 3, 3, "0.333"}, {0.0625, 3, "0.063"},  {1.005, 2, "1.01"},    {9.9996, 3, "10.000"},
        {0.0005, 3, "0.001"},  {0.00004, 3, "0.000"}, {-0.0001, 3, "0.000"}, {-2.5, 0, "-3"},
        {0.4, 0, "0"},         {0.5, 0, "1"},         {0, 2, "0.00"},        {1e20, 1, "100000000000000000000.0"},
    };
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(formatFixed(value, decimals), text);
    EXPECT_EQ(formatFixed(1.5, 1, ','), "1,5");
}

TEST(Numbers, TheShortestFormHasNoNoiseAndNoExponent) {
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatNumber(1200), "1200");
    EXPECT_EQ(formatNumber(0), "0");
    EXPECT_EQ(formatNumber(-2.5e-5), "-0.000025");
    // Seven digits hide the noise of a float, whose third is about 0.33333334.
    EXPECT_EQ(formatNumber(1.0F / 3, 7), "0.3333333");
}

}  // namespace
}  // namespace corvilan
