#include "print/PrintNames.h"
#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;
using namespace torvane::print;

namespace {

void writeFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

std::vector<PrintName> names(std::initializer_list<std::pair<const char*, int>> pairs) {
    std::vector<PrintName> list;
    for (const auto& [name, number] : pairs)
        list.push_back({sjis::lit(name), number});
    return list;
}

} // namespace

TEST(PrintNames, TheListIsReadAndWrittenAsPairsOfLines) {
    TempDir dir;
    EXPECT_TRUE(readNameList(dir.path()).empty());

    const auto list = names({{"請求書", 2}, {"納品書", 1}, {"新規追加", 3}});
    writeNameList(dir.path(), list);
    EXPECT_EQ(readNameList(dir.path()), list);
    const auto lines = settings::read(dir / files::PrintName);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->count(), 6u);
    EXPECT_EQ(lines->line(5), sjis::lit("新規追加"));
    EXPECT_EQ(lines->line(6), "3");
}

TEST(PrintNames, ADamagedListIsReadWithoutFault) {
    TempDir dir;
    // A number that is no number, an odd last line, a number far beyond any record.
    writeFile(dir / files::PrintName, "A\r\nx\r\nB\r\n99999999999\r\nC");
    const auto list = readNameList(dir.path());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].number, 0);
    EXPECT_GT(list[1].number, 0);
    EXPECT_EQ(list[2].name, "C");
    EXPECT_EQ(list[2].number, 0);
}

TEST(PrintNames, TheListFollowsTheSavedRecordsAndTheClosingEditor) {
    auto list = names({{"請求書", 1}, {"新規追加", 2}});
    // A known number is renamed in place.
    nameSaved(list, 1, sjis::lit("請求書B"));
    EXPECT_EQ(list, names({{"請求書B", 1}, {"新規追加", 2}}));
    // A number in no pair takes over the add-new entry; closing adds a fresh one.
    nameSaved(list, 2, sjis::lit("納品書"));
    EXPECT_EQ(list, names({{"請求書B", 1}, {"納品書", 2}}));
    closeNameList(list, 2);
    EXPECT_EQ(list, names({{"請求書B", 1}, {"納品書", 2}, {"新規追加", 3}}));

    // Closing with six records ends the list with 新規追加 and 7; records the list never
    // heard of get their pairs.
    auto behind = names({{"A", 2}, {"新規追加", 3}});
    closeNameList(behind, 6);
    ASSERT_EQ(behind.size(), 7u);
    EXPECT_EQ(behind[1], (PrintName{sjis::lit("新規追加"), 3}));
    EXPECT_EQ(behind[2].number, 1);
    EXPECT_EQ(behind.back(), (PrintName{sjis::lit("新規追加"), 7}));

    std::vector<PrintName> none;
    nameSaved(none, 1, "X");
    closeNameList(none, 1);
    EXPECT_EQ(none, names({{"X", 1}, {"新規追加", 2}}));
}

TEST(PrintNames, TheMenuShowsUpToTenNamedPatternsInListOrder) {
    const auto three =
        printCommands(names({{"請求書", 5}, {"納品書", 2}, {"見積書", 9}, {"新規追加", 10}}));
    EXPECT_TRUE(three[0].shown && three[1].shown && three[2].shown);
    EXPECT_FALSE(three[3].shown);
    EXPECT_EQ(three[0].caption, sjis::lit("請求書印刷"));
    EXPECT_EQ(three[2].pattern, 9);

    std::vector<PrintName> twelve;
    for (int k = 1; k <= 12; ++k)
        twelve.push_back({"P" + std::to_string(k), k});
    twelve.push_back({sjis::lit("新規追加"), 13});
    const auto ten = printCommands(twelve);
    for (const PrintCommand& c : ten)
        EXPECT_TRUE(c.shown);
    EXPECT_EQ(ten[9].caption, "P10" + sjis::lit("印刷"));

    // A pair named 新規追加 or with no name in the middle hides its entry only.
    const auto gaps =
        printCommands(names({{"A", 1}, {"新規追加", 2}, {"", 3}, {"D", 4}, {"新規追加", 5}}));
    EXPECT_TRUE(gaps[0].shown);
    EXPECT_FALSE(gaps[1].shown);
    EXPECT_FALSE(gaps[2].shown);
    EXPECT_TRUE(gaps[3].shown);
    EXPECT_EQ(gaps[3].pattern, 4);
    // The last pair never prints, whatever its name.
    EXPECT_FALSE(printCommands(names({{"A", 1}}))[0].shown);
}

TEST(PrintNames, FontFaceAndFormImage) {
    TempDir dir;
    EXPECT_EQ(readFontFace(dir.path()), sjis::lit("ＪＳゴシック"));
    writeFontFace(dir.path(), sjis::lit("IPAexゴシック"));
    EXPECT_EQ(readFontFace(dir.path()), sjis::lit("IPAexゴシック"));

    const sjis::Bytes form = sjis::lit("請求書");
    EXPECT_FALSE(backgroundFile(dir.path(), form));
    writeFile(dir / "請求書.bmp", "");
    EXPECT_EQ(backgroundFile(dir.path(), form), dir / "請求書.bmp");
    writeFile(dir / "請求書.jpg", "");
    EXPECT_EQ(backgroundFile(dir.path(), form), dir / "請求書.jpg");
    EXPECT_FALSE(backgroundFile(dir.path(), ""));
    EXPECT_EQ(blankBackground(dir.path()), dir / "白地.jpg");
}
