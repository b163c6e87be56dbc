#include "settings/Workshop.h"

#include <gtest/gtest.h>

using namespace torvane;

TEST(Workshop, CalculationAndDiscountsReadTheSettingsInForce) {
    Workshop w;
    EXPECT_EQ(w.live().labourRate, 0);
    EXPECT_EQ(w.live().taxPercent, 5);
    EXPECT_EQ(w.live().taxExemptMarker, sjis::lit("消費税無"));
    // What a dialog showed when it closed, OK or Cancel, is what the next line costs.
    w.keepLabourRate(7000);
    w.keepTaxPercent(10);
    w.words.taxExempt = sjis::lit("非課税");
    w.words.service = sjis::lit("サービス");
    w.expenseSlotCount = 2;
    const statement::LiveSettings live = w.live();
    EXPECT_EQ(live.labourRate, 7000);
    EXPECT_EQ(live.taxPercent, 10);
    EXPECT_EQ(live.taxExemptMarker, sjis::lit("非課税"));
    EXPECT_EQ(live.expenseSlotCount, 2);
    EXPECT_EQ(w.discountCaptions().service, sjis::lit("サービス"));
    EXPECT_EQ(w.discountCaptions().specialService, sjis::lit("特別値引き"));
}

TEST(Workshop, TheCommentCaptionAsksForReceptionNumbers) {
    struct Case {
        const char* caption;
        bool reception;
    } cases[] = {
        {"コメント", false},        {"受付番号", true}, {"受付番号・備考", true},
        {"備考（受付番号）", true}, {"受付", false},
    };
    for (const auto& c : cases) {
        Workshop w;
        w.words.comment = sjis::lit(c.caption);
        EXPECT_EQ(w.commentIsReception(), c.reception) << c.caption;
    }
    // By characters: after a lead byte 83 the bytes of 受付番号 read as other characters
    // (ヮ first), so they hold no 受付番号.
    Workshop w;
    w.words.comment = "\x83" + sjis::lit("受付番号");
    EXPECT_FALSE(w.commentIsReception());
}
