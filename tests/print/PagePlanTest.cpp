/*
 * Tests planPage, which takes a pattern, a calibration set, an optional form image and an
 * evaluator, and turns the pattern's items into texts placed in dots. planPage calls the evaluator
 * on each item's expression and places the text that comes back, moved by the pad the evaluator
 * returns.
 */
#include "print/PagePlan.h"

#include <gtest/gtest.h>

#include <map>

using namespace torvane;
using namespace torvane::print;

namespace {

// Builds a 210 × 297 mm pattern and sets items by their slot number counted from 1.
Pattern patternWith(std::initializer_list<std::pair<int, PrintItem>> items) {
    Pattern p;
    p.width = Millimetres(210);
    p.height = Millimetres(297);
    for (const auto& [n, item] : items)
        p.items[static_cast<size_t>(n - 1)] = item;
    return p;
}

// Evaluates an expression as the text after an optional "pad:" prefix.
PrintedItem literal(const sjis::Bytes& expression) {
    // With no colon the pad is 0. Otherwise stoi reads the prefix, which may be negative, as in
    // "-2".
    const auto colon = expression.find(':');
    if (colon == sjis::Bytes::npos)
        return {expression, 0};
    return {expression.substr(colon + 1), std::stoi(expression.substr(0, colon))};
}

} // namespace

TEST(PagePlan, ItemsLandWhereTheDefaultSetPutsThem) {
    const Pattern p = patternWith({{1, {"A", LayoutUnits(100), LayoutUnits(200), 10}},
                                   // 請求額$10 with 請求額 1234567: one pad space
                                   {2, {"1:1,234,567", LayoutUnits(100), LayoutUnits(200), 10}},
                                   {3, {"-2:long", LayoutUnits(100), LayoutUnits(200), 10}}});
    // The default calibration set maps the sheet to 795 × 1125 units and 2977 × 4213 dots.
    const PagePlan plan = planPage(p, CalibrationSet{}, std::nullopt, literal);
    EXPECT_EQ(plan.sheetWidth, LayoutUnits(795));
    EXPECT_EQ(plan.sheetHeight, LayoutUnits(1125));
    EXPECT_EQ(plan.width, Dots(2977));
    EXPECT_EQ(plan.height, Dots(4213));
    ASSERT_EQ(plan.texts.size(), 3u);
    EXPECT_EQ(plan.texts[0].x, Dots(385)); // 100000 div 267 + 3 units of H = 11 dots
    // y gets no offset under the default set: 200000 div 267 = 749.
    EXPECT_EQ(plan.texts[0].y, Dots(749));
    // (1 × 50 × 10 + 50) div 100 = 5 units more: 105000 div 267 + 11.
    EXPECT_EQ(plan.texts[1].x, Dots(404));
    // The pad prefix is removed, and only the evaluated text is drawn.
    EXPECT_EQ(plan.texts[1].text, "1,234,567");
    // A value wider than its box moves left: (−1000 + 50) div 100 = −9 units.
    EXPECT_EQ(plan.texts[2].x, Dots(91 * 1000 / 267 + 11));
}

// A scale of 1/1 leaves units as dots. Offsets of ±10 come out as ±37 dots, matching 10000 div 267
// above. With padWidth 0, the pad of 3 moves nothing.
TEST(PagePlan, OffsetsAndScaleOfTheChosenSet) {
    CalibrationSet set;
    set.numerator = 1;
    set.denominator = 1;
    set.vertical = -10;
    set.horizontal = 10;
    set.padWidth = 0;
    const Pattern p = patternWith({{5, {"3:x", LayoutUnits(50), LayoutUnits(60), 12}}});
    const PagePlan plan = planPage(p, set, std::nullopt, literal);
    ASSERT_EQ(plan.texts.size(), 1u);
    EXPECT_EQ(plan.texts[0].x, Dots(50 + 37));
    EXPECT_EQ(plan.texts[0].y, Dots(60 - 37));
}

TEST(PagePlan, EmptyTextsAreLeftOutAndTheSizeIsSetWhenItChanges) {
    std::vector<sjis::Bytes> asked;
    // Records every expression the evaluator is asked for. "blank" evaluates to empty text.
    const auto evaluate = [&](const sjis::Bytes& e) {
        asked.push_back(e);
        return literal(e == "blank" ? sjis::Bytes() : e);
    };
    const Pattern p = patternWith({{1, {"a", {}, {}, 10}},
                                   {2, {"b", {}, {}, 10}},
                                   {3, {"blank", {}, {}, 14}},
                                   {4, {"c", {}, {}, 12}},
                                   {240, {"d", {}, {}, 10}}});
    const PagePlan plan = planPage(p, CalibrationSet{}, std::nullopt, evaluate);
    // Every set slot is evaluated in slot order, up to slot 240, including the one whose text
    // turns out empty.
    EXPECT_EQ(asked, (std::vector<sjis::Bytes>{"a", "b", "blank", "c", "d"}));
    std::vector<std::pair<sjis::Bytes, bool>> drawn;
    for (const PlacedText& t : plan.texts)
        drawn.emplace_back(t.text, t.sizeChanges);
    // sizeChanges compares a text's size with the size of the previous drawn text. 14 is skipped
    // with the blank text, so c's 12 differs from b's 10, and d's 10 differs from c's 12.
    EXPECT_EQ(drawn, (std::vector<std::pair<sjis::Bytes, bool>>{
                         {"a", true}, {"b", false}, {"c", true}, {"d", true}}));
    // The first text sets its size even when that is 99.
    const PagePlan big =
        planPage(patternWith({{1, {"a", {}, {}, 99}}}), CalibrationSet{}, std::nullopt, literal);
    EXPECT_TRUE(big.texts.at(0).sizeChanges);
}

// A background appears only when printForm is set and an image is given, and the given path is
// passed through unchanged.
TEST(PagePlan, TheFormImageOnlyWhenThePatternPrintsIt) {
    Pattern p = patternWith({});
    const std::filesystem::path image = "/data/請求書.jpg";
    EXPECT_FALSE(planPage(p, CalibrationSet{}, image, literal).background);
    p.printForm = true;
    EXPECT_EQ(planPage(p, CalibrationSet{}, image, literal).background, image);
    EXPECT_FALSE(planPage(p, CalibrationSet{}, std::nullopt, literal).background);
    // A pattern with no items gives no texts, even when the form is printed.
    EXPECT_TRUE(planPage(p, CalibrationSet{}, image, literal).texts.empty());
}
