/*
 * Exercises containsText and findStatement on a store::Table in a temporary SQLite database.
 * SearchFixture orders the list by the 降順 index, so the highest 項番 is the first record and recNo
 * counts positions in that order. findStatement moves the table's current record: First starts at
 * the top, while Next and Previous start beside the current record. A miss leaves the record at
 * the end the walk reached.
 */
#include "listing/Search.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::listing;

namespace {

// Members are initialised in declaration order, so dir exists before db opens a file in it, and db
// exists before list uses it.
struct SearchFixture {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "z.sqlite3");
    store::Table list{*db, "Request"};

    SearchFixture() { list.setIndexName("降順"); }
    // Appends a statement (oldest first); `fields` are UTF-8 names and texts.
    void add(int key, std::vector<std::pair<std::string, std::string>> fields) {
        list.append();
        list.setInteger("項番", key);
        for (const auto& [name, text] : fields)
            list.setText(name, sjis::fromUtf8(text));
        list.post();
    }
    std::string current(const char* field) { return *sjis::toUtf8(list.text(field)); }
};

} // namespace

// A hit compares bytes but must start on a character boundary. 表 ends in the byte of \, so only a
// backslash standing as its own character counts.
TEST(Search, MatchIsByteWiseButBeginsOnACharacter) {
    struct Case {
        const char* text;
        std::string_view needle;
        bool found;
        const char* why;
    } cases[] = {
        {"山田太郎", "田太", true, "inside a name"},
        {"ABC", "b", false, "case counts"},
        {"ＡＢＣ", "B", false, "full-width and half-width differ"},
        {"表", "\\", false, "the trail byte of 表 is 0x5C: no hit inside a character"},
        {"表\\", "\\", true, "the backslash after it is a hit"},
        {"山田", "", false, "an empty text finds nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(containsText(sjis::fromUtf8(c.text), sjis::fromUtf8(c.needle)), c.found) << c.why;
}

TEST(Search, WalksTheListNewestFirstAndStopsAtItsEnds) {
    SearchFixture f;
    f.add(1, {{"氏名", "山田太郎"}});
    f.add(2, {{"氏名", "田中一郎"}});
    f.add(3, {{"氏名", "山本花子"}});
    // The current record is moved to the end first, to show that First ignores where the list
    // stands.
    f.list.last();
    const auto yama = sjis::lit("山");
    // The newest statement with the kanji comes first, whatever is current.
    ASSERT_TRUE(findStatement(f.list, "氏名", yama, FindFrom::First));
    EXPECT_EQ(f.current("氏名"), "山本花子");
    ASSERT_TRUE(findStatement(f.list, "氏名", yama, FindFrom::Next));
    EXPECT_EQ(f.current("氏名"), "山田太郎");
    // No more: the last statement stays current, and the next search ends at once.
    EXPECT_FALSE(findStatement(f.list, "氏名", yama, FindFrom::Next));
    EXPECT_EQ(f.list.recNo(), 3);
    EXPECT_FALSE(findStatement(f.list, "氏名", yama, FindFrom::Next));
    EXPECT_EQ(f.list.recNo(), 3);
    // Backwards from there; the current statement itself is not tested.
    ASSERT_TRUE(findStatement(f.list, "氏名", yama, FindFrom::Previous));
    EXPECT_EQ(f.current("氏名"), "山本花子");
    EXPECT_FALSE(findStatement(f.list, "氏名", yama, FindFrom::Previous));
    EXPECT_EQ(f.list.recNo(), 1);
    // Nothing anywhere: the last statement is current.
    EXPECT_FALSE(findStatement(f.list, "氏名", sjis::lit("鈴木"), FindFrom::First));
    EXPECT_EQ(f.list.recNo(), 3);
}

// Key 2 is tested first and fails, since 作業内容21 lies outside slots 1 to 20, so key 1 is found
// through 作業内容20. Previous from key 1 reaches only key 2 and stops on it.
TEST(Search, WorkNamesAreSlotsOneToTwentyOnly) {
    SearchFixture f;
    f.add(1, {{"作業内容20", "オイル交換"}});
    f.add(2, {{"作業内容21", "オイル交換"}, {"作業内容1", "タイヤ"}});
    ASSERT_TRUE(findStatement(f.list, "作業内容", sjis::lit("オイル"), FindFrom::First));
    EXPECT_EQ(f.list.integer("項番"), 1);
    EXPECT_FALSE(findStatement(f.list, "作業内容", sjis::lit("オイル"), FindFrom::Previous));
    EXPECT_EQ(f.list.integer("項番"), 2);
}

TEST(Search, LeavesTheFilterAloneAndSeesAnEditInProgress) {
    SearchFixture f;
    f.add(1, {{"氏名", "山田"}, {"種別", "軽自動車"}});
    f.add(2, {{"氏名", "山田"}, {"種別", "普通自動車"}});
    f.add(3, {{"氏名", "佐藤"}, {"種別", "軽自動車"}});
    const sjis::Bytes filter = sjis::lit("(種別 = '軽自動車')");
    // Key 2 is filtered out, so the walk finds key 1 even though key 2 also holds 山田. The filter
    // text and the record count are the same afterwards.
    f.list.applyFilter(filter, true);
    ASSERT_EQ(f.list.recordCount(), 2);
    ASSERT_TRUE(findStatement(f.list, "氏名", sjis::lit("山田"), FindFrom::First));
    EXPECT_EQ(f.list.integer("項番"), 1);
    EXPECT_EQ(f.list.filter(), filter);
    EXPECT_TRUE(f.list.filtered());
    EXPECT_EQ(f.list.recordCount(), 2);
    // A name typed but not yet saved is what the walk tests.
    f.list.first();
    f.list.edit();
    f.list.setText("氏名", sjis::lit("佐藤次郎"));
    ASSERT_TRUE(findStatement(f.list, "氏名", sjis::lit("次郎"), FindFrom::First));
    EXPECT_EQ(f.list.integer("項番"), 3);
}

// An unknown field name raises the data layer's exception with its message unchanged. A filter
// that leaves no records makes First return false.
TEST(Search, UnknownFieldIsTheDataLayersErrorAndEmptyListFindsNothing) {
    SearchFixture f;
    f.add(1, {{"氏名", "山田"}});
    try {
        findStatement(f.list, "顧客", sjis::lit("山"), FindFrom::First);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "項目 '顧客' が見つかりません");
    }
    f.list.applyFilter(sjis::lit("(氏名 = '佐藤')"), true);
    EXPECT_FALSE(findStatement(f.list, "氏名", sjis::lit("山"), FindFrom::First));
    EXPECT_EQ(notFoundMessage("氏名", "山田"), "氏名 の 山田は、見つかりませんでした。");
}
