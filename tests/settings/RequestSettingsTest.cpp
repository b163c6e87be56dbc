/*
 * Tests RequestSettings, which is read from and written to a file of up to six lines: two check
 * flags, a settle day, a backup flag, a select field and a sixth line that gives both the
 * reception serial and the optional-fields switch. Reading goes through settings::parse and then
 * fromLines, and writing goes through toLines. The last test checks how fitOptionalFields and
 * switchOptionalFields change the switch and the serial, depending on whether the table has the
 * fields.
 */
#include "settings/RequestSettings.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {
RequestSettings read(const std::string& contents) {
    return RequestSettings::fromLines(settings::parse(contents));
}
} // namespace

TEST(RequestSettings, AbsentFileGivesTheDefaults) {
    // nullopt stands for a missing file. Only in that case does the serial start at 1; a file
    // without a sixth line gives 0.
    const RequestSettings s = RequestSettings::fromLines(std::nullopt);
    EXPECT_FALSE(s.checkInDate);
    EXPECT_FALSE(s.checkMileage);
    EXPECT_EQ(s.settleDay, 0);
    EXPECT_FALSE(s.periodBackup);
    EXPECT_EQ(s.selectField, sjis::lit("氏名"));
    EXPECT_EQ(s.receptionSerial, 1);
}

TEST(RequestSettings, LinesAreReadByTheirRules) {
    const std::string name = sjis::lit("自動車登録番号");
    struct Case {
        std::string contents;
        bool in, mileage;
        int settle;
        bool period;
        std::string field;
        int serial;
    } cases[] = {
        {"True\r\nTrue\r\n20\r\nTrue\r\n" + name + "\r\n1\r\n", true, true, 20, true, name, 1},
        {"true\r\nFalse\r\nabc\r\nyes\r\n\r\n0\r\n", false, false, 0, false, sjis::lit("氏名"), 0},
        {"False\r\nFalse\r\n7\r\nFalse\r\n" + name + "\r\n", false, false, 7, false, name, 0},
        {"", false, false, 0, false, sjis::lit("氏名"), 0},
        {"False\r\nFalse\r\n25", false, false, 25, false, sjis::lit("氏名"), 0},
        {std::string("\x82\xFF\r\n\xFF\r\n5x\r\n", 10), false, false, 5, false, sjis::lit("氏名"),
         0},
        {"False\r\nFalse\r\n0\r\nFalse\r\nx\r\n3\r\n", false, false, 0, false, "x", 3},
    };
    for (const auto& c : cases) {
        const RequestSettings s = read(c.contents);
        EXPECT_EQ(s.checkInDate, c.in) << c.contents;
        EXPECT_EQ(s.checkMileage, c.mileage) << c.contents;
        EXPECT_EQ(s.settleDay, c.settle) << c.contents;
        EXPECT_EQ(s.periodBackup, c.period) << c.contents;
        EXPECT_EQ(s.selectField, c.field) << c.contents;
        EXPECT_EQ(s.receptionSerial, c.serial) << c.contents;
        // optionalFields is on exactly when the sixth line gives a serial of 1 or more.
        EXPECT_EQ(s.optionalFields, c.serial >= 1) << c.contents;
    }
}

TEST(RequestSettings, AlwaysWritesSixLines) {
    RequestSettings s = read("False\r\nTrue\r\n7\r\nFalse\r\nx\r\n");
    // The input has no sixth line, so the serial is 0 and the sixth line written is "0".
    EXPECT_EQ(s.toLines(), (std::vector<std::string>{"False", "True", "7", "False", "x", "0"}));
    // Line 6 is the switch, whatever the serial has counted up to.
    s.receptionSerial = 12;
    EXPECT_EQ(s.toLines().at(5), "0");
    s.optionalFields = true;
    EXPECT_EQ(s.toLines().at(5), "1");
    s.receptionSerial = 0;
    EXPECT_EQ(s.toLines().at(5), "1");
    // isMenuSettleDay tells 7 from 25; only these two values are checked.
    EXPECT_FALSE(RequestSettings::isMenuSettleDay(7));
    EXPECT_TRUE(RequestSettings::isMenuSettleDay(25));
}

TEST(RequestSettings, TheOptionalFieldsFollowTheTableAndTheMenu) {
    struct Case {
        bool on;
        int serial;
        bool tableHasThem;
        bool fittedOn;
        int fittedSerial;
        bool switchedOn;
        int switchedSerial;
    } cases[] = {
        // on, counting at 7: fitting keeps them; switching stops the numbers
        {true, 7, true, true, 7, false, 0},
        // a table without them: off and no numbers, and the menu cannot switch them on
        {true, 7, false, false, 0, false, 0},
        // off: switching on starts again at 1
        {false, 0, true, false, 0, true, 1},
        {false, 3, false, false, 0, false, 0},
    };
    for (const auto& c : cases) {
        RequestSettings s;
        s.optionalFields = c.on;
        s.receptionSerial = c.serial;
        s.fitOptionalFields(c.tableHasThem);
        EXPECT_EQ(s.optionalFields, c.fittedOn) << c.on << c.serial << c.tableHasThem;
        EXPECT_EQ(s.receptionSerial, c.fittedSerial) << c.on << c.serial << c.tableHasThem;
        s.switchOptionalFields(c.tableHasThem);
        EXPECT_EQ(s.optionalFields, c.switchedOn) << c.on << c.serial << c.tableHasThem;
        EXPECT_EQ(s.receptionSerial, c.switchedSerial) << c.on << c.serial << c.tableHasThem;
    }
}
