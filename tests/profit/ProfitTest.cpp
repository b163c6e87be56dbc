/*
 * Checks the profit arithmetic without the window. gatherSums walks the Request table and adds up
 * the amounts of each statement whose title is not the exclusion word. compute turns those sums,
 * the ticks and a percentage into the figures the dialog shows, and amountText formats one figure.
 * partsShare gives compute its share of the parts total, so it is called first and its result
 * passed in. Each ProfitSums test gets a fresh database in its own temporary directory.
 */
#include "profit/Profit.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::profit;

namespace {

// One Request row; parts, labour, tax and expense go to the four totals that gatherSums adds.
struct Statement {
    const char* title;
    int64_t parts, labour, tax, expense;
    double box1 = 0; // 部品代35, the first named expense box
};

struct ProfitSums : ::testing::Test {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");
    store::Table list{*db, "Request"};

    // Appends and posts each row before the next, so gatherSums sees them all.
    void add(std::initializer_list<Statement> rows) {
        for (const Statement& s : rows) {
            list.append();
            list.setText("タイトル", sjis::lit(s.title));
            list.setInteger("部品代合計", s.parts);
            list.setInteger("作業工賃合計", s.labour);
            list.setInteger("消費税", s.tax);
            list.setInteger("諸費用", s.expense);
            list.setNumber("部品代35", s.box1);
            list.post();
        }
    }
};

} // namespace

TEST_F(ProfitSums, EstimatesAreLeftOutByTheExactWord) {
    // 1005 is 1000 + 5 and 58 is 50 + 8: the row titled exactly 見積り drops out, but 見積り（再） counts,
    // because the word must match the whole title.
    add({{"修理明細書", 1000, 2000, 300, 50, 7},
         {"見積り", 9000, 9000, 900, 90, 9},
         {"見積り（再）", 5, 6, 7, 8, 1.5}});
    const Sums all = gatherSums(list, sjis::lit("見積り"), {true, false, false, false, false});
    EXPECT_EQ(all.parts, 1005);
    EXPECT_EQ(all.labour, 2006);
    EXPECT_EQ(all.tax, 307);
    EXPECT_EQ(all.expenses[0], 58);
    EXPECT_EQ(all.expenses[1], 0); // its box is not there
    EXPECT_EQ(list.recNo(), 3);    // the last statement is current

    // An empty word leaves out only statements without a title.
    const Sums withBox = gatherSums(list, "", {true, true, false, false, false});
    // 10005 is 1000 + 9000 + 5, with all three rows counted.
    EXPECT_EQ(withBox.parts, 10005);
    EXPECT_EQ(withBox.expenses[1], 7 + 9 + 2); // 1.5 read as the even neighbour, 2
}

// With the tax tick, each expense box is split into amount and tax: 1050 gives 1000 and 50, 100
// gives 95 and 5, and the tax box becomes 10 + 50 + 5 = 65. An untick removes a box and its split
// tax. The billed figure adds the boxes, the parts share, labour and tax: 50 + 0 + 2000 + 300 =
// 2350 in the first case.
TEST(Profit, ComputeAsTheDialogShowsIt) {
    struct Case {
        const char* why;
        Sums sums;
        Choices choices;
        Shown expected;
    } cases[] = {
        {"percentage 0: labour, tax and expenses",
         {1000, 2000, 300, {50, 0, 0, 0, 0}},
         {0, false, {true, true, true, true, true}},
         {{50, 0, 0, 0, 0}, 0, 2000, 300, 2350}},
        {"95 % of 1005",
         {1005, 0, 0, {}},
         {95, false, {true, true, true, true, true}},
         {{}, 955, 0, 0, 955}},
        {"tax split off 1050 and 100",
         {0, 0, 10, {1050, 100, 0, 0, 0}},
         {100, true, {true, true, true, true, true}},
         {{1000, 95, 0, 0, 0}, 0, 0, 10 + 50 + 5, 1000 + 95 + 10 + 55}},
        {"row 1 left out",
         {0, 0, 10, {1050, 100, 0, 0, 0}},
         {100, true, {false, true, true, true, true}},
         {{0, 95, 0, 0, 0}, 0, 0, 15, 95 + 15}},
        {"row 1 left out, tax no longer split",
         {0, 0, 10, {1050, 100, 0, 0, 0}},
         {100, false, {false, true, true, true, true}},
         {{0, 100, 0, 0, 0}, 0, 0, 10, 110}},
        {"a sum past 32 bits wraps as the sums do",
         {0, 2'147'483'647, 1, {}},
         {100, false, {true, true, true, true, true}},
         {{}, 0, 2'147'483'647, 1, -2'147'483'647 - 1}},
    };
    for (const Case& c : cases) {
        // The last case adds 2147483647 of labour and 1 of tax, so billed wraps to the lowest
        // 32-bit value.
        const Shown s = compute(c.sums, c.choices, partsShare(c.sums, c.choices.percent));
        EXPECT_EQ(s.expenses, c.expected.expenses) << c.why;
        EXPECT_EQ(s.partsShare, c.expected.partsShare) << c.why;
        EXPECT_EQ(s.labour, c.expected.labour) << c.why;
        EXPECT_EQ(s.tax, c.expected.tax) << c.why;
        EXPECT_EQ(s.billed, c.expected.billed) << c.why;
    }
}

// An amount shows as a backslash, then a minus sign if any, then the digits. Only the last two
// groups of three get commas, so 1234567890 reads \1234,567,890.
TEST(Profit, AmountTextsTakeAtMostTwoCommas) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "\\0"},
        {123, "\\123"},
        {1234, "\\1,234"},
        {123456, "\\123,456"},
        {1234567, "\\1,234,567"},
        {1234567890, "\\1234,567,890"},
        {-123, "\\-123"},
        {-1234, "\\-1,234"},
        {-1234567, "\\-1,234,567"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(amountText(amount), text) << amount;
}
