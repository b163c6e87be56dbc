/*
 * Tests how inspection fees are planned and written into a statement. The fixture opens a fresh
 * SQLite database and fills the fee and weight-tax tables from FeeTables.h, so that every amount
 * encodes its use row and column. It then posts one Request record with 車検 "True" and 10000 お預り.
 * Each test writes a vehicle to the single INDATA record, calls planInspectionFees and then
 * applyInspectionFees through compute(), and reads the statement's yen fields. An expected value
 * such as insuranceOf(1, 3) therefore proves which cell was chosen. Other tests cover how the
 * expense total is spread over expense names, unrecognised vehicles, weights past the table, and
 * store errors that must leave the statement unedited.
 */
#include "statement/InspectionFees.h"
#include "statement/StatementRecord.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "FeeTables.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace torvane;
using namespace torvane::statement;

using namespace test;

namespace {

// One ledger vehicle. Cases that give six values leave gross2 at 0, so 総重量 is written as 0.
struct Vehicle {
    const char* kind;
    const char* use;
    const char* ownership;
    int load;
    int weight;
    int gross; // 車両総重量; 総重量 is 0 unless set
    int gross2 = 0;
};

class FeeFixture : public ::testing::Test {
protected:
    // The fee tables are filled and posted before open() creates the cursors that every test reads
    // and edits.
    void SetUp() override {
        db = store::Database::open(dir / "z.sqlite3");
        test::fillFeeTables(*db);
        open();
    }

    // Creates one cursor per table and posts the statement. The 10000 お預り is what 調整額 is checked
    // against later: the expected 調整額 is total − 10000.
    void open() {
        statement = std::make_unique<store::Table>(*db, "Request");
        ledger = std::make_unique<store::Table>(*db, "INDATA");
        fees = std::make_unique<store::Table>(*db, "Expense");
        weights = std::make_unique<store::Table>(*db, "WeightTax");
        expenses = std::make_unique<store::Table>(*db, "ReExpense");
        statement->append();
        statement->setText("車検", "True");
        statement->setInteger("お預り", 10000);
        statement->post();
    }

    void setVehicle(const Vehicle& v) {
        // The ledger holds at most one record. The first call appends it and later calls edit it,
        // so each case in a loop replaces the vehicle before it.
        if (ledger->isEmpty())
            ledger->append();
        else
            ledger->edit();
        ledger->setText("自動車の種別", sjis::lit(v.kind));
        ledger->setText("用途", sjis::lit(v.use));
        ledger->setText("自家用事業用の別", sjis::lit(v.ownership));
        ledger->setInteger("最大積載量", v.load);
        ledger->setInteger("車両重量", v.weight);
        ledger->setInteger("車両総重量", v.gross);
        ledger->setInteger("総重量", v.gross2);
        ledger->post();
    }

    // Expense names with their presets for classes 1 and 2.
    void setExpenseNames(const std::vector<std::pair<int32_t, int32_t>>& presets) {
        // Records are named 名称1, 名称2, … in vector order. This is the order the spread tests rely
        // on when they map names to 諸費用, 部品代35, 作業工賃35, 部品代34 and 作業工賃34.
        for (size_t r = 0; r < presets.size(); ++r) {
            expenses->append();
            expenses->setText("項目名", sjis::lit("名称") + std::to_string(r + 1));
            expenses->setInteger("諸費用1", presets[r].first);
            expenses->setInteger("諸費用2", presets[r].second);
            expenses->post();
        }
    }

    // The slot count comes from the current number of ReExpense records through expenseLayout.
    // Each call plans from the statement as it stands, then applies the plan. Only the outcome is
    // returned; the amounts are read back from the statement.
    FeeOutcome compute(const FeeOptions& options = {}) {
        LiveSettings live;
        live.expenseSlotCount = expenseLayout(expenses->recordCount()).expenseSlotCount;
        const FeePlan plan =
            planInspectionFees(*statement, *ledger, *fees, *weights, *expenses, classes, options);
        applyInspectionFees(*statement, plan, live);
        return plan.outcome;
    }
    int64_t yen(const char* field) const { return statement->integer(field); }

    TempDir dir;
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::Table> statement, ledger, fees, weights, expenses;
    // These are the class names given to the planner. An unset 種別 becomes the first name, and
    // 普通自動車 selects the 諸費用2 presets.
    std::vector<sjis::Bytes> classes{sjis::lit("軽自動車"), sjis::lit("普通自動車")};
};

// use and column are the fee cell the case expects; weightTax is either a rateOf value or one of
// the flat light or two-wheeled amounts.
struct FeeCase {
    const char* what;
    Vehicle vehicle;
    int use;    // the fee row, 1..5
    int column; // c
    int32_t weightTax;
};

} // namespace

TEST_F(FeeFixture, FeesComeFromTheRowAndColumnOfTheVehicle) {
    // Thresholds are 500 × i. For example, 1200 kg is over 1000 and not over 1500, so rate 3.
    // Business cases land 13 rates later (16 = 13 + 3), and 特種 with a load starts 26 later
    // (rateOf(3, 31) = 26 + 5). Buses and 貨物 go by gross weight: 5800 kg gives 12 and 4200 kg
    // gives 9.
    const FeeCase cases[] = {
        {"普通 乗用: vehicle weight 1200 kg gives rate 3",
         {"普通", "乗用", "自家用", 0, 1200, 1475},
         1,
         3,
         rateOf(1, 3)},
        {"大型 乗用 business: the business rates",
         {"大型", "乗用", "事業用", 0, 1200, 0},
         1,
         7,
         rateOf(1, 16)},
        {"普通 貨物 load 2500: column 4, the 貨物 table by gross weight",
         {"普通", "貨物", "自家用", 2500, 1000, 3000, 4200},
         2,
         4,
         rateOf(2, 9)},
        {"普通 貨物 load 2500 business: column 8",
         {"普通", "貨物", "事業用", 2500, 1000, 4200},
         2,
         8,
         rateOf(2, 22)},
        {"普通 貨物 load 2000: column 3, the table",
         {"普通", "貨物", "自家用", 2000, 1000, 4200},
         2,
         3,
         rateOf(2, 9)},
        {"軽 乗用 business: column 5, 重量税軽貨物",
         {"軽自動車", "乗用", "事業用", 0, 800, 1000},
         1,
         5,
         LightBusiness},
        {"軽 乗用 private: 重量税軽", {"軽自動車", "乗用", "自家用", 0, 800, 1000}, 1, 1, Light},
        {"a bus: column 1, the 乗合 table",
         {"大型", "乗合", "自家用", 0, 3000, 5800},
         4,
         1,
         rateOf(4, 12)},
        {"a small bus in business: column 5, still the table",
         {"小型", "乗合", "事業用", 0, 2000, 2600},
         4,
         5,
         rateOf(4, 19)},
        {"小型 特種 load 350: the 乗合 row, column 2, rates 27 on",
         {"小型", "特種", "自家用", 350, 1500, 2100},
         4,
         2,
         rateOf(3, 31)},
        {"小型 特種 load 350 business: column 6, rates 40 on",
         {"小型", "特種", "事業用", 350, 1500, 2100},
         4,
         6,
         rateOf(3, 44)},
        {"小型 特種 without load: its own row",
         {"小型", "特種", "自家用", 0, 1500, 2100},
         3,
         2,
         rateOf(3, 5)},
        {"軽 特種 with load: light stays light",
         {"軽自動車", "特種", "自家用", 200, 700, 900},
         3,
         1,
         Light},
        {"二輪 乗用: 重量税二輪", {"二輪", "乗用", "自家用", 0, 200, 0}, 1, 4, TwoWheeled},
        {"二輪 特殊 business: 重量税二輪事業用",
         {"二輪", "特殊", "事業用", 0, 200, 0},
         5,
         8,
         TwoWheeledBusiness},
        {"二輪 貨物: column 4 of 貨物 is the table",
         {"二輪", "貨物", "自家用", 0, 200, 700},
         2,
         4,
         rateOf(2, 2)},
    };
    // All cases share one ledger record and one statement. SCOPED_TRACE tags any failure with the
    // case text.
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(c.what);
        setVehicle(c.vehicle);
        const FeeOutcome out = compute();
        ASSERT_TRUE(out.computed);
        EXPECT_EQ(yen("自賠責"), insuranceOf(c.use, c.column));
        EXPECT_EQ(yen("重量税"), c.weightTax);
        EXPECT_EQ(yen("印紙代"), stampOf(c.use, c.column));
        EXPECT_EQ(yen("諸費用"), feeTotalOf(c.use, c.column));
        // For the first case the total is 20103 + 100003 + 1033 + 5103 = 126242, so 調整額 is 126242
        // − 10000 = 116242.
        const int64_t total = yen("自賠責") + yen("重量税") + yen("印紙代") + yen("諸費用");
        EXPECT_EQ(yen("車検合計"), total);
        EXPECT_EQ(yen("調整額"), total - 10000);
        // No case weighs more than the 6000 kg threshold, so the table never runs out here.
        EXPECT_FALSE(out.beyondTable);
    }
}

TEST_F(FeeFixture, CustomerInsuranceAndTemporaryPlateWithOneExpenseName) {
    setExpenseNames({{3000, 4000}}); // one name: no expense rows
    setVehicle({"普通", "乗用", "自家用", 0, 1200, 1475});
    // Bringing in the insurance zeroes 自賠責. With only one expense name the 750 plate fee is added
    // into 諸費用 instead of filling row 35.
    compute({.temporaryPlate = true, .insuranceBroughtIn = true});
    EXPECT_EQ(yen("自賠責"), 0);
    EXPECT_EQ(yen("諸費用"), feeTotalOf(1, 3) + TemporaryPlate);
    EXPECT_EQ(statement->text("作業内容35"), "");
}

// Class 1 presets are 0, 1500 and 0. The 1500 goes to 部品代35, and F − 1500 = 20000 − 1500 = 18500
// goes to the first zero-preset name, whose slot is 諸費用. The third name keeps 0 in 作業工賃35.
TEST_F(FeeFixture, RemainderGoesToTheFirstNameWithoutPreset) {
    setExpenseNames({{0, 0}, {1500, 1500}, {0, 0}});
    setVehicle({"普通", "乗用", "自家用", 0, 1200, 1475});
    // Make F 20000 for 乗用 column 3.
    fees->edit();
    fees->setInteger("諸費用乗用3", 20000);
    fees->post();
    compute();
    EXPECT_EQ(yen("諸費用"), 18500);
    EXPECT_EQ(yen("部品代35"), 1500);
    EXPECT_EQ(yen("作業工賃35"), 0);
    // An unset class became the first one.
    EXPECT_EQ(statement->text("種別"), sjis::lit("軽自動車"));
    // The reserved slot counts toward the inspection total.
    EXPECT_EQ(yen("車検合計"), yen("自賠責") + yen("重量税") + yen("印紙代") + 18500 + 1500);
}

TEST_F(FeeFixture, SpreadFollowsTheClassTheOptionAndThePlate) {
    // Class 2 takes the second value of each pair: 900, 800, 0, 700, 600. The third name is the
    // first preset of 0, so it gets f − 3000, which is 5103 − 3000 = 2103.
    setExpenseNames({{100, 900}, {200, 800}, {300, 0}, {400, 700}, {500, 600}});
    setVehicle({"普通", "乗用", "自家用", 0, 1200, 1475});
    statement->edit();
    statement->setText("種別", sjis::lit("普通自動車")); // class 2: presets 諸費用2
    statement->post();
    const int32_t f = feeTotalOf(1, 3);
    compute({.temporaryPlate = true});
    EXPECT_EQ(yen("諸費用"), 900);
    EXPECT_EQ(yen("部品代35"), 800);
    EXPECT_EQ(yen("作業工賃35"), f - 900 - 800 - 700 - 600); // the first preset of 0
    EXPECT_EQ(yen("部品代34"), 700);
    EXPECT_EQ(yen("作業工賃34"), 600);
    // The plate is a free row of its own; F is not raised by it.
    EXPECT_EQ(yen("単価35"), TemporaryPlate);
    EXPECT_EQ(statement->text("作業内容35"), sjis::lit("仮ナンバー"));

    // Without the option the presets stand alone and F is not used.
    compute({.spreadOverExpenses = false});
    // The second compute rewrites the same statement without the plate option. The zero preset
    // stays 0, and 諸費用 keeps the first preset, 900.
    EXPECT_EQ(yen("作業工賃35"), 0);
    EXPECT_EQ(yen("諸費用"), 900);
}

TEST(SpreadExpenses, NoZeroPresetGivesTheRemainderToTheFirstName) {
    // When no preset is 0, the first entry takes the remainder after the others: 1000 − 200 = 800.
    // A remainder below zero is kept as it is: 100 − 200 = −100.
    EXPECT_EQ(spreadExpenses(1000, {100, 200}, true), (std::vector<int32_t>{800, 200}));
    EXPECT_EQ(spreadExpenses(100, {100, 200}, true), (std::vector<int32_t>{-100, 200}));
    EXPECT_EQ(spreadExpenses(1000, {100, 200}, false), (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(spreadExpenses(1000, {}, true), std::vector<int32_t>{});
}

// Sets 111 and 222 first, so the test can show that a vehicle whose kind is not recognised leaves
// them in place and no edit is begun.
TEST_F(FeeFixture, UnrecognisedVehicleLeavesTheFees) {
    statement->edit();
    statement->setInteger("自賠責", 111);
    statement->setInteger("諸費用", 222);
    statement->post();
    setVehicle({"大型特殊", "乗用", "自家用", 0, 1200, 0});
    FeeOutcome out = compute();
    EXPECT_FALSE(out.computed);
    EXPECT_EQ(out.failure, sjis::lit("　自動車の種別　が認識できません！"));
    EXPECT_EQ(yen("自賠責"), 111);
    EXPECT_FALSE(statement->editing()); // nothing was written

    setVehicle({"何か", "何か", "自家用", 0, 1200, 0});
    // Both kind and use are unreadable here, and the expected message names 用途.
    EXPECT_EQ(compute().failure, sjis::lit("　用途　が認識できません！"));

    // With the option off the expense names still get their presets.
    setExpenseNames({{0, 0}, {1500, 0}, {300, 0}});
    // The class 1 presets 0, 1500 and 300 are still written, so 諸費用 drops from 222 to 0. 車検合計 adds
    // the kept 自賠責 111 to 1500 + 300.
    out = compute({.spreadOverExpenses = false});
    EXPECT_FALSE(out.computed);
    EXPECT_EQ(yen("自賠責"), 111);
    EXPECT_EQ(yen("諸費用"), 0);
    EXPECT_EQ(yen("部品代35"), 1500);
    EXPECT_EQ(yen("作業工賃35"), 300);
    EXPECT_EQ(yen("車検合計"), 111 + 1800);
}

// 7000 kg is past the last threshold of 6000. Rate 13 is filled as 0, so the walk falls back to
// rate 12 and flags beyondTable.
TEST_F(FeeFixture, WeightBeyondTheTable) {
    setVehicle({"普通", "乗用", "自家用", 0, 7000, 0});
    // The thirteenth rate is 0: the last rate, and the user is to be told.
    FeeOutcome out = compute();
    EXPECT_TRUE(out.beyondTable);
    EXPECT_EQ(out.weight, 7000);
    EXPECT_EQ(yen("重量税"), rateOf(1, 12));
    // A step s of 500 kg: R + (s × ⌈7000 ÷ s⌉ − 6000) ÷ s.
    weights->edit();
    // With s = 500: ⌈7000 ÷ 500⌉ = 14, then 500 × 14 − 6000 = 1000, and 1000 ÷ 500 = 2. That gives
    // rateOf(1, 12) + 2.
    weights->setInteger("重量税乗用13", 500);
    weights->post();
    out = compute();
    EXPECT_FALSE(out.beyondTable);
    EXPECT_EQ(yen("重量税"), rateOf(1, 12) + 2);
    // A table that ends early (threshold 3 is 0) ends the walk there.
    weights->edit();
    weights->setInteger("重量税乗用13", 0);
    weights->setInteger("重量税乗用数値3", 0);
    weights->post();
    // 1200 kg would need threshold 3 (1500), which is now 0. The walk stops with rate 2 and flags
    // beyondTable.
    setVehicle({"普通", "乗用", "自家用", 0, 1200, 0});
    out = compute();
    EXPECT_TRUE(out.beyondTable);
    EXPECT_EQ(yen("重量税"), rateOf(1, 2));
}

TEST_F(FeeFixture, MissingFeeFieldStopsWithTheStatementUnchanged) {
    setVehicle({"普通", "乗用", "自家用", 0, 1200, 1475});
    // The statement and weight cursors are released before the column is dropped and opened again
    // afterwards. 重量税乗用3 is the rate that 1200 kg needs.
    statement.reset();
    weights.reset();
    db->exec("ALTER TABLE \"WeightTax\" DROP COLUMN \"重量税乗用3\"");
    statement = std::make_unique<store::Table>(*db, "Request");
    weights = std::make_unique<store::Table>(*db, "WeightTax");
    try {
        compute();
        FAIL() << "no error";
    } catch (const store::StoreError& e) {
        EXPECT_STREQ(e.what(), "項目 '重量税乗用3' が見つかりません");
    }
    // After the error, the statement must not be in an edit, and no fee must have been written.
    EXPECT_FALSE(statement->editing());
    EXPECT_EQ(yen("自賠責"), 0);
    EXPECT_EQ(yen("印紙代"), 0);
}

TEST_F(FeeFixture, EmptyFeeTableIsAnError) {
    setVehicle({"普通", "乗用", "自家用", 0, 1200, 1475});
    // Removes the only Expense record, so there is no fee row to read from.
    fees->first();
    fees->remove();
    EXPECT_THROW(compute(), store::StoreError);
    EXPECT_FALSE(statement->editing());
}
