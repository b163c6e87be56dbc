/*
 * Tests for data::restore, its line reader and the file-name helpers of the open dialog, run
 * against the Request table of a SQLite database in a temporary folder. The fixture opens that
 * database and a Table on it. add writes one statement through the Table, and dump reads the
 * stored rows through SQLite directly so a comparison sees every byte. restoreText decides whether
 * there is a header from the first line, the same way the restore command does, and then calls
 * restore. The cases cover a backup round trip, replacing versus appending, all-or-nothing
 * failure, rows refused by beforePost and the 平成 to 令和 date rewrite.
 */
#include "data/Restore.h"
#include "data/Backup.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sqlite3.h>

using namespace torvane;

namespace {

// Reads in binary mode, so CR bytes and Shift-JIS bytes come back exactly as they were written.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Restores : ::testing::Test {
    TempDir dir;
    // Members are initialised in declaration order: dir exists before the database file is opened
    // in it, and db is set before list dereferences it.
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");
    store::Table list{*db, "Request"};

    void add(const char* name, int64_t amount) {
        list.append();
        list.setText("氏名", sjis::lit(name));
        list.setInteger("請求額", amount);
        list.post();
    }
    // Every stored value of every statement, in ID order.
    std::string dump() {
        std::string out;
        auto st = db->prepare("SELECT * FROM \"Request\" ORDER BY \"ID\"");
        while (st.step()) {
            for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
                const auto* t = sqlite3_column_text(st.get(), c);
                out += t ? reinterpret_cast<const char*>(t) : "<null>";
                out += '|';
            }
            out += '\n';
        }
        return out;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        // The recordCount check keeps an empty table from being read. The break stops after the
        // record whose recNo equals the count.
        for (list.first(); !list.eof() && list.recordCount() > 0; list.next()) {
            out.push_back(*sjis::toUtf8(list.text("氏名")));
            if (list.recNo() == list.recordCount())
                break;
        }
        return out;
    }
    // append defaults to false, which replaces the whole table.
    data::RestoreResult restoreText(const std::string& text, bool append = false) {
        const auto first = data::firstLine(text);
        return data::restore(list, text, first, data::hasHeader(first, list), append);
    }
};

} // namespace

TEST_F(Restores, ABackupComesBackFieldForField) {
    // Runs once with each column set. The optional pass also stores 受付番号.
    for (const bool optional : {false, true}) {
        list.append();
        list.setText("車検", "True");
        // "\x81\xff" is a pair that TableImportTest treats as invalid Shift-JIS. It checks that
        // such bytes survive the round trip untouched.
        list.setText("氏名", "\x81\xff" + sjis::lit("山田"));
        list.setText("作成日", sjis::lit("令和０８年１２月１２日"));
        list.setNumber("数量1", 1.5);
        list.setInteger("調整額", -500);
        if (optional)
            list.setInteger("受付番号", 12);
        list.post();
        add("鈴木", 980);
        const auto backup = data::backup(list, {dir / "all", optional, {}});
        const std::string before = slurp(backup.file);

        const std::string text = slurp(backup.file);
        const data::RestoreResult r = restoreText(text);
        // Two restored into a table that already held the same two shows that the rows were
        // replaced, not added.
        EXPECT_EQ(r.restored, 2);
        EXPECT_EQ(list.recordCount(), 2);
        data::backup(list, {dir / "again", optional, {}});
        // The second backup is named "again", but it is read as again.CSV. Equal bytes mean no
        // field changed on the way back.
        EXPECT_EQ(slurp(dir / "again.CSV"), before) << optional;
        // The rows are cleared behind the Table's back, so refresh is needed before the next pass
        // appends.
        list.database().exec("DELETE FROM \"Request\"");
        list.refresh();
    }
}

TEST_F(Restores, TheReaderTakesLinesEndedByLfOnly) {
    std::vector<sjis::Bytes> values;
    // Line two ends in a lone CR, and the trailing "y,z" has no LF at all.
    data::CsvLines lines("a,b\r\nc\r,d\n\n,x,\ny,z");
    ASSERT_TRUE(lines.next(values));
    EXPECT_EQ(values, (std::vector<sjis::Bytes>{"a", "b"}));
    ASSERT_TRUE(lines.next(values));
    // A CR without an LF is dropped as well: "c\r,d" gives c and d.
    EXPECT_EQ(values, (std::vector<sjis::Bytes>{"c", "d"}));
    ASSERT_TRUE(lines.next(values));
    // An empty line is one empty value, not zero values.
    EXPECT_EQ(values, (std::vector<sjis::Bytes>{""}));
    ASSERT_TRUE(lines.next(values));
    EXPECT_EQ(values, (std::vector<sjis::Bytes>{"", "x", ""}));
    // lineNumber counts the lines returned so far.
    EXPECT_EQ(lines.lineNumber(), 4);
    EXPECT_FALSE(lines.next(values)); // "y,z" has no LF
}

TEST_F(Restores, ReplaceOrAppendAndShortLines) {
    add("A", 1);
    add("B", 2);
    // A header alone empties the table.
    restoreText(sjis::lit("氏名,請求額\r\n"));
    EXPECT_EQ(list.recordCount(), 0);
    add("A", 1);
    // The header names コメント, but line C has only two values, so C's コメント is left NULL.
    const auto r = restoreText(
        sjis::lit("氏名,請求額,コメント\r\nC,3\r\nD,4,") + sjis::lit("済") + "\r\n", true);
    EXPECT_EQ(r.restored, 2);
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_FALSE(list.filtered());
    // After an append the table is unfiltered and the cursor is back on record 1.
    EXPECT_EQ(list.recNo(), 1);
    list.last();
    EXPECT_EQ(list.text("コメント"), sjis::lit("済"));
    list.prior();
    EXPECT_TRUE(list.isNull("コメント"));
}

TEST_F(Restores, ABadColumnOrValueLeavesTheTableExactlyAsItWas) {
    add("A", 1);
    add("B", 2);
    const std::string before = dump();
    const std::string bad[] = {
        sjis::lit("氏名,請求額\r\nC,3\r\nD,x\r\n"), // a value the field cannot take
        sjis::lit("氏名,無い項目\r\nC,3\r\n"),      // a name that is no field
        sjis::lit("氏名,請求額\r\nC,3,4\r\n"),      // a column beyond the map
        sjis::lit("氏名"),                          // no LF at all
        std::string(),                              // empty
        std::string(300, ',') + "\n",               // too many columns
    };
    for (const std::string& text : bad) {
        const auto first = data::firstLine(text);
        // hasHeader is passed as true directly, so even the empty and header-only texts reach the
        // column checks.
        EXPECT_THROW(data::restore(list, text, first, true, false), store::StoreError) << text;
        // Row C,3 in the first and third texts is valid, yet it is not kept: one bad row discards
        // the whole restore.
        EXPECT_EQ(dump(), before) << text;
        EXPECT_EQ(list.recordCount(), 2);
    }
    try {
        restoreText(sjis::lit("氏名,請求額\r\nC,3\r\nD,x\r\n"));
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("3 行目 2 列目"), std::string::npos) << e.what();
    }
}

TEST_F(Restores, RefusedStatementsAreSkippedAndOldDatesMoveToReiwa) {
    // Throwing Abort from beforePost refuses only that row. It is counted in skipped and the
    // restore goes on.
    list.beforePost = [](store::Table& t) {
        if (t.text("氏名") == "x")
            throw store::Abort();
    };
    const auto r = restoreText(sjis::lit("氏名,作成日\r\nA,平成３１年０５月０１日\r\nx,\r\n"
                                         "B,平成３１年０４月３０日\r\nC,平成３１年5月1日\r\n"));
    EXPECT_EQ(r.restored, 3);
    EXPECT_EQ(r.skipped, 1);
    // Only the canonical full-width 平成３１年０５月０１日 is rewritten. 平成 stays on 04月30日, and the
    // half-width 5月1日 is not recognised.
    EXPECT_EQ(r.converted, 1);
    list.first();
    EXPECT_EQ(list.text("作成日"), sjis::lit("令和０１年０５月０１日"));
    list.next();
    EXPECT_EQ(list.text("作成日"), sjis::lit("平成３１年０４月３０日"));
    list.next();
    EXPECT_EQ(list.text("作成日"), sjis::lit("平成３１年5月1日")); // not canonical: as it stands
}

TEST_F(Restores, AllColumnsIntoATableWithoutTheOptionalFieldsStopOnTheFirstOfThem) {
    add("A", 1);
    data::backup(list, {dir / "all", true, {}});
    const std::string text = slurp(dir / "all.CSV");
    // All three optional columns are dropped. The error must name 受付番号, the first of them in the
    // file's header.
    db->exec("ALTER TABLE Request DROP COLUMN 受付番号");
    db->exec("ALTER TABLE Request DROP COLUMN 車検期限");
    db->exec("ALTER TABLE Request DROP COLUMN 点検日");
    store::Table older(*db, "Request");
    const auto first = data::firstLine(text);
    try {
        data::restore(older, text, first, true, false);
        FAIL() << "restored into a table without 受付番号";
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("受付番号"), std::string::npos) << e.what();
    }
    // The refused restore left the one existing row in place.
    EXPECT_EQ(older.recordCount(), 1);
}

TEST_F(Restores, NamesOfTheOpenDialog) {
    EXPECT_TRUE(data::isAddressBook("/x/住所録2026.csv"));
    // A .TXT name is read from the .CSV file beside it.
    EXPECT_EQ(data::restoreFile("/x/data.TXT"), std::filesystem::path("/x/data.CSV"));
    EXPECT_TRUE(data::appendsTo("/x/分割1.CSV"));
    EXPECT_FALSE(data::appendsTo("/x/2003～.CSV"));
    // The first value decides: 氏名 makes a header even though 1 is no field.
    EXPECT_FALSE(data::hasHeader(data::firstLine(sjis::lit("山田,1\n")), list));
    EXPECT_TRUE(data::hasHeader(data::firstLine(sjis::lit("氏名,1\n")), list));
}
