/*
 * Tests PatternTables, which keeps each print pattern as one record in each of four tables of a
 * fresh database: layout, X positions, Y positions and sizes. The fixture opens the database,
 * wraps it in the tables, and can add blank records to any one table on its own. The tests check
 * four things: topUp levels every table to a count and opens that pattern; a new record reads as
 * an A4 sheet with empty items; openPattern moves all four tables together; and a number that
 * lacks a record in every table is refused with the tables left where they stood.
 */
#include "print/PrintPattern.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::print;

namespace {

struct Patterns : ::testing::Test {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "torvane.db");
    // Built from *db, so it must be declared after db, because members are initialised in
    // declaration order.
    PatternTables tables{*db};

    // Each record is posted straight after it is appended, so the count rises by n and every field
    // stays empty.
    void appendRecords(store::Table& t, int n) {
        for (int i = 0; i < n; ++i) {
            t.append();
            t.post();
        }
    }
};

} // namespace

// Layout, X and Y hold 4 records and sizes holds 3, so topUp(5) adds one to the first three and
// two to sizes; every table then ends on record 5.
TEST_F(Patterns, TopUpLevelsEachTableOnItsOwnCountAndOpensThePattern) {
    appendRecords(tables.layout(), 4);
    appendRecords(tables.positionsX(), 4);
    appendRecords(tables.positionsY(), 4);
    appendRecords(tables.sizes(), 3);

    tables.topUp(5);

    for (store::Table* t :
         {&tables.layout(), &tables.positionsX(), &tables.positionsY(), &tables.sizes()}) {
        EXPECT_EQ(t->recordCount(), 5) << t->name();
        EXPECT_EQ(t->recNo(), 5) << t->name();
    }
    // A table already long enough gets nothing.
    tables.topUp(2);
    EXPECT_EQ(tables.layout().recordCount(), 5);
    // The count stays 5, yet topUp still opens pattern 2, so current() follows the number asked
    // for, not the table length.
    EXPECT_EQ(tables.current(), 2);
}

TEST_F(Patterns, ANewPatternIsAnA4SheetWithEmptyItems) {
    tables.topUp(1);
    const Pattern p = tables.read();
    EXPECT_EQ(p.number, 1);
    EXPECT_TRUE(p.name.empty());
    // 795 × 1125 units match the 210 × 297 mm conversion that the unit tests check.
    EXPECT_EQ(p.sheetWidth(), LayoutUnits(795));
    EXPECT_EQ(p.sheetHeight(), LayoutUnits(1125));
    EXPECT_FALSE(p.dates.asStored);
    EXPECT_FALSE(p.printForm);
    EXPECT_FALSE(p.continuous);
    // Empty position and size fields read as 0.
    for (const PrintItem& item : p.items) {
        EXPECT_TRUE(item.expression.empty());
        EXPECT_EQ(item.x, LayoutUnits(0));
        EXPECT_EQ(item.size, 0);
    }
}

TEST_F(Patterns, OpeningMovesAllFourTablesAndReadsTheItemsOfThatRecord) {
    tables.topUp(3);
    // Every table now stands on record 2, so the edits below all land on pattern 2's row.
    tables.openPattern(2);
    tables.layout().edit();
    tables.layout().setText("印刷名", sjis::lit("請求書"));
    tables.layout().setText("項目240", sjis::lit("請求額$10"));
    tables.layout().setText("連続印刷", "True");
    tables.layout().setInteger("印刷サイズＸ", 182);
    tables.layout().post();
    // Item 240's X, Y and size live in the three other tables, under field names numbered like the
    // layout's 項目240.
    for (auto [t, field, v] : {std::tuple{&tables.positionsX(), "Ｘ座標240", 400},
                               std::tuple{&tables.positionsY(), "Ｙ座標240", 200},
                               std::tuple{&tables.sizes(), "サイズ240", 12}}) {
        t->edit();
        t->setInteger(field, v);
        t->post();
    }

    // Pattern 1 shows item 240 empty, so item() reads the record the tables stand on rather than
    // the last one edited.
    tables.openPattern(1);
    EXPECT_TRUE(tables.item(240).expression.empty());
    tables.openPattern(2);
    const PrintItem item = tables.item(240);
    EXPECT_EQ(item.expression, sjis::lit("請求額$10"));
    EXPECT_EQ(item.x, LayoutUnits(400));
    EXPECT_EQ(item.y, LayoutUnits(200));
    EXPECT_EQ(item.size, 12);
    // The stored 印刷サイズＸ of 182 reads back as 689 units, on the same scale that maps 210 mm to 795.
    EXPECT_EQ(tables.sheetWidth(), LayoutUnits(689));
    const Pattern p = tables.read();
    EXPECT_EQ(p.name, sjis::lit("請求書"));
    EXPECT_TRUE(p.continuous);
    // items is zero-based, so item 240 sits at index 239.
    EXPECT_EQ(p.items[239].x, LayoutUnits(400));
}

TEST_F(Patterns, ANumberWithoutARecordIsRefusedAndTheTablesStay) {
    tables.topUp(2);
    tables.openPattern(1);
    // After this, record 3 exists in the layout table alone, so 3 must be refused; 0 and -1 are
    // never numbers, and 99 is beyond every table.
    appendRecords(tables.layout(), 1); // the layout table alone has a third record
    for (int k : {0, -1, 3, 99}) {
        EXPECT_THROW(tables.openPattern(k), store::StoreError) << k;
        // After each refusal the other tables still stand on record 1, so a failed open moves
        // nothing.
        EXPECT_EQ(tables.positionsX().recNo(), 1) << k;
        EXPECT_EQ(tables.sizes().recNo(), 1) << k;
    }
}
