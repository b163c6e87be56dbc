/*
 * Tests list printing, covering how columns are cut, padded and digit-grouped, how the two
 * settings files are written and read back, and how a table of statements is split into print
 * jobs. ListFixture builds a temporary database holding a Request table of numbered statements.
 * listPrintJobs reads that table together with the settings and the chosen columns. The texts
 * helper turns each job's lines into UTF-8, so expectations can be written as plain literals.
 */
#include "print/ListPrint.h"

#include "common/SettingsFile.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;
using namespace torvane::print;

namespace {

// Converts sjis bytes to UTF-8 for comparison with literals.
std::string utf8(const sjis::Bytes& b) {
    return *sjis::toUtf8(b);
}

// Members are initialised in declaration order. The directory therefore exists before the database
// file z.sqlite3 is opened inside it, and the database exists before the table is bound to it.
struct ListFixture {
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "z.sqlite3");
    store::Table list{*db, "Request"};

    // The 降順 index is set before rows are added. Row i gets 項番 i, 氏名 客i and 請求額 1000 × i. The job
    // tests expect 客15 first, so the table reads highest first in this index.
    explicit ListFixture(int statements) {
        list.setIndexName("降順");
        for (int i = 1; i <= statements; ++i) {
            list.append();
            list.setInteger("項番", i);
            list.setText("氏名", sjis::lit("客") + std::to_string(i));
            list.setInteger("請求額", 1000 * i);
            list.post();
        }
    }
};

// Name column of width 6 and amount column of width 7. The flag is set only on the name column.
const std::vector<ListColumn> NameAndAmount{{sjis::lit("氏名"), 6, true},
                                            {sjis::lit("請求額"), 7, false}};

std::vector<std::string> texts(const PrintJob& job) {
    std::vector<std::string> out;
    for (const auto& l : job)
        out.push_back(utf8(l.text));
    return out;
}

} // namespace

// Numeric rows are right-aligned, after grouping if it is on. Other rows are left-aligned. Widths
// count bytes, and each kanji here takes two, so width 5 fits 山田 plus one space. Right alignment
// cuts from the left, which is why 1,234,567 in 8 loses its leading 1.
TEST(ListPrint, ColumnsAreCutPaddedAndGrouped) {
    struct Case {
        const char* text;
        int width;
        bool numeric;
        bool grouping;
        const char* printed;
        const char* why;
    } cases[] = {
        {"山田太郎", 4, false, false, "山田", "a text column cut to its width"},
        {"山田太郎", 5, false, false, "山田 ", "half a character prints as a space"},
        {"山田", 6, false, false, "山田  ", "padded with spaces"},
        {"1234567", 8, true, true, ",234,567", "the width must allow for the commas"},
        {"1234567", 10, true, true, " 1,234,567", "right-aligned"},
        {"1234567.5", 11, true, true, "1,234,567.5", "a fraction: the whole part is grouped"},
        {"-1234", 8, true, true, "  -1,234", "negative numbers group too"},
        {"999", 4, true, true, " 999", "below a thousand no comma"},
        {"1234", 6, true, false, "  1234", "grouping off"},
        {"", 3, true, true, "   ", "an empty amount is blank"},
        {"1234", 0, true, false, "", "width 0 prints nothing"},
    };
    for (const auto& c : cases) {
        const sjis::Bytes text = sjis::fromUtf8(c.text);
        const sjis::Bytes printed = c.numeric
                                        ? rightAligned(c.grouping ? grouped(text) : text, c.width)
                                        : leftAligned(text, c.width);
        EXPECT_EQ(utf8(printed), c.printed) << c.why;
    }
    // Cutting from the left through a two-byte kanji leaves a space where half of 山 would be.
    EXPECT_EQ(utf8(rightAligned(sjis::lit("山田"), 3)), " 田");
    // The text or numeric kind is decided by the name alone, and numbered slot names such as
    // 作業内容35 count as text.
    EXPECT_TRUE(isTextColumn(sjis::lit("作業内容35")));
    EXPECT_TRUE(isTextColumn(sjis::lit("車検")));
    EXPECT_FALSE(isTextColumn(sjis::lit("型式指定番号")));
    EXPECT_FALSE(isTextColumn(sjis::lit("請求額")));
}

// With no files present, the defaults are 244 unchosen names, nothing chosen, howMany 1, perJob
// "5", border "40" and grouping off.
TEST(ListPrint, SettingsFilesRoundTripAndDefaultWithoutThem) {
    TempDir dir;
    ListPrintSettings s = readListPrintSettings(dir.path());
    EXPECT_EQ(s.unchosen.size(), 244u);
    EXPECT_TRUE(s.chosen.empty());
    EXPECT_EQ(s.howMany, 1);
    EXPECT_EQ(s.perJob, "5");
    EXPECT_EQ(s.border, "40");
    EXPECT_FALSE(s.grouping);

    s.unchosen = {sjis::lit("種別")};
    s.chosen = {sjis::lit("氏名"), sjis::lit("請求額")};
    s.fontName = sjis::lit("ＭＳ ゴシック");
    s.fontSize = 11;
    s.howMany = 0;
    s.title = sjis::lit("請求一覧");
    s.dateSize = "12";
    s.grouping = true;
    // Writes RePrint.INI with 15 lines and RePrintPat.INI with 6 lines.
    writeListPrintSettings(dir.path(), s);
    const auto lines = settings::read(dir / "RePrint.INI")->list();
    ASSERT_EQ(lines.size(), 15u);
    // The first ten lines hold fixed values starting with 128. Then come the unchosen names, an
    // empty line, the chosen names and another empty line, so each list ends with an empty line.
    EXPECT_EQ(lines[0], "128");
    EXPECT_EQ(lines[10], sjis::lit("種別"));
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], sjis::lit("氏名"));
    EXPECT_EQ(lines[14], "");
    // The pattern file holds the title, three empty values, the date size and then True for
    // grouping.
    EXPECT_EQ(settings::read(dir / "RePrintPat.INI")->list(),
              (std::vector<sjis::Bytes>{sjis::lit("請求一覧"), "", "", "", "12", "True"}));
    const ListPrintSettings back = readListPrintSettings(dir.path());
    EXPECT_EQ(back.chosen, s.chosen);
    EXPECT_EQ(back.unchosen, s.unchosen);
    EXPECT_EQ(back.fontName, s.fontName);
    EXPECT_EQ(back.fontSize, 11);
    // howMany 0 was written, and it reads back as current-only.
    EXPECT_TRUE(back.currentOnly());
    EXPECT_TRUE(back.grouping);
    // A file cut short keeps the defaults of what it lacks.
    std::ofstream(dir / "RePrint.INI", std::ios::binary) << "128\r\n-16777208\r\n0\r\n-12\r\n";
    const ListPrintSettings cut = readListPrintSettings(dir.path());
    EXPECT_EQ(cut.howMany, 1);
    EXPECT_EQ(cut.perJob, "5");
    EXPECT_EQ(cut.unchosen.size(), 244u);
    // Only exactly "True" ticks the grouping.
    std::ofstream(dir / "RePrintPat.INI", std::ios::binary) << "\r\n\r\n\r\n\r\n\r\ntrue\r\n";
    EXPECT_FALSE(readListPrintSettings(dir.path()).grouping);
}

// With border "3", each statement line is followed by a rule of three full-width dashes. perJob
// stays at its default of "5", so five statements fill ten lines and 15 statements make 3 jobs.
TEST(ListPrint, DefaultsBeginWithTheHeaderAndJobsSplitTheList) {
    ListFixture f(15);
    ListPrintSettings s;
    s.border = "3";
    const auto jobs = listPrintJobs(f.list, s, NameAndAmount, {2002, 12, 9});
    ASSERT_EQ(jobs.size(), 3u);
    // Headers are left-aligned at each column's width, even over the numeric column: 請求額 is 6
    // bytes padded to 7.
    EXPECT_EQ(texts(jobs[0])[0], "氏名  請求額 ");
    EXPECT_EQ(texts(jobs[0])[1], "－－－");
    // 客15 is 4 bytes padded to 6, and 15000 is right-aligned in 7, which gives four spaces between
    // them.
    EXPECT_EQ(texts(jobs[0])[2], "客15    15000");
    EXPECT_EQ(jobs[0].size(), 2u + 10u);
    // The header only at the top of the first job.
    EXPECT_EQ(jobs[1].size(), 10u);
    EXPECT_EQ(texts(jobs[1])[0], "客10    10000");
    EXPECT_EQ(texts(jobs[2]).back(), "－－－");
    EXPECT_EQ(texts(jobs[2])[8], "客1      1000");

    // No number of statements per job: one job.
    s.perJob = "abc";
    EXPECT_EQ(listPrintJobs(f.list, s, NameAndAmount, {2002, 12, 9}).size(), 1u);
}

// howMany 0 prints only the current record, here record 2. Grouping turns 2000 into 2,000 in the
// width of 7.
TEST(ListPrint, OneStatementOrAnEmptyListWithDateAndTitle) {
    ListFixture f(3);
    f.list.setRecNo(2);
    ListPrintSettings s;
    s.howMany = 0;
    s.perJob = "1";
    s.border = "2";
    s.grouping = true;
    auto jobs = listPrintJobs(f.list, s, NameAndAmount, {2002, 12, 9});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(texts(jobs[0]),
              (std::vector<std::string>{"氏名  請求額 ", "－－", "客2     2,000", "－－"}));
    // The current record is the same after the jobs are built.
    EXPECT_EQ(f.list.recNo(), 2);

    // On an empty table, a date line at dateSize and a title line at titleSize come before the
    // header and its rule, giving four lines. With datePosition 2, the date line starts with two
    // spaces.
    ListFixture empty(0);
    s.howMany = 1;
    s.dateSize = "14";
    s.datePosition = "2";
    s.title = sjis::lit("一覧表");
    s.titleSize = "20";
    jobs = listPrintJobs(empty.list, s, NameAndAmount, {2002, 12, 9});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0][0], (PrintLine{sjis::lit("  平成14年12月09日"), 14}));
    EXPECT_EQ(jobs[0][1], (PrintLine{sjis::lit("一覧表"), 20}));
    EXPECT_EQ(texts(jobs[0]).size(), 4u);
}

// ReqLen holds one width per column name, and chosenColumns takes a column's width from it. A name
// the tables lack throws from the data layer, both when choosing columns and when building jobs.
TEST(ListPrint, UnknownNamesAreTheDataLayersError) {
    ListFixture f(1);
    store::Table lengths(*f.db, "ReqLen");
    lengths.append();
    lengths.setInteger("氏名", 10);
    lengths.post();
    const auto columns = chosenColumns(lengths, {sjis::lit("氏名")});
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].width, 10);
    EXPECT_THROW(chosenColumns(lengths, {sjis::lit("顧客")}), std::exception);
    EXPECT_THROW(listPrintJobs(f.list, {}, {{sjis::lit("顧客"), 4, true}}, {2002, 12, 9}),
                 std::exception);
}
