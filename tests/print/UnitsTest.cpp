#include "print/Units.h"

#include <gtest/gtest.h>

using namespace torvane::print;

TEST(Units, SheetsAndPositionsConvertWithTruncation) {
    // An A4 sheet: 210 × 297 mm.
    EXPECT_EQ(toUnits(Millimetres(210)), LayoutUnits(795));
    EXPECT_EQ(toUnits(Millimetres(297)), LayoutUnits(1125));
    // A stored X of 400 shows as 105 mm; one more unit still does.
    EXPECT_EQ(toMillimetres(LayoutUnits(400)), Millimetres(105));
    EXPECT_EQ(toMillimetres(LayoutUnits(401)), Millimetres(105));
    // Offsets of the calibration sets, negative ones truncating toward zero.
    EXPECT_EQ(toUnits(Millimetres(1)), LayoutUnits(3));
    EXPECT_EQ(toUnits(Millimetres(-1)), LayoutUnits(-3));
    EXPECT_EQ(toUnits(Millimetres(-10)), LayoutUnits(-37));
}

TEST(Units, DotsFollowTheScaleOfTheSet) {
    const Scale standard; // 1000 / 267: 3.75 dots per unit
    EXPECT_EQ(standard.toDots(LayoutUnits(100)), Dots(374));
    EXPECT_EQ(standard.toDots(LayoutUnits(200)), Dots(749));
    EXPECT_EQ(standard.toDots(LayoutUnits(-3)), Dots(-11));
    EXPECT_EQ((Scale{1, 1}.toDots(LayoutUnits(795))), Dots(795));
    EXPECT_EQ((Scale{1000, 0}.toDots(LayoutUnits(795))), Dots(0));
}
