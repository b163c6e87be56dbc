/*
 * Tests importItems, which replaces the whole item master with records read from a comma-separated
 * file. A fixture opens a fresh database in a temporary folder, writes the file from UTF-8 lines
 * and reads every record back as UTF-8 text for comparison. The cases cover how columns map to
 * fields, how empty columns take earlier values, header lines and refused lines, unreadable files,
 * and a file in which no line fits.
 */
#include "settings/ItemImport.h"

#include "common/FileError.h"
#include "common/Sjis.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace torvane;
using sjis::lit;

namespace {

// Each test gets its own folder, database and table over ReqItem.
struct ItemImport : ::testing::Test {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");
    // The table takes *db, so db must be declared, and therefore opened, before it.
    store::Table master{*db, "ReqItem"};

    // The file from UTF-8 lines, each ended by CR LF; `raw` lines go in as bytes.
    std::filesystem::path file(const std::vector<std::string>& lines, bool raw = false) {
        const auto path = dir / "ITEM.CSV";
        // Binary mode keeps the CR LF written below exactly as given.
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines)
            out << (raw ? l : lit(l)) << "\r\n";
        return path;
    }

    settings::ItemImportCount import(const std::vector<std::string>& lines) {
        return settings::importItems(master, file(lines));
    }

    // Every record as field name → text form (UTF-8).
    std::vector<std::map<std::string, std::string>> records() {
        std::vector<std::map<std::string, std::string>> out;
        for (int r = 0; r < master.recordCount(); ++r) {
            const auto row = master.readRow(r);
            std::map<std::string, std::string> m;
            for (int f = 0; f < master.fieldCount(); ++f)
                m[master.field(f).name] =
                    sjis::toUtf8(row[static_cast<size_t>(f)].textForm()).value_or("<invalid>");
            out.push_back(m);
        }
        return out;
    }

    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& r : records())
            out.push_back(r.at("項目名"));
        return out;
    }

    void addItem(const char* name) {
        master.append();
        master.setText("項目名", lit(name));
        master.post();
    }
};

// The line has 21 columns. The first 16 fill the fields from 項目名 to 在庫数 in order. The columns
// after those do not reach 時間6, 時間10, 単価6 or 単価10, and the line is still stored.
TEST_F(ItemImport, EachColumnGoesToItsField) {
    const auto count = import({"オイル交換,12,エンジン,0.5,0.6,0.7,0.8,0.9,1000,2000,3000,4000,"
                               "5000,油脂,3,10,x,y,z,extra,more"});
    EXPECT_EQ(count.stored, 1);
    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    const std::map<std::string, std::string> expected = {
        {"項目名", "オイル交換"},
        {"コード", "12"},
        {"コメント1", "エンジン"},
        {"時間1", "0.5"},
        {"時間2", "0.6"},
        {"時間3", "0.7"},
        {"時間4", "0.8"},
        {"時間5", "0.9"},
        {"単価1", "1000"},
        {"単価2", "2000"},
        {"単価3", "3000"},
        {"単価4", "4000"},
        {"単価5", "5000"},
        {"分類名", "油脂"},
        {"引用回数", "3"},
        {"在庫数", "10"},
        {"時間6", ""},
        {"時間10", ""},
        {"単価6", ""},
        {"単価10", ""},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(r[0].at(field), text) << field;
}

TEST_F(ItemImport, EmptyFieldsRepeatTheLineBeforeFromStartValuesSetOnce) {
    import({
        "ワイパー",                       // start values: "0" everywhere
        "車検整備,1,,1.5,2.5,,,,9000",    // column 3 empty: still "0"
        "タイヤ交換,2,,,,,,,,,,,,足回り", // column 5 empty: 2.5 of the line before
    });
    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    // The first line gives only a name, so every other field takes its start value "0".
    EXPECT_EQ(r[0].at("コード"), "0");
    EXPECT_EQ(r[0].at("コメント1"), "0");
    EXPECT_EQ(r[0].at("分類名"), "0");
    EXPECT_EQ(r[0].at("時間1"), "0");
    EXPECT_EQ(r[0].at("在庫数"), "0");
    EXPECT_EQ(r[1].at("時間2"), "2.5");
    EXPECT_EQ(r[1].at("単価1"), "9000");
    EXPECT_EQ(r[2].at("項目名"), "タイヤ交換");
    // 時間1 is empty on the third line, so it takes 1.5 from the second line.
    EXPECT_EQ(r[2].at("時間1"), "1.5");
    EXPECT_EQ(r[2].at("時間2"), "2.5");
    EXPECT_EQ(r[2].at("単価1"), "9000");
    EXPECT_EQ(r[2].at("分類名"), "足回り");

    // A second import starts from the start values again.
    import({"エアコン"});
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].at("時間2"), "0");
}

TEST_F(ItemImport, HeaderLinesAreSkipped) {
    // The first three lines are dropped without being counted as skipped. The last line has every
    // column empty, so it is stored as a copy of ブレーキ調整.
    const auto count = import({
        "項目名,コード,コメント,軽自動車,普通車", "名称,分類,,,", ",,,,,,", "ブレーキ調整,5",
        ",,,,,,,", // seven commas: no header, the line before again
    });
    EXPECT_EQ(count.stored, 2);
    EXPECT_EQ(count.skipped, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"ブレーキ調整", "ブレーキ調整"}));
}

TEST_F(ItemImport, RefusedLinesAreSkippedAndTheirValuesNotRepeated) {
    // One line of more than 50 MiB (50 << 20 = 52,428,800 bytes of 'A') is among the lines that
    // are refused.
    const std::string huge = lit("巨大,") + std::string(50u << 20, 'A');
    // Five lines are refused: a code that is not a number, text in a time column, the two lines of
    // raw bytes and the huge line. Only 前 and 後 are stored.
    const auto path = file({lit("前,1,,1"), lit("数字でない,abc"), lit("時間が文字,3,,一時間"),
                            "\x82\x20,4", std::string("\x82", 1) + ",4", huge, lit("後,,,")},
                           true);
    const auto count = settings::importItems(master, path);
    EXPECT_EQ(count.stored, 2);
    EXPECT_EQ(count.skipped, 5);
    const auto r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].at("項目名"), "前");
    EXPECT_EQ(r[1].at("項目名"), "後");
    // Neither "abc" nor 「一時間」 comes back in the line after them.
    EXPECT_EQ(r[1].at("コード"), "1");
    EXPECT_EQ(r[1].at("時間1"), "1");
}

TEST_F(ItemImport, AFileThatCannotBeReadLeavesTheMasterAsItWas) {
    addItem("残る");
    // A missing path and, below, a directory in the file's place both throw FileError before the
    // master is touched.
    EXPECT_THROW(settings::importItems(master, dir / "none.csv"), FileError);
    EXPECT_EQ(names(), std::vector<std::string>{"残る"});
    std::filesystem::create_directory(dir / "folder.csv");
    EXPECT_THROW(settings::importItems(master, dir / "folder.csv"), FileError);
    EXPECT_EQ(names(), std::vector<std::string>{"残る"});
}

TEST_F(ItemImport, AFileOfWhichNoLineFitsLeavesTheMasterAsItWas) {
    addItem("残る");
    // The inspection ledger's export, say: text where the numbers go.
    const auto count = import({"山田太郎,やまだたろう,品川500あ1234,令和7年3月1日"});
    // When every line is refused, replaced is false and the old records stay.
    EXPECT_FALSE(count.replaced);
    EXPECT_EQ(count.skipped, 1);
    EXPECT_EQ(names(), std::vector<std::string>{"残る"});
    // A file of nothing but headers is an empty master, as asked.
    EXPECT_TRUE(import({"項目名,分類"}).replaced);
    EXPECT_TRUE(names().empty());
}

TEST_F(ItemImport, ReplacesEveryItemAndDropsAPendingEdit) {
    addItem("古い1");
    addItem("古い2");
    master.first();
    master.edit();
    master.setText("項目名", lit("編集中"));
    import({"新しい"});
    // The pending edit to 編集中 is dropped rather than posted, and the cursor ends at recNo 1 on the
    // single new record.
    EXPECT_FALSE(master.editing());
    EXPECT_EQ(names(), std::vector<std::string>{"新しい"});
    EXPECT_EQ(master.recNo(), 1);
}

} // namespace
