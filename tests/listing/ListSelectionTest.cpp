#include "listing/ListSelection.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::listing;

namespace {

std::string utf8(const ListFilter& f) {
    return f ? *sjis::toUtf8(*f) : "(off)";
}

} // namespace

TEST(ListSelection, TabsAndEntriesCombineIntoOneFilter) {
    const era::Date today{2026, 12, 11};
    const auto months = buildMonthTabs(sjis::lit("平成１４年１１月０１日"),
                                       sjis::lit("平成１４年１２月０１日"), 0, today);
    const sjis::Bytes kei = entryTest(sjis::lit("種別"), sjis::lit("軽自動車"));
    const std::string keiText = "(種別 = '軽自動車*')";
    const std::string december = "(作成日 = '平成１４年１２月*')";

    ListSelection s;
    // 全て: off without an entry, the entry alone with one.
    EXPECT_EQ(utf8(*s.tabChosen(0, months, 0, {})), "(off)");
    EXPECT_EQ(utf8(*s.tabChosen(0, months, 0, kei)), keiText);
    // A month: its period, and the entry after it.
    EXPECT_EQ(utf8(*s.tabChosen(2, months, 0, {})), december);
    EXPECT_EQ(utf8(*s.tabChosen(2, months, 0, kei)), december + " and " + keiText);
    // Another entry on the month tab builds on the period; 全て leaves the period alone.
    EXPECT_EQ(utf8(s.entryChosen(kei)), december + " and " + keiText);
    EXPECT_EQ(utf8(s.entryChosen({})), december);
    // 個人: the customer's own filter; the period stays for the next entry.
    EXPECT_FALSE(s.tabChosen(1, months, 0, kei).has_value());
    EXPECT_EQ(utf8(s.entryChosen({})), december);
    // Back on 全て the period is gone.
    s.tabChosen(0, months, 0, {});
    EXPECT_EQ(utf8(s.entryChosen({})), "(off)");
    EXPECT_EQ(utf8(s.entryChosen(kei)), keiText);
    // With a settle day a month is a period of days.
    EXPECT_EQ(utf8(*s.tabChosen(3,
                                buildMonthTabs(sjis::lit("平成１４年１１月０１日"),
                                               sjis::lit("平成１４年１２月０１日"), 20, today),
                                20, {})),
              "(作成日 >= '平成１４年１０月２１日') and  (作成日 <= '平成１４年１１月２０日')");
}

TEST(ListSelection, ChosenEntryTestsItsFieldUnlessItIsAll) {
    const std::vector<sjis::Bytes> fields{sjis::lit("全て"), sjis::lit("種別"), sjis::lit("氏名")};
    const std::vector<sjis::Bytes> values{sjis::lit("全て"), sjis::lit("軽自動車以外"),
                                          sjis::lit("山田")};
    struct Case {
        int k;
        bool active;
        const char* test;
    } cases[] = {
        {0, true, ""},  {1, true, "(種別 <> '軽自動車*')"}, {2, true, "(氏名 = '山田*')"},
        {2, false, ""}, // entries inactive: no test
        {3, true, ""},  // no such entry
        {-1, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*sjis::toUtf8(chosenEntryTest(fields, values, c.k, c.active)), c.test) << c.k;
}

TEST(ListSelection, SettleDaysOfTheMenu) {
    for (int day : {0, 5, 10, 15, 20, 25})
        EXPECT_TRUE(isMenuSettleDay(day)) << day;
    for (int day : {-1, 1, 7, 30, 31})
        EXPECT_FALSE(isMenuSettleDay(day)) << day;
}
