/*
 * Checks what findAtFirstIdle reports for a folder, given only which files exist in it: whether
 * each of two companion executables is present, and whether the labour rate and the company still
 * have to be asked for. Each case writes its files into a fresh temporary folder.
 */
#include "settings/FirstIdle.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace torvane;

TEST(FirstIdle, FindsTheCompanionProgramsAndAFirstStart) {
    struct Case {
        std::vector<const char*> files;
        // The braces follow the four fields compared below, in order. For example, with only
        // Rate.INI present only askCompany is true, so the rate is asked for when Rate.INI is
        // missing and the company when User.INI is missing.
        FirstIdleFindings expected;
    } cases[] = {
        {{}, {false, false, true, true}},
        {{"Rate.INI", "User.INI"}, {false, false, false, false}},
        {{"Rate.INI"}, {false, false, false, true}},
        {{"User.INI", "Velmark.exe"}, {true, false, true, false}},
        {{"Rate.INI", "User.INI", "Quillon.exe", "Velmark.exe"}, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const char* f : c.files)
            std::ofstream(dir / f) << "1\r\n";
        const FirstIdleFindings found = findAtFirstIdle(dir.path());
        const std::string files = testing::PrintToString(c.files);
        EXPECT_EQ(found.inspectionLedger, c.expected.inspectionLedger) << files;
        EXPECT_EQ(found.viewer, c.expected.viewer) << files;
        EXPECT_EQ(found.askLabourRate, c.expected.askLabourRate) << files;
        EXPECT_EQ(found.askCompany, c.expected.askCompany) << files;
    }
}
