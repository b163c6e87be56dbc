/*
 * Tests Workshop, which holds the settings the main window works from: labour rate, tax, captions,
 * pick lists, request settings and expense names. live() gathers the values that statement
 * calculation reads. readAtStart and readPickLists fill the object from files in a folder, keeping
 * defaults for missing files. setExpenseList derives the expense caption, the box titles and the
 * reserved slot count from a list of names.
 */
#include "settings/Workshop.h"

#include "common/SettingsCatalogue.h"

#include "../app/ScriptedPrompts.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;

TEST(Workshop, CalculationAndDiscountsReadTheSettingsInForce) {
    Workshop w;
    // A fresh Workshop has labour rate 0, tax 5 percent and the marker 消費税無.
    EXPECT_EQ(w.live().labourRate, 0);
    EXPECT_EQ(w.live().taxPercent, 5);
    EXPECT_EQ(w.live().taxExemptMarker, sjis::lit("消費税無"));
    // What a dialog showed when it closed, OK or Cancel, is what the next line costs.
    w.keepLabourRate(7000);
    w.keepTaxPercent(10);
    w.words.taxExempt = sjis::lit("非課税");
    w.words.service = sjis::lit("サービス");
    // A slot count set directly goes straight through to live().
    w.expenseSlotCount = 2;
    const statement::LiveSettings live = w.live();
    EXPECT_EQ(live.labourRate, 7000);
    EXPECT_EQ(live.taxPercent, 10);
    EXPECT_EQ(live.taxExemptMarker, sjis::lit("非課税"));
    EXPECT_EQ(live.expenseSlotCount, 2);
    EXPECT_EQ(w.discountCaptions().service, sjis::lit("サービス"));
    // Changing only the service word leaves the special service caption at its default.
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

TEST(Workshop, ReadsTheFilesOfTheMainWindowAndKeepsDefaultsForTheAbsent) {
    TempDir dir;
    const auto put = [&](const char* file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary) << text;
    };
    ScriptedPrompts prompts;
    {
        Workshop w;
        w.readAtStart(dir.path(), prompts);
        w.readPickLists(dir.path(), prompts);
        EXPECT_EQ(w.words.service, sjis::lit("値引き"));
        EXPECT_EQ(w.words.notCalc, sjis::lit("見積り"));
        EXPECT_FALSE(w.words.regulation.has_value());
        EXPECT_FALSE(w.commentIsReception());
        // With no files: two default classes, customer fields starting with 氏名, optional fields on
        // from the request default, no titles, and spreading over expenses on.
        EXPECT_EQ(w.classes.size(), 2u);
        EXPECT_EQ(w.customerFields.front(), sjis::lit("氏名"));
        EXPECT_TRUE(w.request.optionalFields);
        EXPECT_TRUE(w.titles.empty());
        EXPECT_TRUE(w.spreadOverExpenses);
    }
    // A sixth line of 0 turns optional fields off, and the empty fifth line keeps the default
    // select field.
    put(files::Request, "True\r\nFalse\r\n20\r\nFalse\r\n\r\n0\r\n");
    put(files::TransLen, "12\r\n");
    put(files::Regulation, "\r\n"); // an empty caption replaces the default
    put(files::Service, sjis::lit("サービス") + "\r\n");
    put(files::Comment, sjis::lit("受付番号・備考") + "\r\n");
    put(files::NotCalc, "\r\n"); // an empty profit word does not
    put(files::Class, sjis::lit("軽\r\n小型\r\n普通\r\n"));
    put(files::Title, sjis::lit("請求書\r\n見積書\r\n"));
    put(files::Charge, sjis::lit("佐藤\r\n"));
    put(files::ExpSet, "true\r\n"); // only exactly "True" is on
    Workshop w;
    w.readAtStart(dir.path(), prompts);
    w.readPickLists(dir.path(), prompts);
    EXPECT_TRUE(w.request.checkInDate);
    EXPECT_EQ(w.request.settleDay, 20);
    EXPECT_FALSE(w.request.optionalFields);
    // The single line of TransLen gives titlePadLength 12.
    EXPECT_EQ(w.titlePadLength, 12);
    EXPECT_EQ(w.words.regulation, sjis::Bytes());
    EXPECT_EQ(w.discountCaptions().service, sjis::lit("サービス"));
    EXPECT_TRUE(w.commentIsReception());
    EXPECT_EQ(w.words.notCalc, sjis::lit("見積り"));
    EXPECT_EQ(w.classes.size(), 3u);
    EXPECT_EQ(w.titles.size(), 2u);
    EXPECT_EQ(w.staff, std::vector<sjis::Bytes>{sjis::lit("佐藤")});
    EXPECT_FALSE(w.spreadOverExpenses);
    // Every file above was read without an error being reported.
    EXPECT_TRUE(prompts.errors.empty());
}

TEST(Workshop, TheExpenseOptionIsOnWithoutItsFileAndOnlyForExactlyTrue) {
    struct Case {
        std::optional<std::string> file;
        bool on;
    } cases[] = {
        {std::nullopt, true}, {"True\r\n", true},   {"True", true}, {"true\r\n", false},
        {"TRUE\r\n", false},  {"False\r\n", false}, {"", false},    {"True \r\n", false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.file)
            std::ofstream(dir / files::ExpSet, std::ios::binary) << *c.file;
        ScriptedPrompts prompts;
        Workshop w;
        w.readAtStart(dir.path(), prompts);
        EXPECT_EQ(w.spreadOverExpenses, c.on) << c.file.value_or("(no file)");
    }
}

TEST(Workshop, TheExpenseNamesTitleTheBoxesAndFixTheReservedSlots) {
    Workshop w;
    // No names: the renamed caption or 諸費用, no boxes, no reserved slot.
    EXPECT_EQ(w.expenseCaption(), sjis::lit("諸費用"));
    w.words.expense = sjis::lit("その他");
    EXPECT_EQ(w.expenseCaption(), sjis::lit("その他"));
    // With no names, every box title is empty.
    EXPECT_EQ(w.expenseBoxTitle(1), "");
    EXPECT_EQ(w.adjustmentCaption(), sjis::lit("調　整　額"));
    w.words.regulation = sjis::lit("端数調整");
    EXPECT_EQ(w.adjustmentCaption(), sjis::lit("端数調整"));

    // Four names: the first titles the 諸費用 box, the next three the amount boxes 1..3,
    // which take slots 35 and 34.
    w.setExpenseList({sjis::lit("法定費用"), sjis::lit("検査手数料"), sjis::lit("代行手数料"),
                      sjis::lit("印紙")});
    EXPECT_EQ(w.expenseCaption(), sjis::lit("法定費用"));
    EXPECT_EQ(w.expenseBoxTitle(1), sjis::lit("検査手数料"));
    EXPECT_EQ(w.expenseBoxTitle(3), sjis::lit("印紙"));
    // Box numbers outside 1..3, 0 included, give an empty title.
    EXPECT_EQ(w.expenseBoxTitle(4), "");
    EXPECT_EQ(w.expenseBoxTitle(0), "");
    // Four names give two reserved slots, which live() also reports, and two free rows in the
    // layout.
    EXPECT_EQ(w.expenseSlotCount, 2);
    EXPECT_EQ(w.live().expenseSlotCount, 2);
    EXPECT_EQ(w.expenseLayout().freeRows, 2);
}
