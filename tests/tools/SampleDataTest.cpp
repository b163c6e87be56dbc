/*
 * Checks the sample-data generator against the program's own readers and routines. The
 * SampleStatements fixture fills a fresh SQLite database with 400 statements from seed 42 before
 * each test. The tests walk the Request table with first, eof and next, checking amounts, dates,
 * keys and texts, and compare these with what the editor's statement routines compute. Other tests
 * cover the Shift JIS settings files, the item master and expense names, the demo directory, the
 * postal import and the inspection fee plans. Helpers turn stored CP932 bytes and yyyymmdd keys
 * into values that can be compared.
 */
#include "tools/SampleData.h"

#include "common/EraDate.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "input/PostalImport.h"
#include "listing/MonthTabs.h"
#include "statement/Calculation.h"
#include "statement/InspectionFees.h"
#include "statement/StatementList.h"
#include "statement/StatementRecord.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"
#include "app/ScriptedPrompts.h"
#include "input/KenAll.h"

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>

using namespace torvane;
using namespace std::chrono;

namespace {

// Binary mode keeps CR LF pairs as they are on disk, which the line-ending check in
// SettingsFilesAreShiftJisWithCrLf needs.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every column of every statement, as text, in ID order.
std::string dump(store::Database& db) {
    std::string out;
    store::Statement st = db.prepare("SELECT * FROM Request ORDER BY ID");
    while (st.step()) {
        // NULL columns become "<null>" rather than an empty string, and every column ends in '|'.
        // Two dumps are therefore equal only if every row agrees column by column, NULLs included.
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), c));
            out += p ? p : "<null>";
            out += '|';
        }
        out += '\n';
    }
    return out;
}

std::string utf8(const sjis::Bytes& cp932) {
    // Bytes that do not decode give a marker text, so a bad value fails a comparison instead of
    // throwing.
    return sjis::toUtf8(cp932).value_or("<not cp932>");
}

// Takes the lines from the generator's own list, not from a written file. A name that matches no
// file gives an empty set, and every value checked against it then fails.
std::set<std::string> linesOf(const std::string& file) {
    std::set<std::string> out;
    for (const auto& f : sample::settingsFiles())
        if (f.name == file)
            for (const auto& l : f.lines)
                out.insert(utf8(l));
    return out;
}

// The key holds the date as yyyymmdd: 20261211 gives year 2026, month 12 / 100 % 100 = 12 and day
// 11. Nothing is validated here, so callers check ok().
year_month_day dayOfKey(int64_t key) {
    return year_month_day(year(static_cast<int>(key / 10000)),
                          month(static_cast<unsigned>(key / 100 % 100)),
                          day(static_cast<unsigned>(key % 100)));
}

class SampleStatements : public ::testing::Test {
protected:
    static constexpr int Count = 400;
    TempDir dir;
    // The members are built in declaration order, so dir exists before the database is opened in
    // it and is removed only after db is destroyed.
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");

    void SetUp() override { sample::makeStatements(*db, Count, 42); }
};

} // namespace

TEST_F(SampleStatements, SameSeedSameStatementsOtherSeedOthers) {
    // A second database built from the same seed must give an identical dump, and one built from
    // seed 43 must differ somewhere.
    auto again = store::Database::open(dir / "again.sqlite3");
    sample::makeStatements(*again, Count, 42);
    EXPECT_EQ(dump(*again), dump(*db));

    auto other = store::Database::open(dir / "other.sqlite3");
    sample::makeStatements(*other, Count, 43);
    EXPECT_NE(dump(*other), dump(*db));
}

TEST_F(SampleStatements, AmountsAddUpAsTheEditorComputesThem) {
    store::Table list(*db, "Request");
    ASSERT_EQ(list.recordCount(), Count);
    int withLines = 0;
    int bigJobs = 0;
    int inspections = 0;
    for (list.first(); !list.eof(); list.next()) {
        const std::string at = "statement " + std::to_string(list.recNo());
        list.loadCurrent();
        // The statement with an empty first slot is the one just received; withLines must come to
        // Count - 1, so exactly one is skipped.
        if (list.text("作業内容1").empty())
            continue; // only just received
        ++withLines;
        int64_t parts = 0;
        int64_t labour = 0;
        int filled = 0;
        for (int n = 1; n <= store::schema::ItemSlotCount; ++n) {
            const std::string s = std::to_string(n);
            if (list.text("作業内容" + s).empty()) {
                // The filled slots come first, without gaps.
                EXPECT_TRUE(list.isNull("単価" + s) && list.isNull("時間" + s)) << at << " " << s;
                continue;
            }
            // filled counts the slots seen so far. A filled slot 4 after an empty slot 3 finds
            // filled at 2, not 3, and fails.
            EXPECT_EQ(filled, n - 1) << at;
            ++filled;
            EXPECT_FALSE(list.isNull("単価" + s) && list.isNull("時間" + s)) << at << " " << s;
            if (!list.isNull("単価" + s)) {
                // The parts amount is unit price times quantity and must be whole: 1200 × 2 gives
                // 2400.
                const double amount = list.number("単価" + s) * list.number("数量" + s);
                EXPECT_EQ(list.number("部品代" + s), amount) << at << " " << s;
                EXPECT_EQ(amount, std::floor(amount)) << at << " " << s;
                parts += list.integer("部品代" + s);
            }
            if (!list.isNull("時間" + s)) {
                // Labour is the labour rate times the hours, rounded to the nearest yen: a rate of
                // 8000 and 1.5 hours gives 12000.
                EXPECT_EQ(list.integer("作業工賃" + s),
                          std::llround(sample::LabourRate * list.number("時間" + s)))
                    << at << " " << s;
                labour += list.integer("作業工賃" + s);
            }
        }
        EXPECT_GE(filled, 5) << at;
        // One job fills every slot but the expense row of slot 35.
        if (filled > 20) {
            EXPECT_EQ(filled, 34) << at;
            ++bigJobs;
        }
        EXPECT_EQ(list.integer("部品代合計"), parts) << at;
        EXPECT_EQ(list.integer("作業工賃合計"), labour) << at;
        // Ten per cent, rounded half up in integers: 12345 gives (123450 + 50) / 100 = 1235, and
        // 12344 gives 1234.
        const int64_t tax = (10 * (parts + labour) + 50) / 100;
        EXPECT_EQ(list.integer("消費税"), tax) << at;

        // 車検 holds the text "True" or "False". A statement is an inspection exactly when its title
        // reads 車検.
        const bool inspection = list.text("車検") == "True";
        EXPECT_EQ(inspection, utf8(list.text("タイトル")) == "車検") << at;
        int64_t adjustment = 0;
        if (inspection) {
            ++inspections;
            const int64_t fees = list.integer("自賠責") + list.integer("重量税") +
                                 list.integer("印紙代") + list.integer("諸費用");
            EXPECT_GT(list.integer("自賠責"), 0) << at;
            EXPECT_EQ(list.integer("車検合計"), fees) << at;
            // For an inspection, the adjustment is the fee total less the deposit (お預り); for any
            // other statement it must be 0.
            adjustment = fees - list.integer("お預り");
        } else {
            EXPECT_EQ(list.text("車検"), "False") << at;
        }
        EXPECT_EQ(list.integer("調整額"), adjustment) << at;
        // The bill is parts + labour + tax + adjustment.
        EXPECT_EQ(list.integer("請求額"), parts + labour + tax + adjustment) << at;
    }
    EXPECT_EQ(withLines, Count - 1);
    EXPECT_EQ(bigJobs, 1);
    // About one in four is an inspection.
    EXPECT_GT(inspections, Count / 8);
    EXPECT_LT(inspections, Count / 2);
}

TEST_F(SampleStatements, KeyAndDatesFollowTheDayOfReceiving) {
    const sys_days last(sample::StandardUntil);
    // The window runs from the same calendar day fifteen years before StandardUntil (excluded) up
    // to StandardUntil (included).
    const sys_days first =
        sys_days(year_month_day(sample::StandardUntil.year() - years(15),
                                sample::StandardUntil.month(), sample::StandardUntil.day()));
    std::set<int> years;
    int64_t previous = 0;
    store::Table list(*db, "Request");
    for (list.first(); !list.eof(); list.next()) {
        const std::string at = "statement " + std::to_string(list.recNo());
        const int64_t key = list.integer("項番");
        const year_month_day created = dayOfKey(key);
        ASSERT_TRUE(created.ok()) << at << " " << key;
        // 作成日 must be exactly the era text that era::dateText builds from the key's date.
        EXPECT_EQ(list.text("作成日"), era::dateText(static_cast<int>(created.year()),
                                                     static_cast<int>(unsigned(created.month())),
                                                     static_cast<int>(unsigned(created.day()))))
            << at;
        EXPECT_GT(sys_days(created), first) << at;
        EXPECT_LE(sys_days(created), last) << at;
        EXPECT_NE(weekday(sys_days(created)), Sunday) << at;
        // Received in order: the primary order (項番, then ID) is the order of writing.
        EXPECT_GE(key, previous) << at;
        // The current ID equals the record number, so IDs run 1, 2, 3… in key order.
        EXPECT_EQ(list.currentId(), list.recNo()) << at;
        previous = key;
        years.insert(static_cast<int>(created.year()));
        // Arrival on the day or up to two days later.
        bool arrival = false;
        // 入庫日 must equal the creation date, or the date one or two days later, each compared as
        // era date text.
        for (int d = 0; d <= 2; ++d) {
            const year_month_day a(sys_days(created) + days(d));
            arrival |= list.text("入庫日") == era::dateText(static_cast<int>(a.year()),
                                                            static_cast<int>(unsigned(a.month())),
                                                            static_cast<int>(unsigned(a.day())));
        }
        EXPECT_TRUE(arrival) << at << " " << utf8(list.text("入庫日"));
    }
    // A window of fifteen years plus some days touches at least fifteen calendar years.
    EXPECT_GE(years.size(), 15u);
}

TEST_F(SampleStatements, TheNewestTwoOrThreeAreNotDeliveredAndTheEditorOpensOnTheNewest) {
    store::Table list(*db, "Request");
    // With the 降順 index, first() lands on the record this test treats as the newest.
    list.setIndexName("降順");
    list.first();
    // Only just received: nothing entered, nothing to bill.
    EXPECT_TRUE(list.text("作業内容1").empty());
    EXPECT_EQ(list.integer("請求額"), 0);
    int notDelivered = 0;
    // Counts the leading records with an empty 出庫日 and stops at the first one that has a date.
    for (; !list.eof() && list.text("出庫日").empty(); list.next())
        ++notDelivered;
    EXPECT_GE(notDelivered, 2);
    EXPECT_LE(notDelivered, 3);
    // From record 2 on every bill is positive, so record 1 is the only unbilled statement.
    for (list.setRecNo(2); !list.eof(); list.next())
        ASSERT_GT(list.integer("請求額"), 0) << list.recNo();

    // goToNewestUnfinished must leave the table browsing record 1, not editing it.
    statement::goToNewestUnfinished(list);
    EXPECT_EQ(list.state(), store::Table::State::Browse);
    EXPECT_EQ(list.recNo(), 1);
}

// Leaving any box of a stored statement in the editor changes none of its fields: every
// amount and total is what the editor's routines give with the demo's settings.
TEST_F(SampleStatements, LeavingAnyBoxInTheEditorChangesNothing) {
    // The expense names must exist before the expense layout is derived from the ReExpense record
    // count. The assert below then expects 34 usable slots.
    sample::makeExpenseNames(*db);
    const statement::LiveSettings live{
        sample::LabourRate, sample::TaxPercent, sjis::lit("消費税無"),
        statement::expenseLayout(store::Table(*db, "ReExpense").recordCount()).expenseSlotCount};
    ASSERT_EQ(statement::usableSlots(live.expenseSlotCount), 34);

    store::Table list(*db, "Request");
    // Takes a snapshot of every field's text form, so values of any type compare as bytes.
    auto fields = [&] {
        std::vector<sjis::Bytes> out;
        for (int f = 0; f < list.fieldCount(); ++f)
            out.push_back(list.value(f).textForm());
        return out;
    };
    for (list.first(); !list.eof(); list.next()) {
        list.loadCurrent();
        const auto stored = fields();
        // Each step runs in edit mode the way leaving a box does; every field is compared, and
        // cancel then drops any change. Without the cancel, a change from one step would carry
        // into the next snapshot.
        auto leave = [&](const std::string& box, const std::function<void()>& step) {
            list.edit();
            step();
            const auto after = fields();
            for (int f = 0; f < list.fieldCount(); ++f)
                EXPECT_EQ(after[static_cast<size_t>(f)], stored[static_cast<size_t>(f)])
                    << "statement " << list.recNo() << ", leaving " << box << ": "
                    << list.field(f).name;
            list.cancel();
        };
        leave("調整額", [&] { statement::AdjustmentStep(list); });
        // Slot 0 runs the whole-statement pass that leaving the totals box triggers; the loop
        // below runs each filled slot on its own.
        leave("部品代合計", [&] { statement::PartCalc(list, 0, live); });
        leave("作業工賃合計", [&] { statement::DataCalc(list, 0, live); });
        for (int slot = 1; slot <= statement::usableSlots(live.expenseSlotCount); ++slot) {
            if (list.text("作業内容" + std::to_string(slot)).empty())
                continue;
            leave("数量" + std::to_string(slot), [&] { statement::PartCalc(list, slot, live); });
            leave("時間" + std::to_string(slot), [&] { statement::DataCalc(list, slot, live); });
        }
        // The fee and deposit boxes are checked only on inspections.
        if (list.text("車検") == "True") {
            leave("自賠責", [&] { statement::InspectionStep(list, live); });
            leave("お預り", [&] { statement::DepositStep(list); });
        }
    }
}

TEST_F(SampleStatements, TextsComeFromTheWorkshopsListsAndReadAsTheyShould) {
    // Each field may only hold a line from its settings list; both staff fields use the Charge
    // list.
    struct Check {
        const char* field;
        std::set<std::string> allowed;
    } checks[] = {
        {"種別", linesOf(files::Class)},
        {"タイトル", linesOf(files::Title)},
        {"受付担当", linesOf(files::Charge)},
        {"整備担当", linesOf(files::Charge)},
    };
    std::set<std::string> names;
    store::Table list(*db, "Request");
    for (list.first(); !list.eof(); list.next()) {
        const std::string at = "statement " + std::to_string(list.recNo());
        for (const auto& c : checks)
            EXPECT_TRUE(c.allowed.count(utf8(list.text(c.field)))) << at << " " << c.field;

        // ふりがな: hiragana (and the space between family and given name) only.
        const QString kana = sjis::toQString(list.text("ふりがな"));
        EXPECT_FALSE(kana.isEmpty()) << at;
        // The allowed characters are hiragana U+3041 to U+3096, the ideographic space U+3000 and
        // the prolonged sound mark U+30FC.
        for (QChar ch : kana)
            EXPECT_TRUE((ch >= QChar(0x3041) && ch <= QChar(0x3096)) || ch == QChar(0x3000) ||
                        ch == QChar(0x30FC))
                << at << " " << utf8(list.text("ふりがな"));

        const std::string postal = utf8(list.text("郵便番号"));
        // The postal code has the form nnn-nnnn: eight bytes with the hyphen at index 3.
        EXPECT_EQ(postal.size(), 8u) << at;
        EXPECT_EQ(postal[3], '-') << at;
        EXPECT_FALSE(list.text("住所").empty()) << at;
        const std::string phone = utf8(list.text("電話番号"));
        EXPECT_TRUE(phone.starts_with("03-") || phone.starts_with("090-") ||
                    phone.starts_with("080-"))
            << at << " " << phone;
        // The phone number may hold only ASCII digits and hyphens.
        EXPECT_EQ(phone.find_first_not_of("0123456789-"), std::string::npos) << at << " " << phone;
        EXPECT_FALSE(list.text("車名").empty()) << at;

        // 「品川 500 さ 12-34」: office, class number, kana, serial.
        const std::string plate = utf8(list.text("自動車登録番号"));
        std::vector<std::string> parts;
        // Splits on ASCII spaces. b may reach plate.size(), so a trailing space adds an empty
        // part. 「品川 500 さ 12-34」 gives four parts.
        for (size_t b = 0, e; b <= plate.size(); b = e + 1) {
            e = std::min(plate.find(' ', b), plate.size());
            parts.push_back(plate.substr(b, e - b));
        }
        ASSERT_EQ(parts.size(), 4u) << at << " " << plate;
        // Three bytes means a three-digit class number written in ASCII.
        EXPECT_EQ(parts[1].size(), 3u) << at << " " << plate;
        // 軽自動車 carry the class numbers 480, 580 and 581.
        if (utf8(list.text("種別")) == "軽自動車") {
            EXPECT_EQ(parts[1][1], '8') << at << " " << plate;
        }
        // Distinct names count customers, and the bounds below are 40 and 200 for Count 400.
        names.insert(utf8(list.text("氏名")));
    }
    // Regulars come back: fewer customers than statements, but many of them.
    EXPECT_LT(names.size(), static_cast<size_t>(Count / 2));
    EXPECT_GT(names.size(), static_cast<size_t>(Count / 10));
}

TEST(SampleData, SettingsFilesAreShiftJisWithCrLf) {
    TempDir dir;
    sample::writeSettingsFiles(dir.path());
    struct Expect {
        const char* file;
        // Lines are checked in order against the start of the file, and count must match exactly.
        std::vector<const char*> lines; // empty: only the count is checked
        size_t count;
    } expects[] = {
        {files::Rate, {"8000"}, 1},
        {files::Zei, {"10"}, 1},
        {files::Class, {"軽自動車", "普通自動車"}, 2},
        {files::Title, {"車検", "12ヶ月点検", "修理", "一般整備", "見積り"}, 5},
        {files::User, {}, 7},
        {files::Charge, {}, 5},
        {files::Exp, {}, 6},
        {input::PostalColumnsFile, {"3", "7", "8", "9"}, 4},
    };
    for (const auto& e : expects) {
        const auto path = dir / e.file;
        const std::string raw = slurp(path);
        ASSERT_FALSE(raw.empty()) << e.file;
        // Every line ends in CR LF, and there is no bare LF.
        EXPECT_TRUE(raw.ends_with("\r\n")) << e.file;
        // Every LF must follow a CR.
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '\n') {
                EXPECT_EQ(raw[i - 1], '\r') << e.file;
            }
        // The whole file, not just each line, must decode as CP932.
        EXPECT_TRUE(sjis::toUtf8(raw).has_value()) << e.file;

        const auto lines = settings::read(path);
        ASSERT_TRUE(lines) << e.file;
        ASSERT_EQ(lines->count(), e.count) << e.file;
        for (size_t i = 0; i < e.lines.size(); ++i)
            EXPECT_EQ(lines->line(i + 1), sjis::lit(e.lines[i])) << e.file << " " << i;
        for (const auto& f : sample::settingsFiles())
            if (f.name == e.file) {
                // The file read back from disk must hold exactly the generator's own lines for
                // that file.
                EXPECT_EQ(lines->list(), f.lines) << e.file;
            }
        for (const auto& l : lines->list())
            EXPECT_FALSE(l.empty()) << e.file;
    }
}

TEST(SampleData, ItemMasterAndExpenseNames) {
    TempDir dir;
    auto db = store::Database::open(dir / "zedaviz.sqlite3");
    sample::makeItemMaster(*db);
    sample::makeExpenseNames(*db);

    store::Table items(*db, "ReqItem");
    EXPECT_GE(items.recordCount(), 50);
    EXPECT_LE(items.recordCount(), 80);
    std::set<std::string> groups;
    std::set<std::string> names;
    int code = 0;
    for (items.first(); !items.eof(); items.next()) {
        const std::string name = utf8(items.text("項目名"));
        // Codes run 1, 2, 3… in table order with no gaps, and no item name appears twice.
        EXPECT_EQ(items.integer("コード"), ++code) << name;
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        groups.insert(utf8(items.text("分類名")));
        // Something to quote for both vehicle classes, and nothing for the others.
        for (const char* cls : {"1", "2"})
            EXPECT_TRUE(items.number(std::string("時間") + cls) > 0 ||
                        items.integer(std::string("単価") + cls) > 0)
                << name << " " << cls;
        EXPECT_TRUE(items.isNull("時間3") && items.isNull("単価3")) << name;
        EXPECT_GE(items.integer("引用回数"), 0) << name;
        EXPECT_GE(items.integer("在庫数"), 0) << name;
    }
    for (const char* g : {"エンジン", "ブレーキ", "足回り", "電装", "消耗品"})
        EXPECT_TRUE(groups.count(g)) << g;

    store::Table expenses(*db, "ReExpense");
    // The expense names are checked in record order, each with positive amounts for both classes.
    const char* expected[] = {"諸費用", "検査手数料", "代行手数料"};
    ASSERT_EQ(expenses.recordCount(), 3);
    expenses.first();
    for (const char* name : expected) {
        EXPECT_EQ(utf8(expenses.text("項目名")), name);
        EXPECT_GT(expenses.integer("諸費用1"), 0) << name;
        EXPECT_GT(expenses.integer("諸費用2"), 0) << name;
        expenses.next();
    }
}

TEST(SampleData, DemoDirectoryIsMadeOnceAndThenLeftAlone) {
    TempDir dir;
    const auto demo = dir / "nested/demo";
    const year_month_day today = 2026y / December / 11d;
    // The first call creates the nested directory and reports true.
    ASSERT_TRUE(sample::makeDemoDirectory(demo, 25, 1, today));
    for (const auto& f : sample::settingsFiles())
        EXPECT_TRUE(std::filesystem::exists(demo / f.name)) << f.name;
    // Nothing but the settings files and the database is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(demo))
        ++entries;
    // The directory holds one entry per settings file plus the database, and nothing else.
    EXPECT_EQ(entries, static_cast<int>(sample::settingsFiles().size()) + 1);

    {
        // This scope closes the database before makeDemoDirectory runs again.
        auto db = store::Database::open(demo / files::Database);
        store::Table list(*db, "Request");
        EXPECT_EQ(list.recordCount(), 25);
        list.setIndexName("降順");
        list.first();
        // The newest statement was received on the day the demo was made.
        EXPECT_EQ(list.integer("項番"), 20261211);
        EXPECT_GT(store::Table(*db, "ReqItem").recordCount(), 0);
        EXPECT_EQ(store::Table(*db, "ReExpense").recordCount(), 3);
        list.last();
        list.edit();
        list.setText("氏名", sjis::lit("変更済み"));
        // The edited name and the 9000 rate written below show whether the second call overwrote
        // anything.
        list.post();
    }
    settings::write(demo / files::Rate, {"9000"});

    // A second call with a different count and seed must return false, leaving the 25 records, the
    // edited name and the rate as they were.
    EXPECT_FALSE(sample::makeDemoDirectory(demo, 40, 2, today));
    EXPECT_EQ(settings::read(demo / files::Rate)->line(1), "9000");
    auto db = store::Database::open(demo / files::Database);
    store::Table list(*db, "Request");
    EXPECT_EQ(list.recordCount(), 25);
    EXPECT_TRUE(list.locatePrefix("氏名", sjis::lit("変更済み")));
}

TEST(SampleData, DemoColumnFileLoadsTheNationalPostalCodes) {
    // The test is skipped unless the national postal CSV is available.
    SKIP_WITHOUT_KEN_ALL();
    TempDir dir;
    ASSERT_TRUE(sample::makeDemoDirectory(dir.path(), 5, 1, 2026y / December / 11d));
    auto db = store::Database::open(dir / files::Database);
    ScriptedPrompts prompts;
    // The column choice comes from the demo's own column file. The import must load 124825 rows
    // and ask no questions.
    EXPECT_EQ(input::importPostData(*db, test::kenAllCsv(), input::readPostalColumns(dir.path()),
                                    prompts),
              124825);
    EXPECT_TRUE(prompts.asked.empty());
    store::Table postal(*db, "PostData");
    ASSERT_TRUE(postal.locatePrefix("郵便番号７桁", "1430016"));
    EXPECT_EQ(utf8(postal.text("住所")), "東京都大田区大森北");
    // Every row has its seven-digit code and an address.
    store::Statement empty =
        db->prepare("SELECT count(*) FROM PostData WHERE "
                    "length(\"郵便番号７桁\") <> 7 OR ifnull(\"住所\", '') = ''");
    ASSERT_TRUE(empty.step());
    EXPECT_EQ(sqlite3_column_int(empty.get(), 0), 0);
}

// A workshop that started with the program a few months ago: a handful of month tabs, the
// editor opening on the statement received today, and one statement long enough to show
// the rows of slots 31 to 34.
TEST(SampleData, DemoStatementsFillTheLastFewMonths) {
    TempDir dir;
    const year_month_day today = 2026y / December / 11d;
    ASSERT_TRUE(sample::makeDemoDirectory(dir.path(), 40, 1989, today));
    auto db = store::Database::open(dir / files::Database);
    store::Table list(*db, "Request");
    ASSERT_EQ(list.recordCount(), 40);

    const int64_t earliestKey = 20260711; // the day after the same day five months back
    list.first();
    const sjis::Bytes earliest = list.text("作成日");
    EXPECT_GE(list.integer("項番"), earliestKey);
    list.last();
    EXPECT_EQ(list.integer("項番"), 20261211);
    // Month tabs are built between the oldest and newest creation dates with today's date; four to
    // six are expected.
    const auto tabs = listing::buildMonthTabs(earliest, list.text("作成日"), 0, {2026, 12, 11});
    EXPECT_GE(tabs.size(), 4u);
    EXPECT_LE(tabs.size(), 6u);

    int longStatements = 0;
    for (list.first(); !list.eof(); list.next()) {
        // A long statement has both slots 31 and 34 filled. Exactly one must exist, and it must be
        // billed and delivered.
        if (list.text("作業内容31").empty() || list.text("作業内容34").empty())
            continue;
        ++longStatements;
        EXPECT_GT(list.integer("作業工賃34") + list.integer("部品代34"), 0);
        EXPECT_GT(list.integer("請求額"), 0);
        EXPECT_FALSE(list.text("出庫日").empty());
    }
    EXPECT_EQ(longStatements, 1);

    list.setIndexName("降順");
    // Under the 降順 index the editor opens on record 1: today's unbilled statement with nothing
    // entered.
    statement::goToNewestUnfinished(list);
    EXPECT_EQ(list.recNo(), 1);
    EXPECT_EQ(list.integer("項番"), 20261211);
    EXPECT_EQ(list.integer("請求額"), 0);
    EXPECT_TRUE(list.text("作業内容1").empty());
}

TEST(SampleData, EveryLedgerVehicleGetsItsFees) {
    TempDir dir;
    auto db = store::Database::open(dir / "zedaviz.sqlite3");
    sample::makeExpenseNames(*db);
    // The ledger's fee lookups need the expense names, so these are made first.
    sample::makeInspectionLedger(*db);
    store::Table ledger(*db, "INDATA"), fees(*db, "Expense"), weights(*db, "WeightTax"),
        expenses(*db, "ReExpense"), statement(*db, "Request");
    EXPECT_GE(ledger.recordCount(), 18);
    std::set<std::string> kinds;
    const std::vector<sjis::Bytes> classes{sjis::lit("軽自動車"), sjis::lit("普通自動車")};
    for (ledger.first(); !ledger.eof(); ledger.next()) {
        // The owner text is decoded unconditionally and only used to label failures.
        const std::string owner = *sjis::toUtf8(ledger.text("使用者"));
        const statement::FeePlan plan =
            statement::planInspectionFees(statement, ledger, fees, weights, expenses, classes, {});
        EXPECT_TRUE(plan.outcome.computed) << owner;
        EXPECT_FALSE(plan.outcome.beyondTable) << owner;
        // These three fees must be written as int32_t; std::get throws on any other alternative,
        // which fails the test.
        for (const auto& w : plan.writes) {
            if (w.field == "自賠責" || w.field == "重量税" || w.field == "印紙代") {
                EXPECT_GT(std::get<int32_t>(w.value), 0) << owner << " " << w.field;
            }
        }
        // Each vehicle's kind is class, use and private-or-business joined together; all seven
        // listed combinations must appear.
        kinds.insert(*sjis::toUtf8(ledger.text("自動車の種別") + ledger.text("用途") +
                                   ledger.text("自家用事業用の別")));
    }
    for (const char* k : {"軽自動車乗用自家用", "軽自動車乗用事業用", "小型乗用自家用",
                          "普通乗用自家用", "普通乗用事業用", "普通貨物自家用", "大型乗合事業用"})
        EXPECT_TRUE(kinds.count(k)) << k;
}
