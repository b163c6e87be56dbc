/*
 * Tests the layout editor's helpers: reading the preview scale from typed text, turning layout
 * units into screen pixels and millimetres, keeping positions and sheet and font sizes within
 * bounds, picking a pattern from the chooser, building the preview plan and listing the item box.
 * Each test calls free functions directly on values built inside it, so the tests share no state
 * and can run in any order.
 */
#include "print/LayoutEditing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace torvane;
using namespace torvane::print;

// Each row gives typed text, the scale expected from it, and a reason. Empty text, text with no
// number, and numbers below 1 all give 2. A value above the listed entries, such as 7, is kept,
// and very large values are held at 50.
TEST(LayoutEditing, TheScaleBoxCountsNothingOrBelowOneAsTwo) {
    const struct {
        const char* typed;
        int scale;
        const char* why;
    } cases[] = {
        {"1", 1, "the smallest entry"},
        {"5", 5, "the largest entry"},
        {"7", 7, "typed beyond the entries"},
        {"0", 2, "below 1"},
        {"-3", 2, "negative"},
        {"", 2, "emptied"},
        {"x", 2, "no number"},
        {"100000", 50, "a sheet of a few pixels is held at 50"},
    };
    // The row's reason is streamed into the failure message, so a failing row names itself.
    for (const auto& c : cases)
        EXPECT_EQ(previewScale(c.typed), c.scale) << c.why;
}

TEST(LayoutEditing, PositionsShowDividedByTheScaleAndStayOnTheSheet) {
    // Scale 2, X 400: at 200 pixels, shown as 105 mm.
    EXPECT_EQ(onScreen(LayoutUnits(400), 2), 200);
    // onScreen drops the fraction: 401 / 2 = 200.5 shows as 200, and 100 / 3 shows as 33.
    EXPECT_EQ(onScreen(LayoutUnits(401), 2), 200);
    EXPECT_EQ(onScreen(LayoutUnits(100), 3), 33);
    // Only whole millimetres are expected here: 400 units give 105.
    EXPECT_EQ(toMillimetres(LayoutUnits(400)), Millimetres(105));
    // 900 on a 210 mm sheet (795 units) is cut back to its edge; negative to 0.
    EXPECT_EQ(clampPosition(LayoutUnits(900), LayoutUnits(795)), LayoutUnits(795));
    // The sheet edge itself is a valid position, so the upper limit is inclusive.
    EXPECT_EQ(clampPosition(LayoutUnits(795), LayoutUnits(795)), LayoutUnits(795));
    EXPECT_EQ(clampPosition(LayoutUnits(-5), LayoutUnits(795)), LayoutUnits(0));
    // With a negative limit the result is still 0, so the lower bound wins when the two bounds
    // cross.
    EXPECT_EQ(clampPosition(LayoutUnits(10), LayoutUnits(-4)), LayoutUnits(0));
}

// Each row gives the sheet size in millimetres, the expected bounds in layout units, and whether a
// problem text is expected. A width of 0 or less becomes 1 unit, and a 100000 mm height is capped
// at MaxSheetUnits.
TEST(LayoutEditing, AbsurdSheetSizesAreBoundedAndNamed) {
    const struct {
        int64_t width, height;
        int64_t units_w, units_h;
        bool problem;
    } cases[] = {
        {210, 297, 795, 1125, false},      {0, 297, 1, 1125, true},
        {-50, 297, 1, 1125, true},         {210, 100'000, 795, MaxSheetUnits, true},
        {4221, 4221, 15997, 15997, false}, // the largest sheet that needs no bound
    };
    for (const auto& c : cases) {
        const SheetBounds b = sheetBounds(Millimetres(c.width), Millimetres(c.height));
        EXPECT_EQ(b.width, LayoutUnits(c.units_w)) << c.width;
        EXPECT_EQ(b.height, LayoutUnits(c.units_h)) << c.height;
        // An empty problem text means the size needed no correction.
        EXPECT_EQ(!b.problem.empty(), c.problem) << c.width << " × " << c.height;
    }
    // When both sides are bad, the problem text names each of them, so both reports end up in one
    // text.
    const SheetBounds both = sheetBounds(Millimetres(0), Millimetres(100'000));
    EXPECT_NE(both.problem.find("印刷横サイズ"), std::string::npos);
    EXPECT_NE(both.problem.find("印刷縦サイズ"), std::string::npos);
}

TEST(LayoutEditing, FontSizesOutsideOneToAThousandAreDrawnAtTheBound) {
    EXPECT_EQ(drawableSize(0), 1);
    EXPECT_EQ(drawableSize(-8), 1);
    EXPECT_EQ(drawableSize(72), 72);
    EXPECT_EQ(drawableSize(100'000), 1000);
    // fontSizeProblem accepts 1000 and rejects 0 and 1001, the same range that drawableSize clamps
    // to.
    EXPECT_TRUE(fontSizeProblem(10).empty());
    EXPECT_TRUE(fontSizeProblem(1000).empty());
    EXPECT_FALSE(fontSizeProblem(0).empty());
    EXPECT_FALSE(fontSizeProblem(1001).empty());
}

// Each entry pairs a name with a pattern number. The second argument is the picked row, if there
// is one, and the third is the count of stored patterns.
TEST(LayoutEditing, TheChooserOpensThePickedPairOrTheAddNewEntry) {
    const std::vector<PrintName> list = {
        {sjis::lit("納品書"), 2}, {sjis::lit("請求書"), 1}, {sjis::lit("新規追加"), 3}};
    // A picked row gives that entry's pattern number, not the row index.
    EXPECT_EQ(chosenPattern(list, 0, 2), 2);
    EXPECT_EQ(chosenPattern(list, 1, 2), 1);
    // Typed text or the preset: the last pair.
    EXPECT_EQ(chosenPattern(list, std::nullopt, 2), 3);
    // A row past the end of the list is handled like no pick: it gives the last entry's number.
    EXPECT_EQ(chosenPattern(list, 7, 2), 3);
    // No list yet: a new pattern behind the stored ones.
    EXPECT_EQ(chosenPattern({}, std::nullopt, 0), 1);
    EXPECT_EQ(chosenPattern({}, std::nullopt, 4), 5);
}

TEST(LayoutEditing, ThePreviewPlanPutsLabelsWhereTheScaledPainterShowsUnits) {
    Pattern p;
    p.width = Millimetres(210);
    p.height = Millimetres(297);
    p.printForm = true;
    p.items[0] = {sjis::lit("氏名"), LayoutUnits(400), LayoutUnits(100), 10};
    p.items[1] = {sjis::lit("請求額$10"), LayoutUnits(0), LayoutUnits(0), 0};
    p.items[2] = {sjis::lit("@"), LayoutUnits(5), LayoutUnits(5), 10};
    // Texts are indexed by item slot, and slots that are not set stay empty.
    std::array<sjis::Bytes, ItemCount> texts;
    texts[0] = sjis::lit("山田");
    texts[1] = sjis::lit(" 1,234,567"); // preview mode padded with spaces
    const PagePlan plan = previewPlan(p, texts);
    // Item 3 has no text, so it is left out and only two placed texts remain, in slot order.
    ASSERT_EQ(plan.texts.size(), 2u); // item 3 has no text
    // The pattern has printForm set, yet this preview plan carries no background image.
    EXPECT_FALSE(plan.background);
    // 400 units at scale 2 are 200 pixels, within the truncation to whole dots.
    EXPECT_NEAR(double(plan.texts[0].x.value()) * previewPixelsPerDot(2), 200.0, 1.0);
    EXPECT_NEAR(double(plan.texts[0].y.value()) * previewPixelsPerDot(2), 50.0, 1.0);
    // At scale 1 the plan's width comes back as the 795 units of a 210 mm sheet.
    EXPECT_NEAR(double(plan.width.value()) * previewPixelsPerDot(1), 795.0, 1.0);
    // No pad offset on screen; a size of 0 is drawn at 1 point.
    EXPECT_EQ(plan.texts[1].x, Dots(0));
    EXPECT_EQ(plan.texts[1].text, sjis::lit(" 1,234,567"));
    EXPECT_EQ(plan.texts[1].size, 1);
}

TEST(LayoutEditing, TheItemBoxListsNamesSlotBySlotThenTheReminders) {
    const std::vector<std::string>& e = itemBoxEntries();
    // The total is the sum of the group sizes. 35 × 6 covers 35 numbered slots with six names
    // each.
    ASSERT_EQ(e.size(), 7u + 27u + 6u + 3u + 2u + 35u * 6u + 7u + 9u);
    EXPECT_EQ(e.front(), "自住所");
    // The slots after お預り: 作業内容1, 数量1, … 作業工賃1, 作業内容2, …
    const auto first = std::find(e.begin(), e.end(), "お預り") + 1;
    EXPECT_EQ(*first, "作業内容1");
    EXPECT_EQ(*(first + 6), "作業内容2");
    // After the 35 six-name slots, the next entry is 部品代合計.
    EXPECT_EQ(*(first + 35 * 6), "部品代合計");
    // The reminder of the negated conversion carries one backslash.
    EXPECT_EQ(e[e.size() - 7], "#項目\\確認内容<変換内容/否定内容 （変換否定モード）");
    EXPECT_EQ(e.back(), "^項目,分割文字,前または後,判定長（分割モード）");
}
