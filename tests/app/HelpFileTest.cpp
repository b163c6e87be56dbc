/*
 * Checks the order in which helpFile looks for help: with neither file present it finds nothing,
 * with only manual/index.html under usr/share beside the usr/bin folder it returns that manual,
 * and once the data folder holds its .HLP file, that file wins.
 */
#include "app/MainMenus.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;

TEST(HelpFile, TheDataDirectorysHelpFileElseTheManualBesideTheProgram) {
    TempDir dir;
    const auto data = dir / "data";
    const auto bin = dir / "usr/bin";
    const auto manual = dir / "usr/share/torvane/manual/index.html";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(bin);
    EXPECT_EQ(helpFile(data, bin), std::nullopt);
    std::filesystem::create_directories(manual.parent_path());
    std::ofstream(manual) << "<html>";
    EXPECT_EQ(helpFile(data, bin), manual);
    std::ofstream(data / "Torvane.HLP") << "help";
    EXPECT_EQ(helpFile(data, bin), data / "Torvane.HLP");
}
