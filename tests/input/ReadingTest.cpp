#include "input/Reading.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;

TEST(Reading, EachReadingGoesAfterWhatFuriganaShows) {
    TempDir dir;
    auto db = store::Database::open(dir / "z.sqlite3");
    store::Table t(*db, "Request");
    t.append();
    t.setText("ふりがな", sjis::lit("古い"));
    t.post();
    struct Case {
        const char* shown;   // what the ふりがな box shows (it may differ from the field)
        const char* reading; // as captured, half-width katakana
        const char* stored;  // ふりがな afterwards
        bool edits;
    } cases[] = {
        {"", "ﾔﾏﾀﾞ", "やまだ", true},
        {"やまだ", "ﾀﾛｳ", "やまだたろう", true},
        {"お客様 ", "ｺｰﾋｰ", "お客様 こおひい", true},
        {"やまだ", "", "古い", false}, // no reading: nothing written, no edit started
    };
    for (const auto& c : cases) {
        const sjis::Bytes hiragana =
            input::appendReading(t, sjis::lit(c.shown), sjis::lit(c.reading));
        EXPECT_EQ(t.editing(), c.edits) << c.reading;
        EXPECT_EQ(*sjis::toUtf8(t.text("ふりがな")), c.stored) << c.reading;
        EXPECT_EQ(hiragana.empty(), !c.edits) << c.reading;
        t.cancel();
    }
}
