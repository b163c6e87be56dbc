/*
 * Checks how buildMonthTabs turns the earliest and latest 作成日 of the list into month tabs, and how
 * the filter texts built from a tab select statements. Each tab carries a caption and, under a
 * settle day, the start and end dates of its period. captions() makes tabs comparable as UTF-8
 * literals, and passes() judges a filter text by the dates it lets through as well as by its exact
 * bytes. Today bounds the newest tab allowed, so every expected span here depends on it.
 */
#include "listing/MonthTabs.h"
#include "store/Filter.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::listing;

namespace {

// Passed to every buildMonthTabs call: the newest tab allowed is December ten years on, so 2026
// gives 令和１８年１２月 as the span cases show.
const era::Date Today{2026, 12, 11};

std::vector<std::string> captions(const std::vector<MonthTab>& tabs) {
    std::vector<std::string> out;
    for (const auto& t : tabs)
        out.push_back(*sjis::toUtf8(t.caption));
    return out;
}

// Whether a statement dated `date` passes a filter text over 作成日.
bool passes(const sjis::Bytes& filter, const char* date) {
    // A date passes only if every term that parseFilter yields matches it, so a filter with no
    // terms lets any date through.
    for (const auto& term : store::parseFilter(filter))
        if (!term.matches(sjis::lit(date)))
            return false;
    return true;
}

} // namespace

// With settle day 0 each calendar month from 平成１３年１１月 to 平成１４年０１月 is a tab. With 20, 11月21日
// already falls in December's period (11/21 to 12/20), so November gets no tab. A range across an
// era change gives each era's month its own caption.
TEST(MonthTabs, TabsRunNewestFirstAndFollowTheSettleDay) {
    struct Case {
        const char* earliest;
        const char* latest;
        int settleDay;
        std::vector<std::string> tabs;
    } cases[] = {
        {"平成１３年１１月２１日",
         "平成１４年０１月０５日",
         0,
         {"平成１４年０１月", "平成１３年１２月", "平成１３年１１月"}},
        {"平成１３年１１月２１日",
         "平成１４年０１月０５日",
         20,
         {"平成１４年０１月", "平成１３年１２月"}},
        // After the settle day in December: the period of January of the next year.
        {"平成１４年１２月２５日", "平成１４年１２月２６日", 20, {"平成１５年０１月"}},
        {"平成３１年０４月３０日",
         "令和０１年０５月０１日",
         0,
         {"令和０１年０５月", "平成３１年０４月"}},
        {"平成１５年０１月０１日", "平成１４年０１月０１日", 0, {}}, // earliest after latest
    };
    for (const auto& c : cases)
        EXPECT_EQ(captions(buildMonthTabs(sjis::lit(c.earliest), sjis::lit(c.latest), c.settleDay,
                                          Today)),
                  c.tabs)
            << c.earliest << " " << c.settleDay;
}

// Settle day 20 puts 12月01日 in the period 11月21日 to 12月20日, so the tab's start is in the month
// before.
TEST(MonthTabs, PeriodsOfASettleDay) {
    const auto tabs = buildMonthTabs(sjis::lit("平成１４年１２月０１日"),
                                     sjis::lit("平成１４年１２月０１日"), 20, Today);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].start, sjis::lit("平成１４年１１月２１日"));
    EXPECT_EQ(tabs[0].end, sjis::lit("平成１４年１２月２０日"));
    // January's period starts in December of the year before.
    const auto january = buildMonthTabs(sjis::lit("平成１５年０１月１０日"),
                                        sjis::lit("平成１５年０１月１０日"), 25, Today);
    EXPECT_EQ(january.at(0).start, sjis::lit("平成１４年１２月２６日"));
}

// The texts are compared byte for byte because the list's filter is set from them. A settle day
// gives a range of two full dates, while day 0 gives a prefix pattern on the caption. The From/To
// text starts at the From caption itself and ends on the last day of the To month. A trailing 以外
// becomes <> on the rest, and personalFilter doubles a quote inside the value.
TEST(MonthTabs, FilterTextsAreExactlyTheOnesTheListUses) {
    const MonthTab march{sjis::lit("平成１４年０３月"), sjis::lit("平成１４年０２月２６日"),
                         sjis::lit("平成１４年０３月２５日")};
    EXPECT_EQ(
        tabPeriodText(march, 25),
        sjis::lit(
            "(作成日 >= '平成１４年０２月２６日') and  (作成日 <= '平成１４年０３月２５日')"));
    EXPECT_EQ(tabPeriodText(march, 0), sjis::lit("(作成日 = '平成１４年０３月*')"));
    const MonthTab january{sjis::lit("平成１４年０１月"), {}, {}};
    const MonthTab december{sjis::lit("平成１４年１２月"), {}, {}};
    EXPECT_EQ(periodFilterText(january, december, 0),
              sjis::lit("(作成日 >= '平成１４年０１月') and (作成日 <= '平成１４年１２月３１日')"));
    EXPECT_EQ(entryTest(sjis::lit("種別"), sjis::lit("軽自動車以外")),
              sjis::lit("(種別 <> '軽自動車*')"));
    EXPECT_EQ(entryTest(sjis::lit("タイトル"), sjis::lit("車検")),
              sjis::lit("(タイトル = '車検*')"));
    EXPECT_EQ(personalFilter(sjis::lit("氏名"), "O'Brien"), sjis::lit("(氏名 = 'O''Brien')"));
}

// These are the boundary days of the 02/26 to 03/25 period: both ends are inside, and the day
// before and the day after are outside.
TEST(MonthTabs, PeriodsHoldTheirDaysAndNoOthers) {
    const MonthTab march{sjis::lit("平成１４年０３月"), sjis::lit("平成１４年０２月２６日"),
                         sjis::lit("平成１４年０３月２５日")};
    struct Case {
        const char* date;
        bool in;
    } cases[] = {{"平成１４年０２月２５日", false},
                 {"平成１４年０２月２６日", true},
                 {"平成１４年０３月２５日", true},
                 {"平成１４年０３月２６日", false}};
    for (const auto& c : cases)
        EXPECT_EQ(passes(tabPeriodText(march, 25), c.date), c.in) << c.date;
    // Month end: every day whose text begins with the caption, and the whole To month.
    EXPECT_TRUE(passes(tabPeriodText(march, 0), "平成１４年０３月３１日"));
    EXPECT_FALSE(passes(tabPeriodText(march, 0), "平成１４年０４月０１日"));
    const MonthTab january{sjis::lit("平成１４年０１月"), {}, {}};
    // The From side compares with the bare month text, so 平成１４年０１月０１日, which sorts after it,
    // passes, while a day of 平成１３年 fails.
    const sjis::Bytes year = periodFilterText(january, march, 0);
    EXPECT_TRUE(passes(year, "平成１４年０１月０１日"));
    EXPECT_TRUE(passes(year, "平成１４年０３月３１日"));
    EXPECT_FALSE(passes(year, "平成１３年１２月３１日"));
}

TEST(MonthTabs, TabsKeepToTheErasAndTenYearsAheadWhateverTheDates) {
    // A mistyped 作成日 once made hundreds of thousands of tabs; statements dated outside
    // the span are still in the list, only without a tab of their own.
    const int spanMonths = (Today.year + 10 - 1868 + 1) * 12;
    struct Case {
        const char* earliest;
        const char* latest;
        size_t count;
        const char* newest; // caption of the first tab, "" when none
        const char* oldest;
    } cases[] = {
        {"1/1/1", "令和０８年１２月０１日", size_t((2026 - 1868) * 12 + 12), "令和０８年１２月",
         "明治０１年０１月"},
        {"平成２０年０１月０１日", "20240/1/1", size_t((2036 - 2008) * 12 + 12), "令和１８年１２月",
         "平成２０年０１月"},
        {"1/1/1", "9999/12/31", size_t(spanMonths), "令和１８年１２月", "明治０１年０１月"},
        {"20240/1/1", "20240/5/1", 0, "", ""}, // both after the span
        {"1/1/1", "1/5/1", 0, "", ""},         // both before it
        {"1867/12/31", "1868/01/01", 1, "明治０１年０１月", "明治０１年０１月"},
    };
    for (const auto& c : cases) {
        const auto tabs = buildMonthTabs(sjis::lit(c.earliest), sjis::lit(c.latest), 0, Today);
        ASSERT_EQ(tabs.size(), c.count) << c.earliest << " " << c.latest;
        if (c.count == 0)
            continue;
        EXPECT_EQ(*sjis::toUtf8(tabs.front().caption), c.newest) << c.latest;
        EXPECT_EQ(*sjis::toUtf8(tabs.back().caption), c.oldest) << c.earliest;
    }
}
