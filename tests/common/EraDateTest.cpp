#include "common/EraDate.h"

#include <gtest/gtest.h>

using namespace torvane;

TEST(EraDate, FormatsTheEraOfTheDate) {
    struct Case {
        int y, m, d;
        const char* text;
    } cases[] = {{2000, 3, 4, "平成12年03月04日"},   {1989, 1, 1, "平成01年01月01日"},
                 {1988, 12, 31, "昭和63年12月31日"}, {2019, 4, 30, "平成31年04月30日"},
                 {2019, 5, 1, "令和01年05月01日"},   {2026, 12, 11, "令和08年12月11日"},
                 {1912, 1, 1, "大正01年01月01日"},   {1911, 12, 31, "明治44年12月31日"},
                 {1926, 1, 1, "昭和01年01月01日"}};
    for (const auto& c : cases)
        EXPECT_EQ(era::format(c.y, c.m, c.d), sjis::lit(c.text)) << c.text;
}

TEST(EraDate, ChangeCharWidensOnlyHalfWidthDigits) {
    EXPECT_EQ(era::dateText(2002, 12, 9), sjis::lit("平成１４年１２月０９日"));
    // 0x82 0x4F is already full-width 0; its trail byte must not be taken for a digit.
    EXPECT_EQ(era::changeChar(sjis::lit("０a1")), sjis::lit("０a１"));
}

namespace {
const era::Date Today{2026, 12, 11};
}

TEST(EraDate, CharToDateReadsEraTextsAndLooseText) {
    struct Case {
        const char* text;
        era::Date date;
    } cases[] = {
        {"平成１２年０３月０４日", {2000, 3, 4}},
        {"昭和６４年０１月０７日", {1989, 1, 7}}, // the era as written
        {"明治４５年", {1912, 12, 11}},
        {"令和０８年１２月１１日", {2026, 12, 11}},
        {"平成３１年０４月３０日", {2019, 4, 30}},
        {"平成１２年０２月３０日", {2000, 2, 29}},
        {"平成１３年０２月３０日", {2001, 2, 28}},
        {"平成１２年０４月３５日", {2000, 4, 30}},
        {"平成１２年１３月０１日", {2000, 12, 1}},
        {"平成１２年３月４", {2000, 3, 4}},
        {"12/3/4", {12, 3, 4}},
        {"", Today},
        {"平成１２年０月", {2000, 12, 11}},  // 0 is never stored
        {"平成１２年　３月", {2000, 12, 3}}, // each separator moves on
        {"平成年", {1988, 12, 11}},
        {"2000年3月4日", {2000, 3, 4}},
        {"x平成１２年", Today}, // an era name elsewhere is a character, and each moves on
    };
    for (const auto& c : cases)
        EXPECT_EQ(era::CharToDate(sjis::lit(c.text), Today), c.date) << c.text;
}

TEST(EraDate, FormatsEraBoundaries) {
    struct Case {
        era::Date date;
        const char* text;
    } cases[] = {
        {{1989, 1, 1}, "平成０１年０１月０１日"},      {{1988, 12, 31}, "昭和６３年１２月３１日"},
        {{1911, 6, 1}, "明治４４年０６月０１日"},      {{1912, 6, 1}, "大正０１年０６月０１日"},
        {{2019, 4, 30}, "平成３１年０４月３０日"},     {{2019, 5, 1}, "令和０１年０５月０１日"},
        {{1988 + 120, 1, 1}, "令和９０年０１月０１日"}};
    for (const auto& c : cases)
        EXPECT_EQ(era::dateText(c.date), sjis::lit(c.text)) << c.text;
    EXPECT_EQ(era::format(2000 + 2018 + 100 - 2018 + 18, 1, 1).substr(4, 3), "100");
}

TEST(EraDate, EveryYearReadsBackAsItself) {
    struct Case {
        era::Date date;
        const char* text;
        const char* reason;
    } cases[] = {
        {{1, 1, 1}, "０００１年０１月０１日", "the first year: no era, the western year"},
        {{1000, 1, 1}, "１０００年０１月０１日", "typed as 1000/1/1"},
        {{1867, 12, 31}, "１８６７年１２月３１日", "the last year before 明治"},
        {{1868, 1, 1}, "明治０１年０１月０１日", "明治 from the first day of 1868"},
        {{1868, 1, 25}, "明治０１年０１月２５日", "no later start within the year"},
        {{9999, 12, 31}, "令和７９８１年１２月３１日", "the era year grows past two digits"},
        {{12345, 6, 7}, "令和１０３２７年０６月０７日", "five-digit years too"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(era::dateText(c.date), sjis::lit(c.text)) << c.reason;
        EXPECT_EQ(era::CharToDate(era::dateText(c.date), Today), c.date) << c.reason;
        EXPECT_EQ(era::CharToDate(era::format(c.date), Today), c.date) << c.reason;
    }
    // The form the calendar stores after a typed date: what was typed, read back.
    for (const char* typed : {"1/1/1", "1000/1/1", "1867/12/31", "1868/1/1", "9999/12/31"}) {
        const era::Date d = era::CharToDate(sjis::lit(typed), Today);
        EXPECT_EQ(era::CharToDate(era::dateText(d), Today), d) << typed;
    }
}

TEST(EraDate, AYearTypedInTheEraShownRollsTheEraOver) {
    // The year is taken in the era the strip showed; what the strip shows next is the era
    // of the new date.
    struct Case {
        era::Date from;
        int typed;
        era::Date to;
        const char* shows; // era, era year, month of the new date
    } cases[] = {
        {{1988, 6, 1}, 64, {1989, 6, 1}, "平成 1/6"},    // 昭和６４ is 平成０１
        {{1990, 6, 1}, 0, {1988, 6, 1}, "昭和 63/6"},    // 平成００ is 昭和６３
        {{2020, 6, 1}, 0, {2018, 6, 1}, "平成 30/6"},    // 令和００ is 2018, not 2019
        {{2018, 6, 1}, 32, {2020, 6, 1}, "令和 2/6"},    // 平成３２ is 令和０２
        {{2018, 6, 1}, 31, {2019, 6, 1}, "令和 1/6"},    // 2019 from May is 令和
        {{2018, 4, 30}, 31, {2019, 4, 30}, "平成 31/4"}, // and before May 平成
        {{1900, 6, 1}, 100, {1967, 6, 1}, "昭和 42/6"},
        {{1915, 6, 1}, 0, {1911, 6, 1}, "明治 44/6"},
        {{1900, 6, 1}, 0, {1867, 6, 1}, "明治 0/6"},     // no era before 明治: it stays
        {{2000, 2, 29}, 13, {2001, 2, 28}, "平成 13/2"}, // 29 February in a common year
        {{2000, 2, 29}, 16, {2004, 2, 29}, "平成 16/2"}, // and in a leap year
        {{2000, 1, 31}, 13, {2001, 1, 31}, "平成 13/1"},
    };
    for (const auto& c : cases) {
        const era::EraYearMonth before = era::eraYearMonth(c.from);
        const era::Date to = era::withEraYear(c.from, before.era, c.typed);
        EXPECT_EQ(to, c.to) << c.shows;
        const era::EraYearMonth after = era::eraYearMonth(to);
        EXPECT_EQ(std::string(era::Eras[after.era].name) + " " + std::to_string(after.eraYear) +
                      "/" + std::to_string(after.month),
                  c.shows);
    }
}

TEST(EraDate, AnotherMonthKeepsTheDayWithinIt) {
    struct Case {
        era::Date from;
        int month;
        era::Date to;
    } cases[] = {
        {{2001, 1, 31}, 4, {2001, 4, 30}}, {{2001, 3, 31}, 2, {2001, 2, 28}},
        {{2000, 3, 31}, 2, {2000, 2, 29}}, {{1900, 3, 29}, 2, {1900, 2, 28}}, // 1900: no leap
        {{2001, 4, 30}, 5, {2001, 5, 30}}, {{2001, 6, 15}, 12, {2001, 12, 15}},
        {{2019, 4, 30}, 5, {2019, 5, 30}}, // the era changes with the month
    };
    for (const auto& c : cases)
        EXPECT_EQ(era::withMonth(c.from, c.month), c.to)
            << c.from.year << "/" << c.from.month << "/" << c.from.day << " to " << c.month;
    EXPECT_EQ(era::eraYearMonth({2019, 5, 30}), (era::EraYearMonth{4, 1, 5}));
}
