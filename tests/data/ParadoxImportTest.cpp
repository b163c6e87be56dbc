/*
 * Drives data::migrate over a folder of Paradox tables written by the fixture writer, then checks
 * the new database, the side files copied beside it and the MigrationReport. oldTables builds the
 * table set fresh for each test. writeOld writes that set plus some loose files into a temporary
 * folder, and run migrates it into a subfolder of another temporary folder with a fixed today
 * date. expectSame compares each old record field by field with the new table in primary order,
 * and tableOf picks one table's entry out of the report. Tests change the fixture tables or damage
 * the written files before migrating, then check counts, outcomes and report text.
 */
#include "data/ParadoxImport.h"

#include "common/EraDate.h"
#include "common/FileError.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Table.h"

#include "ParadoxFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;
using namespace torvane::test;
namespace fs = std::filesystem;

namespace {

// Writes the bytes in binary mode, replacing whatever the file held.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The file name is kept with the exact case it is written with in the old folder.
struct FixtureTable {
    std::string file;
    std::vector<PxField> fields;
    std::vector<PxRecord> records;
};

// The old field types of the statement table: texts (dates and the flag too) as alpha,
// whole yen as long integers, numbers as numbers.
std::vector<PxField> statementFields() {
    // The Paradox fields come from the store schema's standard request fields plus the first two
    // optional ones. Text and Flag become 30-byte alpha fields, Integer becomes long and Number
    // becomes number.
    std::vector<PxField> f;
    auto all = store::schema::requestStandardFields();
    // 点検日 is left out: an old table without an optional field.
    all.push_back(store::schema::requestOptionalFields()[0]);
    all.push_back(store::schema::requestOptionalFields()[1]);
    for (const auto& d : all) {
        switch (d.type) {
        case store::FieldType::Text:
        case store::FieldType::Flag:
            f.push_back(pxText(d.name, 30));
            break;
        case store::FieldType::Integer:
            f.push_back(pxLong(d.name));
            break;
        case store::FieldType::Number:
            f.push_back(pxNumber(d.name));
            break;
        }
    }
    // 項番 is written as a long, but migration computes it again, so expectSame skips it.
    f.push_back(pxLong("項番"));
    // Has no field in the new table, so the report must list it under ignoredFields.
    f.push_back(pxText("旧メモ")); // a field we have no place for
    return f;
}

PxRecord statement(const std::vector<PxField>& fields,
                   const std::vector<std::pair<std::string, PxValue>>& values) {
    // Every field starts as monostate, so fields not named stay empty. Values whose names match no
    // field are dropped.
    PxRecord r(fields.size());
    for (const auto& [name, v] : values)
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                r[i] = v;
    return r;
}

// Converts a UTF-8 literal to the Shift-JIS bytes the old files hold.
sjis::Bytes sj(const char* utf8) {
    return sjis::lit(utf8);
}

// The old data directory of a small workshop.
std::vector<FixtureTable> oldTables() {
    std::vector<FixtureTable> t;
    const auto sf = statementFields();
    // Three statements, with dates that exercise the era conversion checked in the first test: one
    // 平成 date before 令和, two after it, and one 令和 date.
    t.push_back({"Request.DB",
                 sf,
                 {statement(sf, {{"種別", sj("普通自動車")},
                                 {"作成日", sj("平成３１年０４月３０日")},
                                 {"氏名", sj("山田　太郎")},
                                 {"車検", sj("True")},
                                 {"作業内容1", sj("オイル交換")},
                                 {"数量1", 1.5},
                                 {"単価1", 3200L},
                                 {"請求額", 5280L},
                                 {"項番", 999L},
                                 {"旧メモ", sj("捨てる")}}),
                  statement(sf, {{"作成日", sj("平成３１年０５月０１日")},
                                 {"入庫日", sj("平成３１年０５月０１日")},
                                 // A text that is not Shift-JIS keeps its bytes.
                                 {"氏名", sjis::Bytes("\x82\xa0\xff\x81")},
                                 {"調整額", -120L},
                                 {"車検", sj("False")}}),
                  statement(sf, {{"作成日", sj("令和０５年１２月０１日")},
                                 {"出庫日", sj("平成３１年０６月０２日")},
                                 {"受付番号", sj("A-17")},
                                 {"作業工賃35", 0.25}})}});
    // 時間2 is a short alpha field holding a number as text, which the skip test relies on. 引用回数 is
    // a short field.
    const std::vector<PxField> items = {
        pxText("項目名"),    pxText("分類名"),    pxLong("コード"),
        pxText("コメント1"), pxNumber("時間1"),   pxText("時間2", 8),
        pxLong("単価1"),     pxShort("引用回数"), pxLong("在庫数")};
    // short{3} * 1L promotes to long, so the variant takes its long alternative. {} leaves a field
    // empty.
    t.push_back({"ReqItem.db",
                 items,
                 {{sj("オイル交換"), sj("エンジン"), 101L, sj("５W-30"), 0.5, sj("0.75"), 3200L,
                   short{3} * 1L, -2L},
                  {sj("タイヤ"), sj("足回り"), 202L, {}, 1.0, sj("1"), 8000L, 0L, 4L}}});
    const std::vector<PxField> patterns = {
        pxText("印刷名"),        pxText("印刷フォーム"),  pxShort("印刷サイズＸ"),
        pxShort("印刷サイズＹ"), pxText("項目1", 60),     pxText("項目2", 60),
        pxShort("日付の幅"),     pxLogical("日付の表示"), pxLogical("印刷フォームの印刷"),
        pxText("連続印刷", 5)};
    // The logical fields use bool values, and expectSame expects them back as "True" or "False"
    // text.
    t.push_back({"RePrtData.DB",
                 patterns,
                 {{sj("請求書"), sj("Form1"), 210L, 297L, sj("氏名"), sj("請求額"), 2L, true, false,
                   sj("False")},
                  {sj("納品書"), {}, 182L, 257L, sj("車名"), {}, 0L, false, true, sj("True")},
                  {sj("見積書"),
                   sj("Form2"),
                   210L,
                   297L,
                   {},
                   sj("作成日"),
                   10L,
                   true,
                   true,
                   sj("False")}}});
    const std::vector<PxField> xs = {pxShort("Ｘ座標1"), pxShort("Ｘ座標2")};
    // The last record's {} leaves its second field empty.
    t.push_back({"RePrtPosX.DB", xs, {{10L, 20L}, {30L, 40L}, {50L, {}}}});
    // The ledger table is written under a lower-case file name to check that the file is matched
    // regardless of case.
    const std::vector<PxField> ledger = {pxText("使用者"), pxText("自動車登録番号"),
                                         pxText("有効期間の満了する日"), pxLong("車両重量"),
                                         pxText("備考", 80)};
    // A file name in another case than the usual "INDATA.db".
    t.push_back({"indata.DB",
                 ledger,
                 {{sj("鈴木　花子"), sj("品川５００あ１２３４"), sj("令和０７年０３月３１日"),
                   1240L, sj("前回：ブレーキ")}}});
    return t;
}

// Beside the tables it writes a settings file and an image named like RePrtData's Form1 form, both
// of which must be copied, and memo.txt, which must not be.
void writeOld(const fs::path& dir, const std::vector<FixtureTable>& tables) {
    for (const auto& t : tables)
        writeParadoxTable(dir / t.file, t.fields, t.records);
    spit(dir / "ReTitle.INI", sj("車検\r\n点検\r\n"));
    spit(dir / "Form1.JPG", std::string("\xff\xd8\xff\xe0 not really a picture", 25));
    spit(dir / "memo.txt", "not carried over");
}

// Throws when the report has no entry for the name, so the test fails with that name instead of
// reading nothing.
const data::MigratedTable& tableOf(const data::MigrationReport& r, const std::string& name) {
    for (const auto& t : r.tables)
        if (t.table == name)
            return t;
    throw std::runtime_error("no table " + name);
}

// Every record of an old table against the records of ours in their primary order, field
// by field, for the fields both have. `expectText` gives the text a field should hold.
void expectSame(
    store::Table& ours, const FixtureTable& old,
    const std::function<sjis::Bytes(const std::string&, const sjis::Bytes&)>& expectText = {}) {
    // ASSERT ends the comparison early, so the loop never walks past the end of ours.
    ASSERT_EQ(ours.recordCount(), static_cast<int>(old.records.size())) << old.file;
    ours.first();
    for (size_t r = 0; r < old.records.size(); ++r, ours.next()) {
        for (size_t i = 0; i < old.fields.size(); ++i) {
            const std::string& name = old.fields[i].name;
            // Fields ours lacks, such as 旧メモ, are skipped, and so is the recomputed 項番.
            if (!ours.hasField(name) || name == "項番")
                continue;
            const PxValue& v = old.records[r][i];
            const store::Value got = ours.value(name);
            SCOPED_TRACE(old.file + " record " + std::to_string(r + 1) + " " + name);
            if (std::holds_alternative<std::monostate>(v)) {
                // An empty old value may come back as null or as empty text.
                EXPECT_TRUE(got.isNull() || (got.isText() && got.text().empty()));
            } else if (const auto* s = std::get_if<sjis::Bytes>(&v)) {
                // expectText maps the old bytes to what migration should store, for example a
                // converted date.
                const sjis::Bytes want = expectText ? expectText(name, *s) : *s;
                EXPECT_EQ(ours.text(name), want);
            } else if (const auto* l = std::get_if<long>(&v)) {
                // A whole number in a Text or Flag field arrives as decimal text, so 3200 is read
                // as "3200". Other fields compare as numbers.
                if (ours.field(ours.fieldIndex(name)).type == store::FieldType::Flag ||
                    ours.field(ours.fieldIndex(name)).type == store::FieldType::Text)
                    EXPECT_EQ(ours.text(name), std::to_string(*l));
                else
                    EXPECT_EQ(ours.number(name), static_cast<double>(*l));
            } else if (const auto* d = std::get_if<double>(&v)) {
                EXPECT_EQ(ours.number(name), *d);
            } else if (const auto* b = std::get_if<bool>(&v)) {
                EXPECT_EQ(ours.text(name), *b ? "True" : "False");
            }
        }
    }
}

// Each test gets its own copy of tables, so changes to the records stay within that test.
struct ParadoxImport : ::testing::Test {
    TempDir oldDir;
    TempDir root;
    fs::path newDir = root.path() / "新しいデータ";
    std::vector<FixtureTable> tables = oldTables();

    const FixtureTable& fixture(const std::string& file) {
        for (const auto& t : tables)
            if (t.file == file)
                return t;
        throw std::runtime_error("no fixture " + file);
    }
    data::MigrationReport run() {
        data::MigrationOptions o;
        // A fixed today date keeps the results independent of the clock.
        o.today = era::Date{2024, 6, 1};
        return data::migrate(oldDir.path(), newDir, o);
    }
};

TEST_F(ParadoxImport, TakesOverStatementsMasterPatternsAndLedgerFieldForField) {
    writeOld(oldDir.path(), tables);
    const auto report = run();

    auto db = store::Database::open(newDir / "zedaviz.sqlite3");
    store::Table statements(*db, "Request");
    // 平成 dates from 2019-05-01 on are stored as 令和, the others byte for byte.
    const auto reiwa = [](const std::string& name, const sjis::Bytes& s) {
        if (name == "入庫日" || name == "作成日" || name == "出庫日") {
            if (s == sj("平成３１年０５月０１日"))
                return sj("令和０１年０５月０１日");
            if (s == sj("平成３１年０６月０２日"))
                return sj("令和０１年０６月０２日");
        }
        return s;
    };
    expectSame(statements, fixture("Request.DB"), reiwa);
    // 項番 computed from 作成日 again, whatever the old table held.
    std::vector<int64_t> keys;
    for (statements.first(); !statements.eof(); statements.next())
        keys.push_back(statements.integer("項番"));
    // 項番 comes from 作成日: 平成３１年０４月３０日 gives 20190430, 平成３１年０５月０１日 gives 20190501, and 令和０５年１２月０１日
    // gives 20231201. The old value 999 is ignored.
    EXPECT_EQ(keys, (std::vector<int64_t>{20190430, 20190501, 20231201}));

    store::Table items(*db, "ReqItem");
    expectSame(items, fixture("ReqItem.db"));
    store::Table patterns(*db, "RePrtData");
    expectSame(patterns, fixture("RePrtData.DB"));
    store::Table xs(*db, "RePrtPosX");
    expectSame(xs, fixture("RePrtPosX.DB"));
    // Pattern k stays record k of every pattern table.
    EXPECT_EQ(patterns.rowIds(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(xs.rowIds(), (std::vector<int64_t>{1, 2, 3}));
    store::Table ledger(*db, "INDATA");
    expectSame(ledger, fixture("indata.DB"));

    const auto& req = tableOf(report, "Request");
    EXPECT_EQ(req.outcome, data::MigratedTable::Outcome::Imported);
    EXPECT_EQ(req.read, 3);
    EXPECT_EQ(req.imported, 3);
    // Three dates were converted: 作成日 and 入庫日 of the second record and 出庫日 of the third.
    EXPECT_EQ(req.datesConverted, 3);
    EXPECT_EQ(report.datesConverted(), 3);
    // 点検日 was left out of the old fields, and 旧メモ has no place in the new table.
    EXPECT_EQ(req.missingFields, std::vector<std::string>{"点検日"});
    EXPECT_EQ(req.ignoredFields, std::vector<std::string>{"旧メモ"});
    // The report keeps the file name in the case it was found in.
    EXPECT_EQ(tableOf(report, "INDATA").file, "indata.DB");
    // Tables with no file in the old folder are reported as Absent.
    for (const char* absent :
         {"ReqLen", "ReExpense", "RePrtPosY", "RePrtSize", "PostData", "Expense", "WeightTax"})
        EXPECT_EQ(tableOf(report, absent).outcome, data::MigratedTable::Outcome::Absent) << absent;

    // Settings files and form images beside the database, other files not.
    EXPECT_EQ(readExistingFile(newDir / "ReTitle.INI"),
              readExistingFile(oldDir.path() / "ReTitle.INI"));
    EXPECT_EQ(readExistingFile(newDir / "Form1.JPG"),
              readExistingFile(oldDir.path() / "Form1.JPG"));
    EXPECT_FALSE(fs::exists(newDir / "memo.txt"));

    // The report is also written into the new folder, with the same text that reportText produces.
    const std::string written = readExistingFile(newDir / data::MigrationReportFile);
    EXPECT_EQ(written, data::reportText(report));
    EXPECT_NE(written.find("Request.DB → Request: 読込 3 件、取込 3 件、スキップ 0 件"),
              std::string::npos);
    EXPECT_NE(written.find("ReqLen.DB → ReqLen: ファイルがありません"), std::string::npos);
}

// 時間2 holds "少し", which is not a number, so the third record cannot be stored. It is skipped, and
// its reason starts with the record's position.
TEST_F(ParadoxImport, ARecordWithAValueItsFieldCannotHoldIsSkippedWithItsReason) {
    // 時間2 kept as text in the old master: a text that is no number cannot be stored.
    tables[1].records.push_back(
        {sj("洗車"), sj("その他"), 303L, {}, 0.2, sj("少し"), 1000L, 0L, 0L});
    writeOld(oldDir.path(), tables);
    const auto report = run();
    const auto& items = tableOf(report, "ReqItem");
    EXPECT_EQ(items.read, 3);
    EXPECT_EQ(items.imported, 2);
    EXPECT_EQ(items.skipped, 1);
    ASSERT_EQ(items.skipReasons.size(), 1u);
    EXPECT_EQ(items.skipReasons[0].rfind("3 件目: ", 0), 0u) << items.skipReasons[0];
    auto db = store::Database::open(newDir / "zedaviz.sqlite3");
    store::Table master(*db, "ReqItem");
    EXPECT_EQ(master.recordCount(), 2);
}

// The second run must refuse before touching anything: the database bytes stay the same and the
// edited settings file is not overwritten.
TEST_F(ParadoxImport, ASecondRunIntoADirectoryWithStatementsRefusesAndChangesNothing) {
    writeOld(oldDir.path(), tables);
    run();
    const std::string before = readExistingFile(newDir / "zedaviz.sqlite3");
    spit(newDir / "ReTitle.INI", "edited since");
    try {
        run();
        FAIL() << "no refusal";
    } catch (const data::MigrationError& e) {
        EXPECT_NE(std::string(e.what()).find("明細書が既に 3 件"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readExistingFile(newDir / "zedaviz.sqlite3"), before);
    EXPECT_EQ(readExistingFile(newDir / "ReTitle.INI"), "edited since");
}

// A missing old folder and an old folder used as the target are both refused, and no database is
// created in the old folder.
TEST_F(ParadoxImport, RefusesAMissingOldFolderAndTheSameFolderTwice) {
    EXPECT_THROW(data::migrate(oldDir.path() / "none", newDir), data::MigrationError);
    EXPECT_THROW(data::migrate(oldDir.path(), oldDir.path()), data::MigrationError);
    EXPECT_FALSE(fs::exists(oldDir.path() / "zedaviz.sqlite3"));
}

TEST_F(ParadoxImport, ADamagedTableIsReportedAndSkippedAndTheOthersGoIn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"cut short inside its records",
         [](const fs::path& f) {
             const std::string bytes = readExistingFile(f);
             // Bytes 2 and 3 are read little-endian as the header length, and the file is cut 10
             // bytes past it.
             const unsigned header =
                 static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3]) << 8;
             spit(f, bytes.substr(0, header + 10));
         }},
        {"cut short inside its header",
         [](const fs::path& f) { spit(f, readExistingFile(f).substr(0, 200)); }},
        {"a block size no table has",
         [](const fs::path& f) {
             std::string bytes = readExistingFile(f);
             bytes[5] = 99;
             spit(f, bytes);
         }},
        {"a record length that does not match its fields",
         [](const fs::path& f) {
             std::string bytes = readExistingFile(f);
             bytes[0] = static_cast<char>(bytes[0] + 1);
             spit(f, bytes);
         }},
        {"more records in the header than in its blocks (found after reading them)",
         [](const fs::path& f) {
             std::string bytes = readExistingFile(f);
             bytes[6] = static_cast<char>(bytes[6] + 1);
             spit(f, bytes);
         }},
        {"no table at all", [](const fs::path& f) { spit(f, std::string(4096, 'x')); }},
        {"a table of other fields",
         [](const fs::path& f) {
             writeParadoxTable(f, {pxText("品名"), pxLong("値段")}, {{sj("ねじ"), 10L}});
         }},
    };
    // Each case gets fresh temporary folders, so one case's damage cannot affect the next. migrate
    // runs with default options.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir old;
        TempDir target;
        writeOld(old.path(), tables);
        c.damage(old.path() / "ReqItem.db");
        // A damaged table does not make migrate throw. It is reported as Damaged, and the other
        // tables are still imported.
        const auto report = data::migrate(old.path(), target.path());
        const auto& items = tableOf(report, "ReqItem");
        EXPECT_EQ(items.outcome, data::MigratedTable::Outcome::Damaged);
        EXPECT_EQ(items.file, "ReqItem.db");
        EXPECT_NE(items.problem.find("ReqItem.db"), std::string::npos) << items.problem;
        EXPECT_EQ(items.imported, 0);
        EXPECT_EQ(tableOf(report, "Request").imported, 3);
        EXPECT_EQ(tableOf(report, "RePrtData").imported, 3);
        auto db = store::Database::open(target.path() / "zedaviz.sqlite3");
        // The ReqItem table exists in the new database but holds no records.
        EXPECT_EQ(store::Table(*db, "ReqItem").recordCount(), 0);
        EXPECT_EQ(store::Table(*db, "Request").recordCount(), 3);
        EXPECT_NE(data::reportText(report).find("読めないため取り込みません"), std::string::npos);
    }
}

} // namespace
