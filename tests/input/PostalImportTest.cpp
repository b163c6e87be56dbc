/*
 * Google Test cases for the postal import. readPostalColumns reads the column numbers from
 * PostData.INI. importPostData replaces the PostData rows from a CSV file, taking the code from
 * one 1-based column and joining up to three address columns. postalColumnsGiveNothing checks
 * whether the first lines would yield a code and an address, and the overload with prompts asks
 * before importing when they would not. ImportFixture gives each test a temporary folder with a
 * database, and rows() reads the table back as code|address in UTF-8.
 */
#include "input/PostalImport.h"

#include "common/FileError.h"
#include "common/Sjis.h"
#include "store/Database.h"
#include "store/Table.h"

#include "KenAll.h"
#include "PostalFixture.h"
#include "TempDir.h"
#include "app/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace torvane;
using sjis::lit;

namespace {

struct ImportFixture : ::testing::Test {
    TempDir dir;
    // Members initialise in declaration order, so `dir` exists before the database file is opened
    // inside it.
    std::unique_ptr<store::Database> db = store::Database::open(dir / "ZEDAVIZ.db");

    void writeColumns(const std::string& lines) { test::writeFile(dir / "PostData.INI", lines); }

    // Every row as "code|address" in UTF-8.
    std::vector<std::string> rows() {
        store::Table t(*db, "PostData");
        std::vector<std::string> out;
        for (int i = 0; i < t.recordCount(); ++i) {
            // Column 0 of each row is taken as the code and column 1 as the address, each turned
            // to text and converted to UTF-8.
            const auto row = t.readRow(i);
            out.push_back(*sjis::toUtf8(row[0].textForm()) + "|" +
                          *sjis::toUtf8(row[1].textForm()));
        }
        return out;
    }

    void addRow(const char* code, const char* address) {
        store::Table t(*db, "PostData");
        t.append();
        t.setText("郵便番号７桁", lit(code));
        t.setText("住所", lit(address));
        t.post();
    }
};

TEST_F(ImportFixture, ReadsTheColumnNumbers) {
    // One number per CRLF line: the code column, then the three address columns.
    writeColumns("3\r\n7\r\n8\r\n9\r\n");
    const auto c = input::readPostalColumns(dir.path());
    EXPECT_EQ(c.code, 3);
    EXPECT_EQ(c.address, (std::array<int, 3>{7, 8, 9}));
}

// A missing file gives all zeros and is not created by the read.
TEST_F(ImportFixture, WithoutColumnFileEveryColumnIsZero) {
    const auto c = input::readPostalColumns(dir.path());
    EXPECT_EQ(c.code, 0);
    EXPECT_EQ(c.address, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(dir / "PostData.INI"));
}

// The second line, 1,2,3, is imported as well. With every column 0 both rows are empty, and the
// returned count is 2.
TEST_F(ImportFixture, ZeroColumnsStoreEmptyRows) {
    test::writeFile(dir / "a.csv", test::crlfLines({test::postalLine("0600042", "北海道",
                                                                     "札幌市中央区", "大通西"),
                                                    "1,2,3"}));
    EXPECT_EQ(input::importPostData(*db, dir / "a.csv", input::readPostalColumns(dir.path())), 2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"|", "|"}));
}

struct ColumnCase {
    const char* line; // UTF-8
    input::PostalColumns columns;
    const char* row; // code|address
    const char* why;
};

class ImportColumns : public ::testing::TestWithParam<ColumnCase> {};

// Each case writes one CRLF-ended line, imports it with the case's columns and compares the single
// row.
TEST_P(ImportColumns, BuildsTheRow) {
    TempDir dir;
    auto db = store::Database::open(dir / "ZEDAVIZ.db");
    const ColumnCase& c = GetParam();
    test::writeFile(dir / "a.csv", lit(c.line) + "\r\n");
    ASSERT_EQ(input::importPostData(*db, dir / "a.csv", c.columns), 1);
    store::Table t(*db, "PostData");
    const auto row = t.readRow(0);
    EXPECT_EQ(*sjis::toUtf8(row[0].textForm()) + "|" + *sjis::toUtf8(row[1].textForm()), c.row)
        << c.why;
}

// Quotes are stripped from every column but the line's last. Address parts are joined without
// separators, and a part that is exactly the place-holder is dropped. In the lone-quote case the
// line `","` splits into two `"` columns: the first empties to nothing and the last keeps its
// quote. Columns 0, negative numbers and numbers past the line end all give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportColumns,
    ::testing::Values(ColumnCase{R"(1,"0600000","北海道","札幌市中央区","以下に掲載がない場合",0)",
                                 {2, {3, 4, 5}},
                                 "0600000|北海道札幌市中央区",
                                 "the place-holder is empty"},
                      ColumnCase{R"(1,"5220317","滋賀県","犬上郡多賀町","一円",0)",
                                 {2, {3, 4, 5}},
                                 "5220317|滋賀県犬上郡多賀町",
                                 "「一円」 is a place-holder"},
                      ColumnCase{R"(1,"0600000","北海道","以下に掲載がない場合です",0)",
                                 {2, {3, 4, 0}},
                                 "0600000|北海道以下に掲載がない場合です",
                                 "only the whole text is the place-holder"},
                      ColumnCase{R"(1,0600042,北海道,"大通西")",
                                 {2, {3, 4, 0}},
                                 "0600042|北海道\"大通西\"",
                                 "the last column is taken as it is"},
                      ColumnCase{R"(1,"0600042",北海道,"札幌市",0)",
                                 {2, {3, 4, 0}},
                                 "0600042|北海道札幌市",
                                 "a column without quotes stays"},
                      ColumnCase{R"(1,"0600042","北海道)",
                                 {2, {3, 0, 0}},
                                 "0600042|\"北海道",
                                 "a last column missing its closing quote"},
                      ColumnCase{
                          R"(",",")",
                          {1, {2, 3, 0}},
                          "|\"",
                          "a column that is a lone quote is empty; the last keeps its quote"},
                      ColumnCase{R"(1,"0600042","札幌市")",
                                 {2, {9, 0, 3}},
                                 "0600042|\"札幌市\"",
                                 "a column beyond the line names nothing"},
                      ColumnCase{R"(1,"0600042",x,y)",
                                 {-1, {60, 2, 0}},
                                 "|0600042",
                                 "negative and huge numbers name nothing"}));

TEST_F(ImportFixture, ColumnsAfterTheFiftiethAreIgnored) {
    std::string line;
    for (int i = 1; i <= 55; ++i)
        line += (i > 1 ? ",\"c" : "\"c") + std::to_string(i) + "\"";
    test::writeFile(dir / "a.csv", line + "\r\n");
    // Only the first fifty columns are split, so columns 51 and 55 give nothing. Column 50 gives
    // c50 and column 49 gives c49.
    input::importPostData(*db, dir / "a.csv", {50, {49, 51, 55}});
    // The fiftieth is not the line's last, so it loses its quotes as well.
    EXPECT_EQ(rows(), (std::vector<std::string>{"c50|c49"}));
}

TEST_F(ImportFixture, ReplacesEveryRow) {
    addRow("1111111", "古い住所");
    addRow("2222222", "古い住所２");
    // The two old rows are deleted. A line with no trailing CRLF still gives one row.
    test::writeFile(dir / "a.csv", test::postalLine("0600042", "北海道", "札幌市中央区", "大通西"));
    EXPECT_EQ(input::importPostData(*db, dir / "a.csv", {3, {7, 8, 9}}), 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0600042|北海道札幌市中央区大通西"}));
}

TEST_F(ImportFixture, FailedImportLeavesTheTableAsItWas) {
    addRow("1111111", "古い住所");
    addRow("2222222", "古い住所２");
    const auto before = rows();
    // A folder opens but fails on the first read: after the old rows were deleted.
    std::filesystem::create_directory(dir / "folder.csv");
    EXPECT_THROW(input::importPostData(*db, dir / "folder.csv", {3, {7, 8, 9}}), FileError);
    // The old rows are back after the failure, so the delete that came before the failed read does
    // not remain.
    EXPECT_EQ(rows(), before);
    EXPECT_THROW(input::importPostData(*db, dir / "missing.csv", {3, {7, 8, 9}}), FileError);
    // A missing file throws the same FileError and also leaves the rows.
    EXPECT_EQ(rows(), before);
    // And the database takes the next import.
    test::writeFile(dir / "a.csv", "1,\"0600042\"\r\n");
    // The failed imports leave the database able to take a later import.
    EXPECT_EQ(input::importPostData(*db, dir / "a.csv", {2, {0, 0, 0}}), 1);
}

TEST_F(ImportFixture, TextThatIsNotShiftJisIsKeptByTheByte) {
    test::writeFile(dir / "a.csv", "\"06\x82\",\"\x81\"\r\n");
    input::importPostData(*db, dir / "a.csv", {1, {2, 0, 0}});
    store::Table t(*db, "PostData");
    // The bytes are stored unchanged. As with any text, the code column loses its quotes and the
    // last column keeps them.
    EXPECT_EQ(t.text("郵便番号７桁"), "06\x82");
    EXPECT_EQ(t.text("住所"), "\"\x81\"");
}

// A file of `count` lines in the national layout; the line at `goodLine` (1-based, 0 for
// none) is the only one with a town, the others carry codes and place-holders only.
std::string nationalLayout(int count, int goodLine) {
    std::string out;
    for (int i = 1; i <= count; ++i)
        out +=
            (i == goodLine
                 ? test::postalLine("0600042", "北海道", "札幌市中央区", "大通西")
                 : lit(R"(01101,"060  ","0600000","ﾎｯｶｲﾄﾞｳ","ｼ","ﾁ",,,"以下に掲載がない場合",0)")) +
            std::string("\r\n");
    return out;
}

struct EmptyColumnsCase {
    std::string file;
    input::PostalColumns columns;
    bool givesNothing;
    const char* why;
};

TEST(PostalColumnsCheck, TellsWhenTheFirstLinesGiveNoCodeOrNoAddress) {
    const EmptyColumnsCase cases[] = {
        {nationalLayout(3, 1), {0, {0, 0, 0}}, true, "no PostData.INI: every column 0"},
        {nationalLayout(3, 1), {3, {7, 8, 9}}, false, "the national columns"},
        {nationalLayout(3, 1), {3, {0, 0, 0}}, true, "a code but never an address"},
        {nationalLayout(3, 1), {0, {7, 8, 9}}, true, "an address but never a code"},
        {nationalLayout(120, 100), {3, {7, 8, 9}}, false, "one row of the first 100 is enough"},
        {nationalLayout(120, 101), {3, {7, 8, 9}}, true, "the 101st line is not looked at"},
        {nationalLayout(1, 0), {3, {7, 8, 9}}, true, "a place-holder alone is an empty address"},
        {"", {0, {0, 0, 0}}, false, "an empty file gives no row to ask about"},
    };
    // Each case gets its own folder and file, so no case sees another's data.
    for (const auto& c : cases) {
        TempDir dir;
        test::writeFile(dir / "a.csv", c.file);
        EXPECT_EQ(input::postalColumnsGiveNothing(dir / "a.csv", c.columns), c.givesNothing)
            << c.why;
    }
}

TEST_F(ImportFixture, EmptyCodesAndAddressesAskBeforeGoingOn) {
    const std::string question =
        "郵便番号と住所が空です。PostData.INI の列番号を確認してください。続けますか？";
    addRow("1111111", "古い住所");
    const auto before = rows();
    test::writeFile(dir / "a.csv", nationalLayout(3, 1));
    const auto noColumnFile = input::readPostalColumns(dir.path());

    ScriptedPrompts prompts;
    prompts.answers = {Prompts::Answer::No};
    // Answering No returns nullopt and leaves the table as it was.
    EXPECT_EQ(input::importPostData(*db, dir / "a.csv", noColumnFile, prompts), std::nullopt);
    EXPECT_EQ(prompts.asked, std::vector<std::string>{question});
    EXPECT_EQ(rows(), before);

    prompts.answers = {Prompts::Answer::Yes};
    // Answering Yes imports three rows with an empty code and address, and the question is asked a
    // second time.
    EXPECT_EQ(input::importPostData(*db, dir / "a.csv", noColumnFile, prompts), 3);
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(rows(), (std::vector<std::string>{"|", "|", "|"}));

    // Columns that fit the file: no question.
    writeColumns("3\r\n7\r\n8\r\n9\r\n");
    // With PostData.INI the first line yields a code and an address, so no question is asked and
    // the count stays at two.
    EXPECT_EQ(
        input::importPostData(*db, dir / "a.csv", input::readPostalColumns(dir.path()), prompts),
        3);
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(rows()[0], "0600042|北海道札幌市中央区大通西");
}

TEST_F(ImportFixture, NationalFile) {
    SKIP_WITHOUT_KEN_ALL();
    writeColumns("3\r\n7\r\n8\r\n9\r\n");
    // The number of rows expected from the national file, with every line imported.
    EXPECT_EQ(input::importPostData(*db, test::kenAllCsv(), input::readPostalColumns(dir.path())),
              124825);
    store::Table t(*db, "PostData");
    ASSERT_EQ(t.recordCount(), 124825);
    EXPECT_EQ(t.text("郵便番号７桁"), "0600000");
    // The first line's town is the place-holder, so its address stops at the city. Record 4 keeps
    // the parentheses of its town text.
    EXPECT_EQ(t.text("住所"), lit("北海道札幌市中央区")); // the place-holder line
    t.setRecNo(4);
    EXPECT_EQ(t.text("郵便番号７桁"), "0600042");
    EXPECT_EQ(t.text("住所"), lit("北海道札幌市中央区大通西（１～１９丁目）"));
    t.last();
    // The last row's code is also seven characters.
    EXPECT_EQ(t.text("郵便番号７桁").size(), 7u);
}

} // namespace
