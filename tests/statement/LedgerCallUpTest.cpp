/*
 * Tests the helpers that call up a vehicle from the INDATA ledger into a Request statement. They
 * build the filter text, pair ledger fields with statement fields, position the ledger on two
 * partial keys, copy fields with a postal-code lookup and optional dates, and tell whether a
 * ledger is present. Each fixture test opens a fresh SQLite database with one cursor per table,
 * and add() appends an owner.
 */
#include "statement/LedgerCallUp.h"
#include "store/Database.h"
#include "store/Table.h"

#include "../input/PostalFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::statement;
using sjis::lit;

TEST(LedgerCallUp, FilterTextQuotesTheTextAndEndsInAStar) {
    // A single quote inside the text is doubled and a star is appended. Empty text gives just '*'.
    EXPECT_EQ(ledgerFilterText("使用者ふりがな", lit("やま")), lit("(使用者ふりがな = 'やま*')"));
    EXPECT_EQ(ledgerFilterText("使用者", lit("O'Neil")), lit("(使用者 = 'O''Neil*')"));
    EXPECT_EQ(ledgerFilterText("車名", ""), lit("(車名 = '*')"));
}

TEST(LedgerCallUp, PairedFieldDropsTheOwnerWord) {
    EXPECT_EQ(pairedStatementField("自動車登録番号"), "自動車登録番号");
    // The 使用者 or 所有者 word is dropped only when more text follows it; bare 使用者 stays as it is.
    EXPECT_EQ(pairedStatementField("使用者住所"), "住所");
    EXPECT_EQ(pairedStatementField("所有者ふりがな"), "ふりがな");
    EXPECT_EQ(pairedStatementField("使用者"), "使用者");
    ASSERT_TRUE(ledgerKeyOf("初度登録"));
    EXPECT_STREQ(ledgerKeyOf("初度登録")->ledgerField, "初度登録年月");
    EXPECT_FALSE(ledgerKeyOf("型式"));
}

namespace {

class Ledger : public ::testing::Test {
protected:
    void SetUp() override {
        db = store::Database::open(dir / "z.sqlite3");
        ledger = std::make_unique<store::Table>(*db, "INDATA");
        statement = std::make_unique<store::Table>(*db, "Request");
    }
    void add(const char* reading, const char* number, const char* address = "") {
        ledger->append();
        ledger->setText("使用者ふりがな", lit(reading));
        ledger->setText("自動車登録番号", lit(number));
        ledger->setText("使用者住所", lit(address));
        ledger->post();
    }
    TempDir dir;
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::Table> ledger, statement;
};

} // namespace

TEST_F(Ledger, PositionsOnBothPartialKeys) {
    add("やまだ", "品川500あ1");
    add("やまだ", "品川500あ2");
    add("やまもと", "品川300い3");
    // Both prefixes must match: やま together with 品川500あ2 finds record 2.
    EXPECT_TRUE(positionLedger(*ledger, "使用者ふりがな", lit("やま"), "自動車登録番号",
                               lit("品川500あ2")));
    EXPECT_EQ(ledger->recNo(), 2);
    // An empty second key matches on the first key alone.
    EXPECT_TRUE(positionLedger(*ledger, "使用者ふりがな", lit("やまも"), "自動車登録番号", ""));
    EXPECT_EQ(ledger->recNo(), 3);
    EXPECT_FALSE(positionLedger(*ledger, "使用者ふりがな", lit("たなか"), "自動車登録番号", ""));
    // A search that finds nothing returns false and leaves the cursor where the last search put
    // it.
    EXPECT_EQ(ledger->recNo(), 3);
}

TEST_F(Ledger, CopiesTheTwelveFieldsThePostalCodeAndTheDates) {
    // The address matches the 中央通 line, 0200021, rather than the 0200000 line for the rest of the
    // city.
    test::writeFile(
        dir / "KEN_ALL.CSV",
        test::crlfLines({test::postalLine("0200000", "岩手県", "盛岡市", "以下に掲載がない場合"),
                         test::postalLine("0200021", "岩手県", "盛岡市", "中央通")}));
    const char* const fields[] = {"電話番号",    "使用者", "車名",         "初度登録年月",
                                  "車台番号",    "型式",   "原動機の型式", "自動車型式指定番号",
                                  "類別区分番号"};
    add("いわて", "岩手500あ1", "岩手県盛岡市中央通１－２");
    ledger->edit();
    for (const char* f : fields)
        ledger->setText(f, lit(f) + "X");
    ledger->setText("有効期間の満了する日", lit("平成３０年０５月２０日"));
    ledger->post();
    statement->append();
    statement->setText("点検日", "");

    // today is passed in so that the filled 点検日 does not depend on the clock.
    const era::Date today{2017, 6, 1};
    EXPECT_EQ(copyFromLedger(*statement, *ledger, dir / "KEN_ALL.CSV", {true}, today),
              std::nullopt);
    EXPECT_EQ(statement->text("住所"), lit("岩手県盛岡市中央通１－２"));
    EXPECT_EQ(statement->text("郵便番号"), "0200021");
    EXPECT_EQ(statement->text("ふりがな"), lit("いわて"));
    EXPECT_EQ(statement->text("氏名"), lit("使用者X"));
    EXPECT_EQ(statement->text("初度登録"), lit("初度登録年月X"));
    EXPECT_EQ(statement->text("型式指定番号"), lit("自動車型式指定番号X"));
    EXPECT_EQ(statement->text("類別区分番号"), lit("類別区分番号X"));
    EXPECT_EQ(statement->text("車検期限"), lit("平成３０年０５月２０日"));
    EXPECT_FALSE(statement->text("点検日").empty());

    // Without the optional fields and without the postal file: no dates, no code.
    statement->cancel();
    statement->append();
    // A missing postal file causes no error; it only leaves 郵便番号 empty. The {false} option leaves
    // both dates empty.
    copyFromLedger(*statement, *ledger, dir / "none.csv", {false}, today);
    EXPECT_EQ(statement->text("郵便番号"), "");
    EXPECT_EQ(statement->text("車検期限"), "");
    EXPECT_EQ(statement->text("点検日"), "");
}

// Either a program file in the directory or a single ledger record counts as a ledger being
// present.
TEST_F(Ledger, PresentWithTheProgramOrARecord) {
    EXPECT_FALSE(inspectionLedgerPresent(dir.path(), *db));
    test::writeFile(dir / "Velmark.exe", "");
    EXPECT_TRUE(inspectionLedgerPresent(dir.path(), *db));
    std::filesystem::remove(dir / "Velmark.exe");
    add("やまだ", "1");
    EXPECT_TRUE(inspectionLedgerPresent(dir.path(), *db));
}
