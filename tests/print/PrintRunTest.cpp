/*
 * Tests printStatements, which prints statements of a Request table through a pattern to a
 * PrintOutput, one job per statement. The Output stub records each job's texts and can refuse a
 * chosen job. The fixture adds statements A, B and C and a pattern of two items: 氏名 reads the
 * current statement, and "!" yields an empty item while counting how often it is evaluated. The
 * tests check a single run, a continuous run and a failing printer, including how many jobs count
 * as printed and where the list stands afterwards.
 */
#include "print/PrintRun.h"
#include "print/ItemContext.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::print;

namespace {

// Records each job's texts; fails the job numbered `failAt` (1-based).
struct Output : PrintOutput {
    std::vector<std::vector<sjis::Bytes>> jobs;
    int failAt = 0;
    sjis::Bytes printerName() const override { return "PDF"; }
    bool printPage(const PagePlan& plan) override {
        // jobs.size() + 1 is the number of the job now asked for; failAt 0 never matches, because
        // job numbers start at 1.
        if (static_cast<int>(jobs.size()) + 1 == failAt)
            return false;
        std::vector<sjis::Bytes> texts;
        for (const PlacedText& t : plan.texts)
            texts.push_back(t.text);
        jobs.push_back(texts);
        return true;
    }
};

struct Run : ::testing::Test {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "torvane.db");
    store::Table list{*db, "Request"};
    Output output;
    int questions = 0;
    Pattern pattern;

    Run() {
        for (const char* name : {"A", "B", "C"}) {
            list.append();
            list.setText("氏名", name);
            list.post();
        }
        // Item 1 prints 氏名 at (10, 10) with size 10; item 2's expression is the "!" the evaluator
        // counts.
        pattern.items[0] = {"氏名", LayoutUnits(10), LayoutUnits(10), 10};
        pattern.items[1] = {"!", LayoutUnits(10), LayoutUnits(40), 10};
    }

    // 氏名 reads the statement the list stands on; "!" counts a question.
    RunResult print() {
        const TableFields fields(list);
        const auto evaluate = [&](const sjis::Bytes& e) -> PrintedItem {
            if (e == "!") {
                ++questions;
                return {};
            }
            // A field name gives that field's text for the current statement; any other expression
            // prints as itself.
            return {fields.text(e).value_or(e), 0};
        };
        return printStatements(list, pattern, CalibrationSet{}, std::nullopt, evaluate, output);
    }

    sjis::Bytes current() const { return list.text("氏名"); }
};

} // namespace

// The list stands on B; a pattern that is not continuous prints B alone and leaves the list on B.
TEST_F(Run, OneStatementIsOneJobAndTheListStays) {
    list.first();
    list.next();
    const RunResult r = print();
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(output.jobs, (std::vector<std::vector<sjis::Bytes>>{{"B"}}));
    EXPECT_EQ(current(), "B");
}

TEST_F(Run, AContinuousPatternPrintsTheWholeListOneJobEach) {
    pattern.continuous = true;
    // Starting from the last statement still prints from A, so a continuous run covers the whole
    // list wherever it stands.
    list.last();
    const RunResult r = print();
    EXPECT_EQ(r.printed, 3);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(output.jobs, (std::vector<std::vector<sjis::Bytes>>{{"A"}, {"B"}, {"C"}}));
    // Every question is asked for every statement; the list ends on its last statement.
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(current(), "C");
}

TEST_F(Run, AFailingPrinterStopsTheRunAndPutsTheListBack) {
    pattern.continuous = true;
    list.first();
    list.next();
    // Job A succeeds and job B is refused: one job counts as printed, the run fails, and the list
    // returns to B, where it stood before.
    output.failAt = 2;
    const RunResult r = print();
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(current(), "B");
}
