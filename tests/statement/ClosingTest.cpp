/*
 * Checks askToClose for each pending-edit state and prompt answer. Every case builds a new store
 * holding one posted row named old. It can make the save throw Abort through beforePost, and it
 * can start an edit to new. Then it checks the outcome, how many questions were asked, whether the
 * table is still editing, and what a second Table reads back from the store.
 */
#include "statement/Closing.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "../app/ScriptedPrompts.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;
using statement::CloseOutcome;
using Answer = Prompts::Answer;

TEST(Closing, AnEditIsSavedDiscardedOrKeptAsAnswered) {
    struct Case {
        bool editing;
        Answer answer;
        bool refuseSave;
        CloseOutcome outcome;
        const char* name; // the stored name afterwards
        const char* why;
    } cases[] = {
        {false, Answer::Yes, false, CloseOutcome::Close, "old", "nothing pending: no question"},
        {true, Answer::Yes, false, CloseOutcome::Close, "new", "Yes saves by moving on"},
        {true, Answer::No, false, CloseOutcome::Close, "old", "No discards"},
        {true, Answer::Cancel, false, CloseOutcome::Stay, "old", "Cancel keeps the edit open"},
        {true, Answer::Yes, true, CloseOutcome::Abandon, "old", "a refused save stops the close"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto db = store::Database::open(dir / "z.sqlite3");
        store::Table t(*db, "Request");
        t.append();
        t.setText("氏名", "old");
        t.post();
        // Throwing Abort from beforePost makes the post fail, which is the refused save of the
        // last case.
        if (c.refuseSave)
            t.beforePost = [](store::Table&) { throw store::Abort(); };
        if (c.editing) {
            t.edit();
            t.setText("氏名", "new");
        }
        ScriptedPrompts prompts;
        prompts.answers = {c.answer};
        EXPECT_EQ(statement::askToClose(t, prompts), c.outcome) << c.why;
        EXPECT_EQ(prompts.asked.size(), c.editing ? 1u : 0u) << c.why;
        EXPECT_EQ(t.editing(),
                  c.outcome == CloseOutcome::Stay || c.outcome == CloseOutcome::Abandon)
            << c.why;
        // A separate Table on the same database sees only what was stored, never the edit still
        // pending in t.
        store::Table stored(*db, "Request");
        EXPECT_EQ(stored.text("氏名"), c.name) << c.why;
    }
}
