/*
 * Exercises Table, a cursor over one table of a Database, through a fixture that opens a fresh
 * database in a temporary folder with a cursor on Request. The tests cover record numbers and the
 * bof/eof flags, index order and how a post moves the current record, and the edit state with its
 * hooks. They also cover the implicit post or cancel on a move, typed field access and conversion,
 * byte-exact Shift JIS text, filters, prefix search, key violations, all-or-nothing replaceAll,
 * listeners, and the bulk readers readTexts, readTextsAt and walkTexts. Several tests change data
 * through a second cursor, raw SQL or a prepared statement, then check that walks show what is
 * stored.
 */
#include "store/Table.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include "Cp932Sequences.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace torvane;
using namespace torvane::store;

namespace {

// Members are initialised in declaration order: the folder, then the database inside it, then the
// cursor on that database. Reordering them would use a member before it exists.
class TableTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Database> db = Database::open(dir / "zedaviz.sqlite3");
    Table request{*db, "Request"};

    // Appends statements with these keys (項番) and names, in the given order.
    void add(std::initializer_list<std::pair<int, const char*>> rows) {
        for (const auto& [key, name] : rows) {
            request.append();
            request.setInteger("項番", key);
            request.setText("氏名", sjis::lit(name));
            request.post();
        }
    }

    // Walks from first until eof, so the cursor is left at the end. Each 氏名 is converted to UTF-8
    // so the result compares against plain string literals.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (request.first(); !request.eof(); request.next())
            out.push_back(*sjis::toUtf8(request.text("氏名")));
        return out;
    }
};

} // namespace

// On an empty table both bof and eof hold and recNo is 0. Reads give 0 or the empty text instead
// of throwing, and next and prior do nothing.
TEST_F(TableTest, EmptyTableReadsEmptyAndZero) {
    EXPECT_TRUE(request.bof());
    EXPECT_TRUE(request.eof());
    EXPECT_EQ(request.recNo(), 0);
    EXPECT_EQ(request.integer("請求額"), 0);
    EXPECT_EQ(request.text("氏名"), "");
    request.next();
    request.prior();
    EXPECT_EQ(request.recordCount(), 0);
}

// Two records share 20020105. The primary order keeps b before c in the order they were added, and
// the descending index reverses the tie as well.
TEST_F(TableTest, PrimaryOrderAndDescendingIndex) {
    add({{20020105, "b"}, {20011121, "a"}, {20020105, "c"}, {20030101, "d"}});
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    request.setIndexName("降順");
    EXPECT_EQ(names(), (std::vector<std::string>{"d", "c", "b", "a"}));
    // Naming an index the table does not have throws rather than keeping the current order.
    EXPECT_THROW(request.setIndexName("無い"), StoreError);
}

// recNo counts from 1. bof stays set after prior at the first record, and eof is set by last while
// its record stays readable. next at the last record keeps recNo at 3.
TEST_F(TableTest, NavigationFlagsFollowTheRecordNumber) {
    add({{1, "a"}, {2, "b"}, {3, "c"}});
    request.first();
    EXPECT_TRUE(request.bof());
    EXPECT_FALSE(request.eof());
    EXPECT_EQ(request.recNo(), 1);
    request.prior();
    EXPECT_TRUE(request.bof());
    EXPECT_EQ(request.recNo(), 1);
    request.next();
    EXPECT_FALSE(request.bof());
    EXPECT_EQ(request.recNo(), 2);
    request.last();
    EXPECT_TRUE(request.eof());
    EXPECT_EQ(request.text("氏名"), "c");
    request.next();
    EXPECT_EQ(request.recNo(), 3);
    request.setRecNo(2);
    EXPECT_EQ(request.text("氏名"), "b");
}

// With the descending index, keys 30, 20 and 10 put b at recNo 2 right after its post. Raising its
// key to 40 moves it to recNo 1, and it stays current.
TEST_F(TableTest, PostedRecordTakesItsPlaceInTheOrderAndStaysCurrent) {
    request.setIndexName("降順");
    add({{10, "a"}, {30, "c"}});
    add({{20, "b"}});
    EXPECT_EQ(request.text("氏名"), "b");
    EXPECT_EQ(request.recNo(), 2);
    // Editing the key moves the record.
    request.edit();
    request.setInteger("項番", 40);
    request.post();
    EXPECT_EQ(request.recNo(), 1);
    EXPECT_EQ(request.text("氏名"), "b");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(TableTest, CancelDiscardsAndMovesPostAPendingEdit) {
    add({{1, "a"}, {2, "b"}});
    int cancels = 0;
    request.afterCancel = [&](Table&) { ++cancels; };
    request.first();
    request.edit();
    request.setText("氏名", "x");
    EXPECT_EQ(request.text("氏名"), "x");
    // cancel restores the stored value, and afterCancel runs once.
    request.cancel();
    EXPECT_EQ(request.text("氏名"), "a");
    EXPECT_EQ(cancels, 1);

    request.edit();
    request.setText("氏名", "y");
    request.next(); // a move saves the pending edit
    EXPECT_FALSE(request.editing());
    request.first();
    EXPECT_EQ(request.text("氏名"), "y");

    // Edit without a change: a move cancels rather than posts.
    int posts = 0;
    request.beforePost = [&](Table&) { ++posts; };
    request.edit();
    request.next();
    EXPECT_EQ(posts, 0);
}

// A beforePost that throws Abort stops the save and leaves the record in edit. A move tries to
// save the edit, so next throws the same way. afterPost runs only once a post succeeds.
TEST_F(TableTest, BeforePostMayRefuseAndTheEditStays) {
    add({{1, "a"}});
    request.beforePost = [](Table& t) {
        if (t.text("氏名").empty())
            throw Abort();
    };
    int afterPosts = 0;
    request.afterPost = [&](Table&) { ++afterPosts; };
    request.edit();
    request.setText("氏名", "");
    EXPECT_THROW(request.post(), Abort);
    EXPECT_TRUE(request.editing());
    EXPECT_THROW(request.next(), Abort);
    EXPECT_EQ(afterPosts, 0);
    request.setText("氏名", "z");
    request.post();
    EXPECT_EQ(afterPosts, 1);
}

// Deleting b of a, b, c makes c current at the same position. Deleting c, now the last, falls back
// to a.
TEST_F(TableTest, DeleteKeepsThePlaceAndInsertDeleteCancels) {
    add({{1, "a"}, {2, "b"}, {3, "c"}});
    request.setRecNo(2);
    request.remove();
    EXPECT_EQ(request.recordCount(), 2);
    EXPECT_EQ(request.text("氏名"), "c");
    request.remove();
    EXPECT_EQ(request.text("氏名"), "a");
    request.append();
    request.setText("氏名", "new");
    // Removing a record that was appended but never posted just cancels it, so the count stays 1.
    request.remove();
    EXPECT_FALSE(request.editing());
    EXPECT_EQ(request.recordCount(), 1);
}

// Text is converted to the field's type on the way in: an integer field refuses "12a" and "1.5",
// and a number field refuses "abc". A refused text leaves the field unchanged. An empty text makes
// the field null. A number reads back as text in its shortest form, 499.5.
TEST_F(TableTest, FieldsByTypeAndErrors) {
    request.append();
    request.setText("単価1", "1200");
    request.setText("数量1", "1.5");
    request.setNumber("部品代1", 499.5);
    request.setText("車検", "True");
    EXPECT_EQ(request.integer("単価1"), 1200);
    EXPECT_EQ(request.number("数量1"), 1.5);
    EXPECT_EQ(request.text("部品代1"), "499.5");
    EXPECT_EQ(request.integer("部品代1"), 500); // halves to even
    EXPECT_THROW(request.setText("単価1", "12a"), StoreError);
    EXPECT_THROW(request.setText("単価1", "1.5"), StoreError);
    EXPECT_THROW(request.setText("数量1", "abc"), StoreError);
    EXPECT_EQ(request.integer("単価1"), 1200); // a refused text changes nothing
    request.setText("単価1", "");
    EXPECT_TRUE(request.isNull("単価1"));
    try {
        request.setText("存在しない", "x");
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), "項目 '存在しない' が見つかりません");
    }
    request.post();
    EXPECT_EQ(request.text("車検"), "True");
    EXPECT_EQ(request.text("数量1"), "1.5");
    EXPECT_THROW(request.setText("氏名", "x"), StoreError); // not editing
}

// Bytes that are not valid Shift JIS are stored and read back unchanged through a second cursor,
// so no conversion runs on the way to the file.
TEST_F(TableTest, TextThatIsNotShiftJisIsKeptByteForByte) {
    const sjis::Bytes broken("\x82\xA0\xFF\x81", 4);
    request.append();
    request.setText("氏名", broken);
    request.setText("住所", sjis::lit("東京都～"));
    request.post();
    Table again(*db, "Request");
    EXPECT_EQ(again.text("氏名"), broken);
    EXPECT_EQ(again.text("住所"), sjis::lit("東京都～"));
}

// The index is descending, so keys 4 to 1 give the order 06/01, 05/31, 05/01, 04/30.
TEST_F(TableTest, FilterNarrowsAndSwitchesOff) {
    request.setIndexName("降順");
    const char* dates[] = {"平成２０年０４月３０日", "平成２０年０５月０１日",
                           "平成２０年０５月３１日", "平成２０年０６月０１日"};
    int key = 1;
    for (const char* d : dates) {
        request.append();
        request.setInteger("項番", key++);
        request.setText("作成日", sjis::lit(d));
        request.post();
    }
    // A trailing * matches by prefix. The two May dates pass, and 05/31 comes first in descending
    // order.
    request.applyFilter(sjis::lit("(作成日 = '平成２０年０５月*')"), true);
    EXPECT_EQ(request.recordCount(), 2);
    EXPECT_EQ(request.recNo(), 1);
    EXPECT_EQ(request.text("作成日"), sjis::lit("平成２０年０５月３１日"));
    // Switching the filter off and on keeps its expression, so the count returns to 2.
    request.setFiltered(false);
    EXPECT_EQ(request.recordCount(), 4);
    request.setFiltered(true);
    EXPECT_EQ(request.recordCount(), 2);
    // A filter over a number compares its text form; an empty field is the empty text.
    request.applyFilter(sjis::lit("(請求額 = '')"), true);
    EXPECT_EQ(request.recordCount(), 4);
    // An unknown field throws and leaves the filter as it was.
    EXPECT_THROW(request.setFilter(sjis::lit("(無い = 'x')")), StoreError);
    EXPECT_EQ(request.filter(), sjis::lit("(請求額 = '')"));
    // and combines conditions. No record has the name x, so the list is empty and eof holds.
    request.applyFilter(sjis::lit("(氏名 = 'x') and (作成日 = '平成*')"), true);
    EXPECT_EQ(request.recordCount(), 0);
    EXPECT_TRUE(request.eof());
}

// The codes are read back in the order they were appended: 0600042 is found before 0600041, and
// 1000001 is third.
TEST_F(TableTest, LocatePrefixFindsTheFirstInOrder) {
    Table post(*db, "PostData");
    for (const char* code : {"0600042", "0600041", "1000001"}) {
        post.append();
        post.setText("郵便番号７桁", code);
        post.post();
    }
    EXPECT_TRUE(post.locatePrefix("郵便番号７桁", "06000"));
    EXPECT_EQ(post.text("郵便番号７桁"), "0600042");
    EXPECT_TRUE(post.locatePrefix("郵便番号７桁", "1"));
    EXPECT_EQ(post.recNo(), 3);
    // A failed search leaves the cursor where it was.
    EXPECT_FALSE(post.locatePrefix("郵便番号７桁", "9"));
    EXPECT_EQ(post.recNo(), 3);
}

// 項目1 is a unique key of ReqSort. A second エンジン throws KeyViolation, and the record stays in edit
// so it can be corrected or cancelled.
TEST_F(TableTest, DuplicateKeyIsRefusedAndTheEditStays) {
    Table sort(*db, "ReqSort");
    sort.append();
    sort.setText("項目1", sjis::lit("エンジン"));
    sort.post();
    sort.append();
    sort.setText("項目1", sjis::lit("エンジン"));
    EXPECT_THROW(sort.post(), KeyViolation);
    EXPECT_TRUE(sort.editing());
    sort.cancel();
    EXPECT_EQ(sort.recordCount(), 1);
}

// Each case first fills the table with a and b in the first field, then starts an edit on
// ReqItem's last record. After the call, a fresh cursor shows what is stored. A refusal must leave
// a and b with the edit's value unsaved. A success must leave the cursor on record 1, or on 0 when
// empty, and out of edit.
TEST_F(TableTest, ReplaceAllIsWholeOrNothing) {
    // Each case starts from a master of two items; a refused replacement leaves them.
    using Records = std::vector<std::vector<sjis::Bytes>>;
    struct Case {
        const char* table;
        std::vector<std::string_view> fields;
        Records records;
        std::vector<std::string> after; // the first field of every record, in order
        bool refused;
        const char* why;
    } cases[] = {
        {"ReqItem",
         {"項目名", "コード"},
         {{sjis::lit("ワイパー"), "3"}, {sjis::lit("オイル"), ""}},
         {"ワイパー", "オイル"},
         false,
         "in the order given; an empty number is no value"},
        {"ReqItem", {"項目名"}, {}, {}, false, "no records: the table is emptied"},
        {"ReqItem",
         {"項目名", "コード"},
         {{"x", "1"}, {"y", "１x"}},
         {"a", "b"},
         true,
         "a code that is no number, in the last record"},
        {"ReqItem", {"項目名", "コード"}, {{"x"}}, {"a", "b"}, true, "a record short of a field"},
        {"ReqItem", {"項目名", "品番"}, {{"x", "1"}}, {"a", "b"}, true, "a field the table lacks"},
        {"ReqSort",
         {"項目1"},
         {{sjis::lit("電装")}, {sjis::lit("電装")}},
         {"a", "b"},
         true,
         "a key given twice"},
    };
    for (const auto& c : cases) {
        Table t(*db, c.table);
        const std::string_view first = c.fields.front();
        // This seeding call replaces the records of the previous case, so every case starts from
        // the same two records.
        t.replaceAll({first}, {{"a"}, {"b"}});
        t.last();
        if (std::string_view(c.table) == "ReqItem") {
            t.edit();
            t.setText("項目名", "pending"); // an edit in progress is dropped either way
        }
        if (c.refused)
            EXPECT_ANY_THROW(t.replaceAll(c.fields, c.records)) << c.why;
        else
            t.replaceAll(c.fields, c.records);
        // A new cursor reads the file and ignores whatever the cursor t still holds.
        Table fresh(*db, c.table);
        std::vector<std::string> after;
        for (const auto& text : fresh.columnTexts(first))
            after.push_back(*sjis::toUtf8(text));
        EXPECT_EQ(after, c.after) << c.why;
        if (!c.refused) {
            EXPECT_EQ(t.recordCount(), static_cast<int>(c.after.size())) << c.why;
            EXPECT_EQ(t.recNo(), c.after.empty() ? 0 : 1) << c.why;
            EXPECT_FALSE(t.editing()) << c.why;
        }
    }
    // An empty text for the number field コード is stored as null, and "7" is read back as the
    // integer 7.
    Table item(*db, "ReqItem");
    item.replaceAll({"項目名", "コード"}, {{sjis::lit("オイル"), ""}, {"x", "7"}});
    EXPECT_TRUE(item.isNull("コード"));
    item.next();
    EXPECT_EQ(item.integer("コード"), 7);
}

// subscribe takes three callbacks, for a move of the current record, a changed field (given by
// index), and a state change. It returns an id for unsubscribe.
TEST_F(TableTest, ListenersHearMovesFieldsAndStates) {
    add({{1, "a"}, {2, "b"}});
    request.first();
    int records = 0, states = 0;
    std::vector<int> fields;
    const int id = request.subscribe(
        {[&] { ++records; }, [&](int f) { fields.push_back(f); }, [&] { ++states; }});
    request.next();
    EXPECT_EQ(records, 1);
    request.edit();
    request.setText("氏名", "q");
    // Only the field that changed is reported, by its index.
    EXPECT_EQ(fields, std::vector<int>{request.fieldIndex("氏名")});
    request.post();
    // edit and post each change the state, so at least two state notifications arrive.
    EXPECT_GE(states, 2);
    // records is already 2 when the subscription ends, so the check below shows that first adds no
    // notification.
    request.unsubscribe(id);
    request.first();
    EXPECT_EQ(records, 2);
}

// In descending order, list position p, counted from 0, holds key 199 - p, with 請求額 equal to the
// key.
TEST_F(TableTest, WalksNeverSeeStaleValues) {
    request.setIndexName("降順");
    for (int i = 0; i < 200; ++i) {
        request.append();
        request.setInteger("項番", i);
        request.setInteger("請求額", i);
        request.post();
    }
    const auto walk = [&] {
        std::vector<int64_t> billed;
        for (request.first(); !request.eof(); request.next())
            billed.push_back(request.integer("請求額"));
        return billed;
    };
    std::vector<int64_t> expected;
    for (int i = 199; i >= 0; --i)
        expected.push_back(i);
    EXPECT_EQ(walk(), expected);

    // A change through another cursor on the same database shows on the next walk.
    Table other(*db, "Request");
    other.setRecNo(100); // 項番 99 in the primary order
    other.edit();
    other.setInteger("請求額", -1);
    other.post();
    // Key 99 is at list position 199 - 99 = 100.
    expected[100] = -1;
    EXPECT_EQ(walk(), expected);

    // And so do this cursor's own edits and deletions in the middle of a walk.
    request.setRecNo(70);
    EXPECT_EQ(request.integer("請求額"), 130);
    request.edit();
    request.setInteger("請求額", 7);
    request.next();
    request.prior();
    EXPECT_EQ(request.integer("請求額"), 7);
    request.setRecNo(71);
    request.remove();
    expected[69] = 7;
    expected.erase(expected.begin() + 70);
    EXPECT_EQ(walk(), expected);
}

// Every short CP932 byte sequence is written into the Text fields of Request, one sequence per
// field, over as many records as needed. The rows are then read back by position through a new
// cursor. Keys ascend with insertion, so position order matches writing order.
TEST_F(TableTest, EveryShortSequenceComesBackFromTheFileAsItWentIn) {
    std::vector<int> textFields;
    for (int f = 0; f < request.fieldCount(); ++f)
        if (request.field(f).type == FieldType::Text)
            textFields.push_back(f);
    ASSERT_FALSE(textFields.empty());
    const auto sequences = everyShortCp932Sequence();
    // As many sequences to a record as it has text fields, each in a field of its own.
    int key = 0;
    for (size_t i = 0; i < sequences.size(); i += textFields.size()) {
        request.append();
        request.setInteger("項番", ++key);
        for (size_t k = 0; k < textFields.size() && i + k < sequences.size(); ++k)
            request.setValue(textFields[k], Value(sequences[i + k]));
        request.post();
    }
    Table again(*db, "Request");
    std::vector<std::string> changed;
    size_t i = 0;
    // i advances by one record's worth of sequences per position, in step with how they were
    // written.
    for (int pos = 0; pos < again.recordCount(); ++pos, i += textFields.size()) {
        const std::vector<Value> row = again.readRow(pos);
        for (size_t k = 0; k < textFields.size() && i + k < sequences.size(); ++k)
            if (row[static_cast<size_t>(textFields[k])].textForm() != sequences[i + k])
                changed.push_back(hexBytes(sequences[i + k]));
    }
    // i reaching the number of sequences shows that enough records came back to hold every
    // sequence.
    EXPECT_GE(i, sequences.size());
    EXPECT_EQ(changed.size(), 0u) << "first: " << (changed.empty() ? "" : changed[0]);
}

// Filters compare bytes, so two codes for one character must not match each other. The <> case
// with a prefix drops only the NEC-coded name, keeping 1 and 3 in key order.
TEST_F(TableTest, FilterTellsCodesSharingACharacterApart) {
    // 纊 as the NEC-selected IBM extension (ED 40) and as IBM's own (FA 5C).
    const sjis::Bytes nec("\xED\x40"), ibm("\xFA\x5C");
    add({{1, "山田"}});
    for (const auto& [key, name] : {std::pair{2, nec}, std::pair{3, ibm}}) {
        request.append();
        request.setInteger("項番", key);
        request.setText("氏名", name + sjis::lit("太郎"));
        request.post();
    }
    const struct {
        sjis::Bytes filter;
        std::vector<int> keys;
    } cases[] = {
        {sjis::lit("(氏名 = '") + nec + "*')", {2}},
        {sjis::lit("(氏名 = '") + ibm + "*')", {3}},
        {sjis::lit("(氏名 = '") + nec + sjis::lit("太郎')"), {2}},
        {sjis::lit("(氏名 <> '") + nec + "*')", {1, 3}},
    };
    for (const auto& c : cases) {
        request.applyFilter(c.filter, true);
        std::vector<int> keys;
        for (request.first(); !request.eof(); request.next())
            keys.push_back(static_cast<int>(request.integer("項番")));
        EXPECT_EQ(keys, c.keys) << hexBytes(c.filter);
    }
}

TEST_F(TableTest, LongWalksOverACarriedFieldFollowEveryChange) {
    // 請求額 is carried by the index of the order: a walk over a long list reads it for the
    // whole list at once. Whatever happened to the list since, the walk sees what is stored.
    request.setIndexName("降順");
    {
        // The rows go in through a prepared statement, bypassing the cursor. reset lets the
        // statement be reused for each row, and commit ends the transaction before refresh makes
        // the cursor see the rows.
        Database::Transaction tx(*db);
        Statement insert =
            db->prepare("INSERT INTO \"Request\" (\"項番\", \"請求額\") VALUES (?, ?)");
        for (int i = 0; i < 1000; ++i) {
            insert.bind(1, i);
            insert.bind(2, i * 10);
            insert.step();
            insert.reset();
        }
        tx.commit();
    }
    request.refresh();
    const auto walk = [&] {
        std::vector<std::pair<int64_t, int64_t>> seen; // 項番 and 請求額 in list order
        for (request.first(); !request.eof(); request.next())
            seen.emplace_back(request.integer("項番"), request.integer("請求額"));
        return seen;
    };
    // ORDER BY 項番 DESC, ID DESC is the list's order, with ties on the key in reverse insertion
    // order.
    const auto stored = [&] {
        // What the database holds, in the list's order, read without the cursor.
        std::vector<std::pair<int64_t, int64_t>> out;
        Statement st =
            db->prepare("SELECT \"項番\", \"請求額\" FROM \"Request\" ORDER BY \"項番\" DESC, "
                        "\"ID\" DESC");
        while (st.step())
            out.emplace_back(sqlite3_column_int64(st.get(), 0), sqlite3_column_int64(st.get(), 1));
        return out;
    };
    EXPECT_EQ(walk(), stored());

    // A record whose key moves it to the other end, and a new one placed in the middle.
    request.setRecNo(10);
    request.edit();
    request.setInteger("項番", -5);
    request.setInteger("請求額", 1);
    request.post();
    request.append();
    request.setInteger("項番", 500);
    request.setInteger("請求額", 2);
    request.post();
    EXPECT_EQ(walk(), stored());

    // An amount changed in the middle of a walk, and one deleted.
    request.first();
    // Reading 300 records in a row makes the walk read the carried field in bulk. The edit at
    // recNo 301 and the removal at 302 then have to show in the next walk.
    for (int i = 0; i < 300; ++i) {
        request.integer("請求額");
        request.next();
    }
    request.edit();
    request.setInteger("請求額", 3);
    request.post();
    request.next();
    request.remove();
    EXPECT_EQ(walk(), stored());
    // 1000 inserted, plus one appended, minus one removed.
    EXPECT_EQ(request.recordCount(), 1000);

    // A filtered list reads its records in blocks, and the same values.
    request.applyFilter(sjis::lit("(項番 >= '7')"), true);
    std::vector<std::pair<int64_t, int64_t>> filtered;
    for (const auto& row : stored())
        if (std::to_string(row.first) >= "7")
            filtered.push_back(row);
    EXPECT_EQ(walk(), filtered);
}

// 7919 and 600 share no factor, so (i * 7919) % 600 gives each key from 0 to 599 once, in an order
// unlike the IDs.
TEST_F(TableTest, TextsOfManyRecordsComeInTheListsOrder) {
    // More records than one block of the reader, in an order their IDs do not have.
    constexpr int Count = 600;
    for (int i = 0; i < Count; ++i) {
        request.append();
        request.setInteger("項番", (i * 7919) % Count);
        request.setText("氏名", std::to_string((i * 7919) % Count));
        request.setNumber("数量1", 0.5);
        request.post();
    }
    request.setIndexName("降順");
    // A record deleted behind the list's back reads empty in its place.
    db->exec("DELETE FROM \"Request\" WHERE \"項番\"=300");
    const std::vector<int> fields{request.requireField("氏名"), request.requireField("項番"),
                                  request.requireField("数量1"), request.requireField("請求額")};
    std::vector<std::string> seen;
    // readTexts starts at list position 3, counted from 0, and passes each record's texts in field
    // order. Returning false asks for the next record. The descending list begins 599, 598, 597,
    // so the first text seen is key 596. 請求額 was never set, so each line ends in an empty field.
    request.readTexts(3, fields, [&](std::vector<StoredValue>& texts) {
        sjis::Bytes line;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i > 0)
                line += '|';
            texts[i].appendTo(line);
        }
        seen.push_back(line);
        return false;
    });
    ASSERT_EQ(seen.size(), size_t(Count - 3));
    for (int k = Count - 4; k >= 0; --k) {
        const std::string expected =
            k == 300 ? "|||" : std::to_string(k) + "|" + std::to_string(k) + "|0.5|";
        ASSERT_EQ(seen[static_cast<size_t>(Count - 4 - k)], expected) << k;
    }
    // The reader stops when told to.
    int read = 0;
    // Returning true stops the reader after that call.
    request.readTexts(0, fields, [&](std::vector<StoredValue>&) { return ++read == 5; });
    EXPECT_EQ(read, 5);
    // The record being edited gives its edited values.
    request.first();
    request.edit();
    request.setText("氏名", "edited");
    std::vector<sjis::Bytes> first;
    // readTextsAt reads one position into a vector. For the record in edit, it gives the unsaved
    // values.
    request.readTextsAt(0, fields, first);
    EXPECT_EQ(first[0], "edited");
    // For a position past the end, each requested field comes back as an empty text.
    request.readTextsAt(Count, fields, first); // out of range: empty
    EXPECT_EQ(first, std::vector<sjis::Bytes>(fields.size()));
}

// 700 records are added in one transaction, and the filter keeps the odd keys. List position p,
// counted from 0, then holds key 2p + 1, so the listed IDs skip one each time.
TEST_F(TableTest, WalkTextsVisitsEveryListedRecordInOrderWithoutMoving) {
    // More records than one block, filtered so that the listed ids are not consecutive.
    {
        Database::Transaction t(*db);
        for (int i = 1; i <= 700; ++i) {
            request.append();
            request.setInteger("項番", i);
            request.setText("氏名", sjis::lit(i % 2 ? "奇" : "偶") + std::to_string(i));
            request.setInteger("請求額", i * 10);
            request.post();
        }
        t.commit();
    }
    request.applyFilter(sjis::lit("(氏名 = '奇*')"), true);
    ASSERT_EQ(request.recordCount(), 350);
    request.setRecNo(5);
    const std::vector<int> fields{request.requireField("請求額"), request.requireField("氏名")};
    // walkTexts goes from a position in the given direction and passes each position with its
    // texts. It returns the position where the callback returned true, or -1 when the walk runs
    // off the list.
    for (const int direction : {1, -1}) {
        std::vector<int> positions;
        const int from = direction > 0 ? 0 : 349;
        const int stop = request.walkTexts(
            from, direction, fields, [&](int p, const std::vector<sjis::Bytes>& texts) {
                const int key = 2 * p + 1; // 1, 3, 5 …
                EXPECT_EQ(texts[0], std::to_string(key * 10));
                EXPECT_EQ(texts[1], sjis::lit("奇") + std::to_string(key));
                positions.push_back(p);
                return false;
            });
        EXPECT_EQ(stop, -1);
        ASSERT_EQ(positions.size(), 350u);
        for (size_t i = 1; i < positions.size(); ++i)
            EXPECT_EQ(positions[i], positions[i - 1] + direction);
    }
    // Stopping gives the position; the cursor never moved.
    EXPECT_EQ(request.walkTexts(300, -1, fields,
                                [](int p, const std::vector<sjis::Bytes>&) { return p == 42; }),
              42);
    // recNo is still 5, as set before the walks, so walkTexts read without moving the cursor.
    EXPECT_EQ(request.recNo(), 5);
    // A start at 350 is already past the last position, 349, so the callback never runs and the
    // result is -1.
    EXPECT_EQ(request.walkTexts(350, 1, fields, [](int, const auto&) { return true; }), -1);
}
