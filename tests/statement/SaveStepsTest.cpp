/*
 * Tests the steps run before a statement is saved. dateKey turns a statement date into a yyyymmdd
 * number. beforeSave asks its enabled checks in order through Prompts and throws store::Abort when
 * an answer is yes. Answers scripts those answers and records each question asked.
 */
#include "statement/SaveSteps.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "TempDir.h"

#include <deque>
#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::statement;

namespace {

// askYesNo returns the scripted answers in order and false once they run out. Every other prompt
// is inert.
struct Answers : Prompts {
    std::deque<bool> yes;
    std::vector<std::string> asked;
    Answer askYesNoCancel(const std::string&) override { return Answer::Cancel; }
    bool askYesNo(const std::string& text) override {
        asked.push_back(text);
        const bool a = yes.empty() ? false : yes.front();
        if (!yes.empty())
            yes.pop_front();
        return a;
    }
    void error(const std::string&) override {}
    void inform(const std::string&) override {}
    std::optional<std::string> askPassword(const std::string&) override { return {}; }
};

} // namespace

TEST(SaveSteps, DateKeyOfTheStatementDate) {
    const era::Date today{2026, 12, 11};
    // Heisei 17 is 2005, so the key is 20050725.
    EXPECT_EQ(dateKey(sjis::lit("平成１７年０７月２５日"), today), 20050725);
    EXPECT_EQ(dateKey("", today), 20261211); // an empty date reads as today
}

TEST(SaveSteps, ChecksAskInOrderAndYesAbandonsTheSave) {
    TempDir dir;
    auto db = store::Database::open(dir / "z.sqlite3");
    store::Table t(*db, "Request");
    t.beforePost = [](store::Table&) {};
    const era::Date today{2026, 12, 11};
    struct Case {
        SaveChecks checks;
        std::deque<bool> answers;
        size_t questions;
        bool saved;
    } cases[] = {
        {{true, true}, {false, false}, 2, true}, {{true, true}, {true}, 1, false},
        {{true, true}, {false, true}, 2, false}, {{false, true}, {false}, 1, true},
        {{false, false}, {}, 0, true},
    };
    for (const auto& c : cases) {
        t.append();
        t.setText("作成日", sjis::lit("平成１７年０７月２５日"));
        Answers prompts;
        prompts.yes = c.answers;
        bool saved = true;
        try {
            beforeSave(t, c.checks, prompts, today);
        } catch (const store::Abort&) {
            saved = false;
        }
        EXPECT_EQ(prompts.asked.size(), c.questions);
        EXPECT_EQ(saved, c.saved);
        if (!prompts.asked.empty()) {
            // substr(0, 9) is nine UTF-8 bytes, which is three kanji. The first question shows
            // which check is asked first.
            EXPECT_EQ(prompts.asked[0].substr(0, 9), c.checks.inDate ? "入庫日" : "走行距");
        }
        // 項番 holds the date key of 作成日 in every case, even when the save was abandoned.
        EXPECT_EQ(t.integer("項番"), 20050725);
        t.cancel();
    }
}
