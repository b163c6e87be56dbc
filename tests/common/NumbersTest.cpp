/*
 * Checks the numeric helpers against tables of inputs and expected results: rounding to yen,
 * reading decimal and whole-number text, turning full-width CP932 digits into ASCII, and
 * formatting doubles as plain decimals. Each case streams its input as the failure message, so a
 * failing row can be found in the output.
 */
#include "common/Numbers.h"
#include "common/Sjis.h"

#include <gtest/gtest.h>

using namespace torvane;

// Ties go to the even neighbour (1500.5 gives 1500, 1501.5 gives 1502, -1.5 gives -2), and values
// beyond the int32 range clamp to INT32_MAX or INT32_MIN instead of wrapping.
TEST(Numbers, YenRoundsHalvesToEven) {
    struct Case {
        double value;
        int32_t yen;
    } cases[] = {{1500.5, 1500},    {1501.5, 1502},    {499.5, 500},   {0.5, 0},
                 {-0.5, 0},         {-1.5, -2},        {10500, 10500}, {2.4999, 2},
                 {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(numbers::yen(c.value), c.yen) << c.value;
}

// Empty or all-space text reads as 0, surrounding spaces are allowed, and a point may stand before
// or after the digits; an exponent, a lone sign, a second point and full-width digits all give
// nullopt.
TEST(Numbers, DecimalTextIsReadOrRefused) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"", 0.0},
                 {"  ", 0.0},
                 {"12", 12.0},
                 {"-0.5", -0.5},
                 {".5", 0.5},
                 {"3.", 3.0},
                 {" 1.5 ", 1.5},
                 {"1.2.3", std::nullopt},
                 {"abc", std::nullopt},
                 {"1e5", std::nullopt},
                 {"-", std::nullopt},
                 {"１", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(numbers::parseDecimal(c.text), c.value) << c.text;
}

// The conversion has to walk CP932 one character at a time: a digit counts only as a whole
// two-byte character, so a matching trail byte under another lead byte is left alone, and so is a
// lead byte followed by an ASCII byte from the next character.
TEST(Numbers, FullWidthDigitsSignAndPointAreTakenAsAscii) {
    struct Case {
        const char* typed; // UTF-8, turned into CP932 as the box does
        const char* taken;
        const char* why;
    } cases[] = {
        {"２", "2", "one digit"},
        {"１５００", "1500", "all ten digits map by their code"},
        {"０１２３４５６７８９", "0123456789", "the whole range"},
        {"－５０", "-50", "full-width minus"},
        {"＋５", "+5", "full-width plus"},
        {"１．５", "1.5", "full-width point"},
        {"1５0０", "1500", "half- and full-width mixed"},
        {"１，５００", "1，500", "a comma is no part of a number and stays"},
        {"３ａｂｃ", "3ａｂｃ", "letters stay, so the box still refuses them"},
        {"グ", "グ", "0x834F: the digits' trail byte under another lead byte"},
        {"≠O", "≠O", "0x8182 then 'O' (0x4F): no digit across two characters"},
        {"Ａ", "Ａ", "0x8260: the lead byte of the digits, not a digit"},
        {"ｱ5", "ｱ5", "half-width kana is one byte"},
        {"", "", "empty"},
    };
    for (const auto& c : cases) {
        const std::string taken = numbers::halfWidthNumber(sjis::lit(c.typed));
        EXPECT_EQ(taken, sjis::lit(c.taken)) << c.why;
    }
    // A lead byte cut off at the end stays as it was.
    EXPECT_EQ(numbers::halfWidthNumber(std::string("1\x82")), std::string("1\x82"));
}

// The output never uses an exponent and keeps at most fifteen significant digits. This hides
// binary noise: 0.1 + 0.2 prints as 0.3, and 123456789.123456789 rounds to 123456789.123457.
// Negative zero prints as 0.
TEST(Numbers, FormatWritesPlainDecimalWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{980, "980"},
                 {-500, "-500"},
                 {1.5, "1.5"},
                 {499.5, "499.5"},
                 {-2.25, "-2.25"},
                 {-1e-7, "-0.0000001"},
                 {0, "0"},
                 {-0.0, "0"},
                 {0.1 + 0.2, "0.3"},
                 {333 * 1.1, "366.3"},
                 {1e20, "100000000000000000000"},
                 {0.000125, "0.000125"},
                 {123456789.123456789, "123456789.123457"}};
    for (const auto& c : cases)
        EXPECT_EQ(numbers::format(c.value), c.text) << c.value;
    // round15 returns the fifteen-digit value itself, so 333 * 1.1 compares exactly equal to the
    // literal 366.3.
    EXPECT_EQ(numbers::round15(333 * 1.1), 366.3);
}

// Whole-number reading is stricter than parseDecimal: empty text, a leading space, a point or
// trailing letters are refused. The range is exactly int32, so 2147483648 gives nullopt.
TEST(Numbers, WholeNumbersOfSettingsAndSpinBoxes) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {{"7000", 7000},
                 {"-500", -500},
                 {"0", 0},
                 {"", std::nullopt},
                 {"-", std::nullopt},
                 {"abc", std::nullopt},
                 {"12abc", std::nullopt},
                 {" 5", std::nullopt},
                 {"1.5", std::nullopt},
                 {"2147483647", 2147483647},
                 {"-2147483648", INT32_MIN},
                 {"2147483648", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(numbers::parseWhole(c.text), c.value) << c.text;
}
