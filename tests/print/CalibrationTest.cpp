/*
 * Tests CalibrationSets, which reads three calibration sets from the settings files ToolEdit and
 * ToolEdit1 in a directory, writes them back and chooses the set to print with. ToolEdit holds
 * five lines per set: numerator, denominator, vertical, horizontal and printer. ToolEdit1 holds
 * one padWidth per set. A missing or short file leaves the values past its end at their defaults.
 */
#include "print/Calibration.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;
using namespace torvane::print;

namespace {

void writeFile(const std::filesystem::path& file, const std::string& contents) {
    // Binary mode keeps the \r\n line ends exactly as written.
    std::ofstream(file, std::ios::binary) << contents;
}

} // namespace

TEST(Calibration, WithoutFilesEverySetHasTheDefaults) {
    TempDir dir;
    const CalibrationSets c = CalibrationSets::read(dir.path());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(c.set(k), CalibrationSet{}) << k;
    EXPECT_EQ(c.set(1).numerator, 1000);
    EXPECT_EQ(c.set(1).denominator, 267);
    EXPECT_EQ(c.set(1).horizontal, 1);
    EXPECT_EQ(c.set(1).padWidth, 50);
}

TEST(Calibration, FilesAreReadByLineAndWrittenWhole) {
    TempDir dir;
    // Only four lines: set 1's scale and offsets.
    writeFile(dir / files::ToolEdit, "600\r\n200\r\n-2\r\n3\r\n");
    CalibrationSets c = CalibrationSets::read(dir.path());
    EXPECT_EQ(c.set(1).scale().numerator, 600);
    EXPECT_EQ(c.set(1).vertical, -2);
    EXPECT_TRUE(c.set(1).printer.empty());
    EXPECT_EQ(c.set(2), CalibrationSet{});

    c.set(2).printer = "Brother";
    c.set(3).padWidth = 75;
    c.write(dir.path());
    EXPECT_EQ(settings::read(dir / files::ToolEdit)->count(), 15u);
    EXPECT_EQ(settings::read(dir / files::ToolEdit1)->count(), 3u);
    EXPECT_EQ(settings::read(dir / files::ToolEdit)->line(10), "Brother");
    const CalibrationSets again = CalibrationSets::read(dir.path());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(again.set(k), c.set(k)) << k;
}

TEST(Calibration, DamagedValuesReadAsTheLowestOrComeIntoRange) {
    TempDir dir;
    writeFile(dir / files::ToolEdit, "abc\r\n0\r\n-99\r\n\r\nP\r\n5000\r\n");
    writeFile(dir / files::ToolEdit1, "-1\r\n1.5\r\n");
    const CalibrationSets c = CalibrationSets::read(dir.path());
    // Case by case, abc and 0 read as 1, while -99 and the empty line read as -10.
    EXPECT_EQ(c.set(1).numerator, 1);   // no number: the lowest value
    EXPECT_EQ(c.set(1).denominator, 1); // never a division by zero
    EXPECT_EQ(c.set(1).vertical, -10);
    EXPECT_EQ(c.set(1).horizontal, -10);
    EXPECT_EQ(c.set(1).printer, "P");
    EXPECT_EQ(c.set(2).numerator, 1000);  // 5000 brought into range
    EXPECT_EQ(c.set(2).denominator, 267); // the file ends: the defaults stay
    EXPECT_EQ(c.set(3), CalibrationSet{});
    // Neither -1 nor 1.5 is taken as a padWidth, and both read as 0. Set 3 lies past the file's
    // end and keeps 50.
    EXPECT_EQ(c.set(1).padWidth, 0);
    EXPECT_EQ(c.set(2).padWidth, 0);
    EXPECT_EQ(c.set(3).padWidth, 50);
}

// With several printers, a set 1 that names a printer gives way to the higher of sets 2 and 3
// naming the chosen printer, and stays in use when none does. With one printer, set 1 is used.
TEST(Calibration, TheSetFollowsThePrinterOnlyWithSeveralPrinters) {
    CalibrationSets c;
    c.set(2).printer = "Office";
    c.set(3).printer = "Office";
    struct Case {
        bool multi;
        const char* set1Printer;
        const char* chosen;
        int expected;
    } cases[] = {
        {true, "Main", "Office", 3}, // named as set 2 and set 3: set 3
        {true, "Main", "Other", 1},
        {true, "", "Office", 1}, // set 1 names no printer: set 1 whatever is chosen
        {false, "Main", "Office", 1},
    };
    for (const Case& k : cases) {
        c.set(1).printer = k.set1Printer;
        EXPECT_EQ(c.choose(k.multi, k.chosen), k.expected) << k.multi << k.set1Printer;
    }
    c.set(1).printer = "Main";
    c.set(3).printer = "Label";
    EXPECT_EQ(c.choose(true, "Office"), 2);
}
