/*
 * Tests the column-layout helpers of the statement list. It builds the default display lists from
 * field names and reads the display file into hidden and shown lists, which shownColumns turns
 * into one flag per column. It places columns from stored (column, width) pairs with
 * arrangeColumns and round-trips those pairs through the widths file. Files are written as text
 * converted by sjis::fromUtf8, so the readers see the same bytes a settings file would hold.
 */
#include "listing/ColumnLayout.h"

#include "common/SettingsFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;
using namespace torvane::listing;

namespace {

// Binary mode keeps the \r\n line ends exactly as given, with no newline translation by the
// stream.
void writeFile(const std::filesystem::path& file, const std::string& utf8) {
    std::ofstream(file, std::ios::binary) << sjis::fromUtf8(utf8);
}

} // namespace

// The id column gets no entry, so three names give two entries, numbered from 1. The number is
// right-aligned in three places: 1 becomes "  1", and 244 fills all three.
TEST(ColumnLayout, EntriesNumberTheFieldsFromOneAfterTheId) {
    const auto lists =
        defaultDisplayLists({sjis::lit("ID"), sjis::lit("種別"), sjis::lit("作成日")});
    ASSERT_EQ(lists.hidden.size(), 2u);
    EXPECT_EQ(lists.hidden[0], sjis::lit("  1,種別"));
    EXPECT_EQ(displayEntry(244, sjis::lit("整備担当")), sjis::lit("244,整備担当"));
    EXPECT_TRUE(lists.shown.empty());
}

// The blank line splits the hidden block from the shown block. Only 入庫日 stays hidden, because 種別
// also appears among the shown lines. Of the six shown lines, four are kept. For five columns,
// only 1 and 2 are marked shown: 999 lies beyond the columns, x is no number, 3 is hidden and the
// id column 0 is never shown.
TEST(ColumnLayout, DisplayFileListedTwiceShowsEachFieldOnce) {
    TempDir dir;
    writeFile(dir / "ReDsplay.INI",
              "  3,入庫日\r\n  1,種別\r\n\r\n  1,種別\r\n  2,作成日\r\n  1,種別\r\n"
              "  2,作成日\r\n999,なし\r\nx,ごみ\r\n\r\n");
    const auto lists = readDisplayLists(dir.path());
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->hidden, (std::vector<sjis::Bytes>{sjis::lit("  3,入庫日")}));
    EXPECT_EQ(lists->shown.size(), 4u);
    const auto shown = shownColumns(*lists, 5);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_FALSE(readDisplayLists(dir / "none"));
}

// Traced for the second case: column 0 keeps position 0, then 5 and 3 take positions 1 and 2 in
// pair order, and 1, 2 and 4 follow in table order. Widths are indexed by column, so widths[3] is
// 20, widths[5] is 10 and the rest stay 0.
TEST(ColumnLayout, StoredPairsPlaceTheShownColumns) {
    // Columns 0 (the id) to 5; 1, 3, 4 and 5 shown, 2 hidden.
    const std::vector<bool> shown{false, true, false, true, true, true};
    struct Case {
        std::vector<ColumnWidth> pairs;
        std::vector<int> order;
        std::vector<int> widths;
        const char* why;
    } cases[] = {
        {{}, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, "no pairs: table order"},
        {{{5, 10}, {3, 20}},
         {0, 5, 3, 1, 2, 4},
         {0, 0, 0, 20, 0, 10},
         "placed from position 1, the rest in order behind"},
        {{{5, 10}, {2, 99}, {3, 20}},
         {0, 5, 3, 1, 2, 4},
         {0, 0, 0, 20, 0, 10},
         "a hidden field still in the file uses no position"},
        {{{-1, 5}, {0, 5}, {77, 5}, {4, 0}},
         {0, 4, 1, 2, 3, 5},
         {0, 0, 0, 0, 1, 0},
         "unknown fields skipped, a zero width made 1"},
    };
    // Every case uses the same six columns and shown flags; only the stored pairs change.
    for (const auto& c : cases) {
        const auto a = arrangeColumns(6, shown, c.pairs);
        EXPECT_EQ(a.order, c.order) << c.why;
        EXPECT_EQ(a.widths, c.widths) << c.why;
    }
}

// Each pair is written as two lines with the column plus one, so {1, 12} and {7, 30} become 2, 12,
// 8, 30. Reading subtracts the one again.
TEST(ColumnLayout, WidthsFileRoundTripsAndGarbageReadsAsNoField) {
    TempDir dir;
    writeColumnWidths(dir.path(), {{1, 12}, {7, 30}});
    EXPECT_EQ(settings::read(dir / "RequestLen.INI")->list(),
              (std::vector<sjis::Bytes>{"2", "12", "8", "30"}));
    EXPECT_EQ(*readColumnWidths(dir.path()), (std::vector<ColumnWidth>{{1, 12}, {7, 30}}));
    // Five lines make two pairs, (abc, 12) and the two overlong numbers, and the trailing 3 is
    // dropped. The first pair reads as column -1, and neither pair places a column, so
    // arrangeColumns keeps table order.
    writeFile(dir / "RequestLen.INI", "abc\r\n12\r\n99999999999\r\n9999999999\r\n3\r\n");
    const auto pairs = *readColumnWidths(dir.path());
    ASSERT_EQ(pairs.size(), 2u); // the odd last line makes no pair
    EXPECT_EQ(pairs[0].column, -1);
    EXPECT_EQ(arrangeColumns(5, {false, true, true, true, true}, pairs).order,
              (std::vector<int>{0, 1, 2, 3, 4}));
}
