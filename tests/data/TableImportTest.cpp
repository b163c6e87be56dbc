/*
 * Tests for data::importTable, which replaces the rows of fixed tables with the records of a CSV
 * text whose first line names the fields. LedgerImport fills INDATA. FeeImport fills Expense and
 * WeightTax from one file, sending each column to the table that has that field. The text may be
 * Shift-JIS, or UTF-8 after a byte-order mark. The call returns the number of records taken. On a
 * bad file it throws StoreError naming the line and the field, and the ledger stays as it was.
 */
#include "data/TableImport.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

struct Import : ::testing::Test {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");

    std::vector<std::string> ledger() {
        // A fresh Table each call sees every import made since the last read.
        store::Table t(*db, "INDATA");
        std::vector<std::string> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back(*sjis::toUtf8(t.text("使用者")) + "/" +
                          *sjis::toUtf8(t.text("自動車登録番号")) + "/" +
                          std::to_string(t.integer("車両重量")));
        return out;
    }
};

} // namespace

TEST_F(Import, TheLedgerIsReplacedByTheFilesRecords) {
    // This old row must be gone after the next import.
    data::importTable(*db, data::LedgerImport, sjis::lit("使用者,車両重量\r\n古い,1\r\n"));
    // Shift-JIS, fields in any order, fewer values than names, a last line without break.
    EXPECT_EQ(data::importTable(*db, data::LedgerImport,
                                sjis::lit("自動車登録番号,使用者,車両重量\r\n"
                                          "品川 500 あ 12-34,山田 太郎,1200\r\n"
                                          "\r\n"
                                          "練馬 300 さ 1,鈴木\r\n"
                                          "足立 400 た 2,佐藤,980")),
              3);
    EXPECT_EQ(ledger(),
              (std::vector<std::string>{"山田 太郎/品川 500 あ 12-34/1200", "鈴木/練馬 300 さ 1/0",
                                        "佐藤/足立 400 た 2/980"}));
    // UTF-8 with a byte-order mark.
    data::importTable(*db, data::LedgerImport,
                      "\xEF\xBB\xBF" + std::string("使用者,車両重量\n高橋,1500\n"));
    // The BOM import replaced the three earlier rows as well.
    EXPECT_EQ(ledger(), std::vector<std::string>{"高橋//1500"});
}

TEST_F(Import, OneFileFillsBothFeeTablesWithItsFirstRecord) {
    EXPECT_EQ(data::importTable(*db, data::FeeImport,
                                sjis::lit("自賠責乗用1,重量税乗用数値1,仮ナンバー,重量税乗用1\r\n"
                                          "17650,5,750,4100\r\n99999,1,1,1\r\n")),
              1);
    store::Table fees(*db, "Expense");
    fees.first();
    EXPECT_EQ(fees.recordCount(), 1);
    EXPECT_EQ(fees.integer("自賠責乗用1"), 17650);
    EXPECT_EQ(fees.integer("仮ナンバー"), 750);
    store::Table weight(*db, "WeightTax");
    weight.first();
    EXPECT_EQ(weight.recordCount(), 1);
    EXPECT_EQ(weight.integer("重量税乗用数値1"), 5);
    EXPECT_EQ(weight.integer("重量税乗用1"), 4100);
    // A file of 自賠責 alone leaves the weight table as it was.
    data::importTable(*db, data::FeeImport, sjis::lit("自賠責乗用1\r\n18000\r\n"));
    // The Tables were read before the second import, so they are refreshed before first.
    weight.refresh();
    weight.first();
    EXPECT_EQ(weight.integer("重量税乗用1"), 4100);
    fees.refresh();
    fees.first();
    EXPECT_EQ(fees.integer("自賠責乗用1"), 18000);
}

TEST_F(Import, ABadFileSaysWhereAndChangesNothing) {
    data::importTable(*db, data::LedgerImport, sjis::lit("使用者,車両重量\r\n山田,1200\r\n"));
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"unknown field", sjis::lit("使用者,色\r\n山田,赤\r\n"), "1 行目 の項目 '色'"},
        {"text in a number", sjis::lit("使用者,車両重量\r\n山田,1200\r\n鈴木,重い\r\n"),
         "3 行目 の項目 '車両重量'"},
        {"too many values", sjis::lit("使用者\r\n山田,余り\r\n"), "2 行目"},
        {"no records", sjis::lit("使用者\r\n"), "データの行がありません"},
        {"empty", "", "項目名の行がありません"},
        // Not UTF-8 after the mark: read as Shift-JIS, whose first name is then no field.
        {"mark and bad UTF-8", "\xEF\xBB\xBF\xE4\xBD\r\nx\r\n", "1 行目"},
        {"invalid Shift-JIS name", "\x81\xFF\r\nx\r\n", "1 行目"},
    };
    for (const auto& c : cases) {
        try {
            data::importTable(*db, data::LedgerImport, c.bytes);
            // ADD_FAILURE lets the loop go on to the other cases.
            ADD_FAILURE() << c.what << ": imported";
        } catch (const store::StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.what << ": " << e.what();
        }
        // Every case must leave exactly the row seeded before the loop.
        EXPECT_EQ(ledger(), std::vector<std::string>{"山田//1200"}) << c.what;
    }
}
