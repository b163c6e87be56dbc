/*
 * Checks planCalibrationSheet, which lays out a printer test page for one calibration set: a cross
 * every 20 mm labelled with its coordinates, two 100 mm rulers, centimetre figures and a caption
 * naming the set. Every layout position in millimetres goes through sheetX and sheetY, so the
 * expected dots are worked out from the set's scale N/D and its offsets. findText finds a placed
 * text by its exact contents. makeSet changes only the scale and offsets from the defaults.
 */
#include "print/CalibrationSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace torvane;
using namespace torvane::print;

namespace {

const PlacedText* findText(const CalibrationSheet& sheet, const std::string& text) {
    const auto& texts = sheet.plan.texts;
    const auto it = std::find_if(texts.begin(), texts.end(),
                                 [&](const PlacedText& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
}

CalibrationSet makeSet(int n, int d, int v, int h) {
    CalibrationSet s;
    s.numerator = n;
    s.denominator = d;
    s.vertical = v;
    s.horizontal = h;
    return s;
}

} // namespace

TEST(CalibrationSheet, CrossesAndLabelsLandWhereItemsOfTheSamePositionWould) {
    // x dots = units × N div D + (H × 379 div 100) × N div D; y alike with V.
    struct Case {
        const char* why;
        CalibrationSet set;
        int xMm, yMm;
        int64_t x, y;
    };
    const Case cases[] = {
        // 20 mm = 75 units → 280 dots, + 1 mm (3 units → 11 dots); 40 mm = 151 units → 565.
        {"the default set", CalibrationSet{}, 20, 40, 291, 565},
        // 75 × 5 + 7 × 5; 151 × 5 + (−11) × 5: a negative offset truncates toward zero.
        {"own scale and a negative offset", makeSet(500, 100, -3, 2), 20, 40, 410, 700},
        {"no offsets", makeSet(1000, 267, 0, 0), 100, 20, 1419, 280},
    };
    // Each case plans an A4 page as set 1 and finds the cross by its layout millimetres, then
    // checks its dots.
    for (const Case& c : cases) {
        const CalibrationSheet sheet =
            planCalibrationSheet(c.set, 1, Millimetres(210), Millimetres(297));
        const auto cross = std::find_if(sheet.crosses.begin(), sheet.crosses.end(), [&](auto& k) {
            return k.x == Millimetres(c.xMm) && k.y == Millimetres(c.yMm);
        });
        ASSERT_NE(cross, sheet.crosses.end()) << c.why;
        EXPECT_EQ(cross->centreX, Dots(c.x)) << c.why;
        EXPECT_EQ(cross->centreY, Dots(c.y)) << c.why;

        // Its label beside it, 1 mm right and down, placed by the same conversion.
        const std::string label = std::to_string(c.xMm) + "," + std::to_string(c.yMm);
        const PlacedText* t = findText(sheet, label);
        ASSERT_NE(t, nullptr) << c.why;
        // The label is checked against the conversion of the point 1 mm further along, so a change
        // of scale or offset moves the label and the cross together.
        EXPECT_EQ(t->x, sheetX(c.set, Millimetres(c.xMm + 1))) << c.why;
        EXPECT_EQ(t->y, sheetY(c.set, Millimetres(c.yMm + 1))) << c.why;
        EXPECT_GT(t->x, cross->centreX) << c.why;
        EXPECT_GT(t->y, cross->centreY) << c.why;
    }
}

// Crosses sit at multiples of 20 mm, each with at least 10 mm to the edge. 100 × 50 gives 20 to 80
// across (100 + 10 > 100) and 20 and 40 down, so 4 × 2 crosses. 25 × 25 gives none, since 20 + 10
// > 25.
TEST(CalibrationSheet, CrossesCoverThePaperEvery20MmWithRoomForTheirLabels) {
    struct Case {
        int width, height;
        size_t across, down;
    };
    // A4: 20..200 across (210 leaves 10 mm for the label), 20..280 down.
    const Case cases[] = {{210, 297, 10, 14}, {100, 50, 4, 2}, {25, 25, 0, 0}};
    for (const Case& c : cases) {
        const CalibrationSheet sheet =
            planCalibrationSheet(CalibrationSet{}, 1, Millimetres(c.width), Millimetres(c.height));
        EXPECT_EQ(sheet.crosses.size(), c.across * c.down) << c.width << "x" << c.height;
        for (const SheetCross& k : sheet.crosses) {
            EXPECT_EQ(k.x.value() % 20, 0);
            EXPECT_EQ(k.y.value() % 20, 0);
            EXPECT_LE(k.x.value() + 10, c.width);
            EXPECT_LE(k.y.value() + 10, c.height);
        }
    }
}

TEST(CalibrationSheet, RulersAre100MmWithMillimetreTicksLongerEvery5And10) {
    const CalibrationSet set = makeSet(1000, 267, 2, -1);
    const CalibrationSheet sheet = planCalibrationSheet(set, 2, Millimetres(210), Millimetres(297));
    const Dots top = sheetY(set, Millimetres(RulerStartMm));
    const Dots left = sheetX(set, Millimetres(RulerStartMm));
    std::vector<SheetLine> topTicks;
    std::vector<SheetLine> leftTicks;
    // Top ticks are vertical lines that start on the ruler's y and rise above it. Left ticks are
    // horizontal lines that start at its x and reach left.
    for (const SheetLine& l : sheet.lines) {
        if (l.x1 == l.x2 && l.y1 == top && l.y2 < top)
            topTicks.push_back(l);
        if (l.y1 == l.y2 && l.x1 == left && l.x2 < left)
            leftTicks.push_back(l);
    }
    // There are 101 ticks, one for each millimetre from 0 to 100 inclusive.
    ASSERT_EQ(topTicks.size(), 101u);
    ASSERT_EQ(leftTicks.size(), 101u);
    // The ends are 100 mm of layout apart, as two items 100 mm apart would be.
    EXPECT_EQ(topTicks.front().x1, left);
    EXPECT_EQ(topTicks.back().x1, sheetX(set, Millimetres(RulerStartMm + 100)));
    EXPECT_EQ(leftTicks.back().y1, sheetY(set, Millimetres(RulerStartMm + 100)));
    // Index n is the tick n mm from the ruler's start, and its length is measured up from the
    // ruler line.
    const auto length = [&](size_t mm) { return (top - topTicks[mm].y2).value(); };
    EXPECT_GT(length(10), length(5));
    EXPECT_GT(length(5), length(4));
    EXPECT_EQ(length(1), length(4));
    EXPECT_EQ(length(100), length(10));
    for (size_t mm = 1; mm < topTicks.size(); ++mm)
        EXPECT_GT(topTicks[mm].x1, topTicks[mm - 1].x1) << mm;

    // Centimetre figures: 0 to 100 along the top, 10 to 100 down the left.
    int figures = 0;
    // Cross labels contain a comma and the caption contains other characters, so only the
    // centimetre figures are made of digits alone.
    for (const PlacedText& t : sheet.plan.texts)
        if (t.text.find_first_not_of("0123456789") == std::string::npos)
            ++figures;
    EXPECT_EQ(figures, 11 + 10);
    ASSERT_NE(findText(sheet, "100"), nullptr);
    // The caption is the first text and the only one that changes the font size.
    EXPECT_TRUE(sheet.plan.texts.front().sizeChanges);
    EXPECT_EQ(std::count_if(sheet.plan.texts.begin(), sheet.plan.texts.end(),
                            [](const PlacedText& t) { return t.sizeChanges; }),
              1);
    // The caption says which values printed the sheet.
    EXPECT_NE(sheet.plan.texts.front().text.find(sjis::lit("セット2")), std::string::npos);
}
