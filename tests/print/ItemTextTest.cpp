/*
 * Tests MenuTextCheck, which turns a print item's expression into the text printed for one
 * statement, together with a count and a division-by-zero flag. The statement is read through
 * StatementFields: MapFields serves it from a map here, and TableFields from a table's current
 * record. Sheet gathers the statement, a Workshop, DateOptions and an optional Prompts into the
 * ItemContext each evaluation needs. expectAll runs each case on a fresh Sheet.
 */
#include "print/ItemText.h"

#include "settings/Workshop.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"
#include "app/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace torvane;
using namespace torvane::print;

namespace {

// A statement as a map of field names (UTF-8) to stored texts (CP932).
class MapFields : public StatementFields {
public:
    // The transparent std::less<> lets find take a std::string_view without building a
    // std::string.
    std::map<std::string, sjis::Bytes, std::less<>> values;

    void set(const std::string& name, const char* utf8) { values[name] = sjis::lit(utf8); }
    // A name missing from the map gives nullopt, and the evaluator then prints the name itself. A
    // field that is present but empty prints nothing.
    std::optional<sjis::Bytes> text(std::string_view field) const override {
        const auto it = values.find(field);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
};

// The field names of a small statement: the ones the cases read, empty.
const char* const StandardFields[] = {
    "氏名",       "住所",     "郵便番号", "作成日",   "コメント",   "車検",       "車名",
    "受付担当",   "調整額",   "請求額",   "消費税",   "数量1",      "単価1",      "部品代1",
    "作業工賃1",  "部品代33", "部品代34", "部品代35", "作業工賃32", "作業工賃33", "作業工賃34",
    "作業工賃35", "単価33",   "単価34",   "単価35",   "作業内容33", "作業内容34", "作業内容35"};

struct Sheet {
    MapFields statement;
    Workshop workshop;
    DateOptions dates;
    // With no Prompts, no question is asked and a '!' item prints, as the last check of the
    // questions test shows.
    Prompts* prompts = nullptr;

    // Every standard name is present and empty, so a case sets only the fields it reads, and the
    // rest evaluate as empty fields rather than unknown names.
    Sheet() {
        for (const char* name : StandardFields)
            statement.set(name, "");
    }
    ItemContext context() const { return {statement, workshop, dates, prompts}; }

    // The text in UTF-8 (for readable failures) and the count.
    std::pair<std::string, int> eval(const char* expression, Mode mode) const {
        const ItemResult r = MenuTextCheck(sjis::lit(expression), mode, context());
        // value_or keeps a failing case readable when the result is not valid CP932.
        return {sjis::toUtf8(r.text).value_or("<not CP932>"), r.count};
    }
};

using Fields = std::vector<std::pair<const char*, const char*>>;

struct Case {
    const char* expression;
    Fields fields;
    Mode mode;
    std::string text;
    int count;
    const char* why;
};

// Each case gets its own Sheet, so fields set by one case never reach another.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        Sheet sheet;
        for (const auto& [name, value] : c.fields)
            sheet.statement.set(name, value);
        const auto [text, count] = sheet.eval(c.expression, c.mode);
        EXPECT_EQ(text, c.text) << c.expression << ": " << c.why;
        EXPECT_EQ(count, c.count) << c.expression << ": " << c.why;
    }
}

constexpr Mode Print = Mode::Print;
constexpr Mode Preview = Mode::Preview;

// 40 bytes with a full-width space after the first 18, and 20 bytes with one after 10.
constexpr const char* LongAddress = "神奈川県横浜市中区　山下町一丁目二番三号";
constexpr const char* ShortAddress = "横浜市中区　山下町１";

} // namespace

// In Print the count is the width minus the text's length, so the printer can align it: 10 − 9 = 1
// for 1,234,567, 3 − 9 = −6, and 10 − 3 = 7 for 999. A width of 0 gives no count. In Preview the
// spaces go into the text and the count is 0.
TEST(ItemText, NumberFormatsAlignAndPad) {
    // %-1 adds two spaces, for the point and one place, making 11 bytes, so $12 puts one space in
    // front.
    expectAll({
        {"請求額$10", {{"請求額", "1234567"}}, Preview, " 1,234,567", 0, "aligned with a space"},
        {"請求額$10", {{"請求額", "1234567"}}, Print, "1,234,567", 1, "aligned by the printer"},
        {"請求額$3", {{"請求額", "1234567"}}, Print, "1,234,567", -6, "wider than its width"},
        {"請求額$3", {{"請求額", "1234567"}}, Preview, "1,234,567", 0, "no spaces when wider"},
        {"請求額$10", {{"請求額", "-1234567"}}, Print, "-1,234,567", 0, "negative amounts"},
        {"請求額$10", {{"請求額", "999"}}, Print, "999", 7, "no separator below 1000"},
        {"請求額$10", {{"請求額", "0"}}, Print, "", 0, "zero is not printed"},
        {"請求額$99",
         {{"請求額", "5"}},
         Preview,
         std::string(40, ' ') + "5",
         0,
         "at most 40 spaces"},
        {"数量1%2", {{"数量1", "1.5"}}, Print, "1.50", 0, "zeros to two places"},
        {"数量1%2", {{"数量1", "3"}}, Print, "3.00", 0, "a point first"},
        {"数量1%2", {{"数量1", "0"}}, Print, "", 0, "zero is not printed"},
        {"数量1%-2", {{"数量1", "3"}}, Print, "3   ", 0, "spaces stand for point and places"},
        {"数量1%-2", {{"数量1", "1.5"}}, Print, "1.5 ", 0, "spaces for the missing place"},
        {"数量1%1", {{"数量1", "1.25"}}, Print, "1.25", 0, "more places than asked stay"},
        {"数量1%1$8", {{"数量1", "12345.5"}}, Print, "12,345.5", 0, "decimal width 2"},
        {"請求額%2$12", {{"請求額", "1234567"}}, Preview, "1,234,567.00", 0, "both separators"},
        {"請求額%-1$12",
         {{"請求額", "1234567"}},
         Preview,
         " 1,234,567  ",
         0,
         "the spaces of %-1 count in the width"},
        {"数量1%50", {{"数量1", "1"}}, Print, "1." + std::string(38, '0'), 0, "at most 38 zeros"},
        {"数量1%-50", {{"数量1", "1"}}, Print, "1" + std::string(40, ' '), 0, "at most 40 spaces"},
        {"請求額$0", {{"請求額", "1234567"}}, Print, "1234567", 0, "width 0 has no effect"},
        {"請求額$10",
         {{"請求額", "10000ああ"}},
         Preview,
         " 10000ああ",
         0,
         "no separator inside a character"},
    });
}

// * and / apply before + and −, left to right, on 32-bit integers. For example 部品代1/7*7 is 1000 /
// 7 = 142, then 142 × 7 = 994.
TEST(ItemText, ArithmeticOverItemNames) {
    const Fields amounts{{"部品代1", "1000"}, {"作業工賃1", "300"},      {"単価1", "2000"},
                         {"数量1", "1.5"},    {"調整額", "-2147483648"}, {"請求額", "-1"}};
    expectAll({
        {"部品代1+作業工賃1*2", amounts, Print, "1600", 0, "* before +"},
        {"部品代1-作業工賃1-100", amounts, Print, "600", 0, "- left to right"},
        {"部品代1/7*7", amounts, Print, "994", 0, "/ truncates, then *"},
        {"0-部品代1/7", amounts, Print, "-142", 0, "truncation toward zero"},
        {"単価1*数量1", amounts, Print, "2000", 0, "1.5 counts as 1"},
        {"-5", amounts, Print, "-5", 0, "a leading operator makes plain text"},
        {"部品代1++2", amounts, Print, "部品代1++2", 0, "a doubled operator too"},
        {"部品代1+", amounts, Print, "部品代1+", 0, "and a trailing one"},
        {"2147483647+1", amounts, Print, "-2147483648", 0, "sums wrap"},
        {"65536*65536", amounts, Print, "0", 0, "products wrap"},
        {"調整額/請求額", amounts, Print, "-2147483648", 0, "the one quotient beyond 32 bits"},
        {"1234567890123456789012345678901234567890+0", amounts, Print, "2147483647", 0,
         "a number of 40 digits saturates"},
        {"0-99999999999999", amounts, Print, "-2147483647", 0, "saturated, then subtracted"},
        {"@5+3", amounts, Print, "5+3", 0, "@ text is never arithmetic"},
        {"部品代1+@5", amounts, Print, "1005", 0, "@ operands are literal numbers"},
    });
}

TEST(ItemText, OperatorLimit) {
    Sheet sheet;
    // 1 followed by 2000 '+1' is exactly 2000 operators, the most that are evaluated, giving 1 +
    // 2000 = 2001.
    std::string sum = "1";
    for (int i = 0; i < 2000; ++i)
        sum += "+1";
    EXPECT_EQ(sheet.eval(sum.c_str(), Print).first, "2001");
    sum += "+1";
    EXPECT_EQ(sheet.eval(sum.c_str(), Print).first, sum) << "beyond 2000 operators: plain text";
}

TEST(ItemText, DivisionByZeroLeavesTheItemOut) {
    Sheet sheet;
    sheet.statement.set("部品代1", "1000");
    sheet.statement.set("氏名", "山田");
    // A division by zero wherever it is evaluated empties the whole item and sets divisionByZero
    // in both modes. This holds behind an honorific, in a padded number, in a later piece and on
    // either side of a conversion test.
    for (const char* expression : {"部品代1/0", "部品代1/0　様", "部品代1/0$10", "氏名;部品代1/0",
                                   "#部品代1/0=0<@a/@b", "#@x=部品代1/0<@a/@b"}) {
        for (Mode mode : {Print, Preview}) {
            const ItemResult r = MenuTextCheck(sjis::lit(expression), mode, sheet.context());
            EXPECT_EQ(r.text, "") << expression;
            EXPECT_EQ(r.count, 0) << expression;
            EXPECT_TRUE(r.divisionByZero) << expression;
        }
    }
    // The division is only evaluated where it is chosen.
    EXPECT_EQ(sheet.eval("#氏名=山田<@a/部品代1/0", Print).first, "a");
}

TEST(ItemText, HonorificsAndSplits) {
    expectAll({
        {"氏名　様", {{"氏名", "山田"}}, Print, "山田　様", 0, "put back after evaluation"},
        {"氏名　様", {}, Print, "　様", 0, "even behind an empty name"},
        {"氏名殿", {{"氏名", "山田"}}, Print, "山田殿", 0, "short honorific"},
        {"^住所,　,前,30", {{"住所", LongAddress}}, Print, "神奈川県横浜市中区", 0, "before"},
        {"^住所,　,後,30", {{"住所", LongAddress}}, Print, "山下町一丁目二番三号", 0, "after"},
        {"^住所,　,前,30", {{"住所", ShortAddress}}, Print, ShortAddress, 0, "short: whole"},
        {"^住所,　,後,30", {{"住所", ShortAddress}}, Print, "", 0, "short: nothing"},
        {"^住所,　,後,30",
         {{"住所", "神奈川県横浜市中区山下町一丁目二番三号"}},
         Print,
         "",
         0,
         "long but no split text"},
        {"^氏名,　,前,4　様", {{"氏名", "山田　太郎"}}, Print, "山田", 0, "no honorific before"},
        {"^氏名,　,後,4　様", {{"氏名", "山田　太郎"}}, Print, "太郎　様", 0, "honorific last"},
        {"^氏名,　,前,20　様",
         {{"氏名", "山田　太郎"}},
         Print,
         "山田　太郎　様",
         0,
         "honorific behind the whole"},
        {"^氏名,　", {{"氏名", "山田"}}, Print, "氏名,　", 0, "one comma: no split settings"},
        {"^氏名,　,後", {{"氏名", "山田　太郎"}}, Print, "太郎", 0, "no limit: 0"},
    });
}

TEST(ItemText, Conversions) {
    const char* const inspection = "#車検=True<@車検整備/@一般整備";
    const char* const negated = "#車検\\True<@車検整備/@一般整備";
    const char* const adjustment = "#調整額=0<@/@調整あり";
    expectAll({
        {inspection, {{"車検", "True"}}, Print, "車検整備", 0, "text form, matching"},
        {inspection, {{"車検", "False"}}, Print, "一般整備", 0, "text form, not matching"},
        {negated, {{"車検", "True"}}, Print, "一般整備", 0, "negated"},
        {negated, {{"車検", "False"}}, Print, "車検整備", 0, "negated"},
        {adjustment, {{"調整額", "0"}}, Print, "", 0, "numeric form, zero"},
        {adjustment, {{"調整額", "-500"}}, Print, "調整あり", 0, "numeric form, not zero"},
        {"#調整額\\0<@あり/@なし", {{"調整額", "0"}}, Print, "なし", 0, "numeric, negated"},
        {"#調整額=0ignored<@なし", {{"調整額", "7"}}, Print, "", 0, "no no-text"},
        {"#氏名=受付担当<@同じ/@違う",
         {{"氏名", "山田"}, {"受付担当", "山田"}},
         Print,
         "同じ",
         0,
         "compare with an item"},
        {"#氏名=<@空/@有", {{"氏名", ""}}, Print, "空", 0, "empty compare matches empty"},
        {"#氏名=<@空/@有", {{"氏名", "山田"}}, Print, "有", 0, "only empty"},
        {"#氏名=山<@有/@無", {{"氏名", "山田"}}, Print, "有", 0, "contains"},
        {"#車検=True<氏名　様/@",
         {{"車検", "True"}, {"氏名", "山田"}},
         Print,
         "山田　様",
         0,
         "the chosen text is a piece"},
        {"#車名=ソアラ<@yes/@no",
         {{"車名", "ソアラ"}},
         Print,
         "yes",
         0,
         "the trail byte of ソ is no marker"},
        {"#氏名=山田", {{"氏名", "山田"}}, Print, "#氏名=山田", 0, "no <: evaluated unchanged"},
        {"#氏名", {{"氏名", "山田"}}, Print, "#氏名", 0, "no marker"},
    });
}

TEST(ItemText, PartsSpacingAndLiterals) {
    // &start,count cuts bytes counted from 1: 山田太郎 is 8 bytes, so &1,4 gives 山田 and &5,100 gives
    // 太郎. _n puts n spaces after each character, after any cut. ; joins pieces, each padded to its
    // own $ width inside the text in both modes, with a count of 0.
    const Fields name{{"氏名", "山田太郎"}};
    expectAll({
        {"氏名&1,4", name, Print, "山田", 0, "from byte 1"},
        {"氏名&5,100", name, Print, "太郎", 0, "fewer when shorter"},
        {"氏名&0,4", name, Print, "山田太郎", 0, "position 0 has no effect"},
        {"氏名&-3,4", name, Print, "山田", 0, "before 1 is 1"},
        {"氏名&2,-1", name, Print, "", 0, "a negative count keeps nothing"},
        {"氏名&100,2", name, Print, "", 0, "past the end"},
        {"氏名&5", name, Print, "氏名&5", 0, "no comma: the & stays"},
        {"氏名_1", name, Print, "山 田 太 郎 ", 0, "spacing"},
        {"氏名_-2", name, Print, "山田太郎", 0, "negative spacing has no effect"},
        {"氏名_1&1,4", name, Print, "山 田 ", 0, "part, then spacing"},
        {"@ダンプ", {}, Print, "ダンプ", 0, "the trail byte of ダ is no \"_\""},
        {"@任意の文字", {}, Print, "任意の文字", 0, "literal text"},
        {"不明な項目", {}, Print, "不明な項目", 0, "no such field: the name"},
        {"", {}, Print, "", 0, "empty"},
        {"請求額$10;消費税$8",
         {{"請求額", "1234567"}, {"消費税", "12345"}},
         Print,
         " 1,234,567  12,345",
         0,
         "pieces with their own pad"},
        {"請求額$10;消費税$8",
         {{"請求額", "1234567"}, {"消費税", "12345"}},
         Preview,
         " 1,234,567  12,345",
         0,
         "padded already"},
        {"氏名;@　様", name, Print, "山田太郎　様", 0, "pieces joined"},
    });
}

TEST(ItemText, VocabularyOfTheWorkshop) {
    Sheet sheet;
    // Company lines are taken by position: the first is 自住所, the second 自社名, the fourth 自電話番号 and
    // the seventh 自社情報追加３.
    sheet.workshop.keepCompanyLines({sjis::lit("横浜市中区"), sjis::lit("トルヴェイン自動車"),
                                     sjis::lit("株式会社トルヴェイン"), sjis::lit("045-000-0000"),
                                     sjis::lit("追加一"), sjis::lit("追加二"),
                                     sjis::lit("追加三")});
    sheet.statement.set("郵便番号", "231-0023");
    sheet.statement.set("住所", "神奈川県横浜市中区");
    const auto text = [&](const char* e) { return sheet.eval(e, Print).first; };
    EXPECT_EQ(text("自住所"), "横浜市中区");
    EXPECT_EQ(text("自社名"), "トルヴェイン自動車");
    EXPECT_EQ(text("自電話番号"), "045-000-0000");
    EXPECT_EQ(text("自社情報追加３"), "追加三");
    // 郵便番号全角 widens the ASCII digits and leaves the hyphen as it is.
    EXPECT_EQ(text("郵便番号全角"), "２３１-００２３");
    EXPECT_EQ(text("@調整額"), "調　整　額");
    // words.regulation replaces the default spaced caption of @調整額.
    sheet.workshop.words.regulation = sjis::lit("端数調整");
    EXPECT_EQ(text("@調整額"), "端数調整");

    struct Prefecture {
        const char* address;
        const char* without;
    } prefectures[] = {{"神奈川県横浜市中区", "横浜市中区"}, {"東京都三鷹市", "三鷹市"},
                       {"北海道札幌市", "札幌市"},           {"京都府京都市", "京都市"},
                       {"大阪府大阪市", "大阪市"},           {"横浜市中区", "横浜市中区"}};
    // 住所都道府県無 drops the prefecture at the start. 京都府京都市 loses all of 京都府, and an address that
    // starts without a prefecture is left whole.
    for (const auto& p : prefectures) {
        sheet.statement.set("住所", p.address);
        EXPECT_EQ(text("住所都道府県無"), p.without) << p.address;
    }
}

// With n expense names, the first name labels the list (@諸費用), and name k + 1 labels amount box k
// (@諸費用k). Boxes take 部品代, then 作業工賃, of slots from 35 down, so 7 names reserve slots 35, 34 and
// 33: 諸費用2 is 作業工賃35, 諸費用3 is 部品代34 and 諸費用6 is 作業工賃33. Reserved slots read empty through their
// own names. 諸費用Fk reads the 単価, and @諸費用Fk the 作業内容, of the k-th reserved slot.
TEST(ItemText, ExpenseSlotsReadOnlyThroughTheExpenseNames) {
    struct Case {
        int names; // records of the expense list
        const char* expression;
        const char* text;
    } cases[] = {
        {0, "作業工賃35", "w35"},
        {0, "諸費用1", ""},
        {0, "諸費用F1", ""},
        {0, "@諸費用", "諸費用"},
        {0, "@諸費用F1", ""},
        // two names: slot 35 reserved, one amount box
        {2, "作業工賃35", ""},
        {2, "単価35", ""},
        {2, "作業工賃34", "w34"},
        {2, "諸費用1", "p35"},
        {2, "諸費用2", ""},
        {2, "諸費用F1", "u35"},
        {2, "諸費用F2", ""},
        {2, "@諸費用", "名1"},
        {2, "@諸費用1", "名2"},
        {2, "@諸費用2", ""},
        {2, "@諸費用F1", "自由35"},
        {2, "@諸費用F2", ""},
        // seven names: slots 35, 34, 33 reserved, six amount boxes
        {7, "作業工賃33", ""},
        {7, "作業工賃32", "w32"},
        {7, "諸費用2", "w35"},
        {7, "諸費用3", "p34"},
        {7, "諸費用6", "w33"},
        {7, "諸費用F3", "u33"},
        {7, "@諸費用6", "名7"},
        {7, "@諸費用F3", "自由33"},
        {7, "作業内容01", "作業内容01"},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        for (const auto& [field, value] : Fields{{"部品代35", "p35"},
                                                 {"作業工賃35", "w35"},
                                                 {"部品代34", "p34"},
                                                 {"作業工賃34", "w34"},
                                                 {"部品代33", "p33"},
                                                 {"作業工賃33", "w33"},
                                                 {"作業工賃32", "w32"},
                                                 {"単価35", "u35"},
                                                 {"単価33", "u33"},
                                                 {"作業内容35", "自由35"},
                                                 {"作業内容33", "自由33"}})
            sheet.statement.set(field, value);
        std::vector<sjis::Bytes> names;
        // A list of 0 names reserves no slot, so 作業工賃35 still reads its own amount.
        for (int i = 1; i <= c.names; ++i)
            names.push_back(sjis::lit("名" + std::to_string(i)));
        sheet.workshop.setExpenseList(names);
        EXPECT_EQ(sheet.eval(c.expression, Print).first, c.text)
            << c.names << " names, " << c.expression;
    }
}

TEST(ItemText, DatesForFormsThatCarryEraAndUnits) {
    // With the first option false, a date is shaped for forms that print the era and units. The
    // era becomes two full-width spaces, and each digit run loses its leading zero to a space and
    // turns half-width. Each unit becomes two spaces per character plus the second option's count,
    // capped as the last case shows. For example ０３月 gives ' 3' and two spaces. With the option
    // true, the stored text is printed. Preview flags a shaped text with a count of 1, while Print
    // counts 0.
    struct Case {
        const char* stored;
        DateOptions dates;
        std::string printed;
        int flag;
    } cases[] = {
        {"平成１２年０３月０４日", {false, 0}, "　　12   3   4  ", 1},
        {"平成１２年０３月０４日", {false, 3}, "　　12      3      4     ", 1},
        {"平成１２年０３月０４日", {true, 0}, "平成１２年０３月０４日", 0},
        {"令和０８年１２月１１日", {false, 0}, "　　 8  12  11  ", 1},
        {"昭和６４年０１月０７日", {false, 0}, "　　64   1   7  ", 1},
        {"６ヶ月", {false, 0}, "6    ", 1},
        {"3月に来店", {false, 0}, "3月に来店", 1}, // no full-width digits: as stored
        {"平成１２年", {false, 99}, "　　12" + std::string(12, ' '), 1}, // width at most 10
        {"山田", {false, 0}, "山田", 0},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        sheet.dates = c.dates;
        sheet.statement.set("作成日", c.stored);
        EXPECT_EQ(sheet.eval("作成日", Print), std::make_pair(c.printed, 0)) << c.stored;
        EXPECT_EQ(sheet.eval("作成日", Preview), std::make_pair(c.printed, c.flag)) << c.stored;
    }
    // "@" texts and company lines are shaped too; several pieces never flag a date.
    Sheet sheet;
    sheet.statement.set("作成日", "平成１２年０３月０４日");
    EXPECT_EQ(sheet.eval("@令和０２年", Preview), std::make_pair(std::string("　　 2  "), 1));
    EXPECT_EQ(sheet.eval("作成日;@x", Preview).second, 0);
}

TEST(ItemText, QuestionsAreAskedWhenPrintingOnly) {
    ScriptedPrompts answers;
    Sheet sheet;
    sheet.prompts = &answers;
    sheet.statement.set("氏名", "山田");
    sheet.statement.set("請求額", "0");

    // In Print, a '!' item asks with the field name and its evaluated text, honorific included,
    // and prints only on Yes.
    answers.answers = {Prompts::Answer::No};
    EXPECT_EQ(sheet.eval("!氏名　様", Print).first, "");
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], "項目名：氏名の山田　様は印刷しますか？");

    answers.answers = {Prompts::Answer::Yes};
    EXPECT_EQ(sheet.eval("!氏名　様", Print).first, "山田　様");
    answers.answers = {Prompts::Answer::Cancel};
    EXPECT_EQ(sheet.eval("!氏名", Print).first, "") << "any answer but Yes";

    answers.asked.clear();
    EXPECT_EQ(sheet.eval("!氏名", Preview).first, "山田");
    EXPECT_EQ(sheet.eval("!請求額$4", Print).first, "");
    EXPECT_TRUE(answers.asked.empty()) << "the preview and an empty item ask nothing";

    sheet.prompts = nullptr;
    EXPECT_EQ(sheet.eval("!氏名", Print).first, "山田") << "no one to ask: printed";
}

TEST(ItemText, ReadsTheCurrentStatementOfATable) {
    TempDir dir;
    // A real table: texts, integers and numbers set on one posted record are read through
    // TableFields by the same expressions as the map.
    const auto db = store::Database::open(dir / "zedaviz.sqlite3");
    store::Table request(*db, "Request");
    request.append();
    request.setInteger("項番", 20000304);
    request.setText("氏名", sjis::lit("山田"));
    request.setText("作成日", sjis::lit("平成１２年０３月０４日"));
    request.setInteger("請求額", 1234567);
    request.setNumber("数量1", 1.5);
    request.setText("車検", "True");
    request.post();

    Workshop workshop;
    const TableFields fields(request);
    const ItemContext context{fields, workshop, {}, nullptr};
    const auto text = [&](const char* e) {
        return *sjis::toUtf8(MenuTextCheck(sjis::lit(e), Mode::Preview, context).text);
    };
    EXPECT_EQ(text("氏名　様"), "山田　様");
    EXPECT_EQ(text("作成日"), "　　12   3   4  ");
    EXPECT_EQ(text("請求額$10"), " 1,234,567");
    EXPECT_EQ(text("数量1%2"), "1.50");
    EXPECT_EQ(text("#車検=True<@車検整備/@一般整備"), "車検整備");
    EXPECT_EQ(text("住所"), "") << "an empty field";
    EXPECT_EQ(text("無い項目"), "無い項目");
}

TEST(ItemText, HostileTextsNeitherCrashNorRunAway) {
    // Malformed markers, lone lead bytes, huge widths and counts, and very long chains are
    // evaluated in both modes. The checks are that evaluation returns and that its padding stays
    // bounded.
    Sheet sheet;
    ScriptedPrompts answers;
    sheet.prompts = &answers;
    sheet.statement.set("氏名", "山田");
    sheet.statement.set("数量1", "-3.5");
    const auto cp = [](const char* utf8) { return sjis::lit(utf8); };

    std::vector<std::string> texts = {
        "#",
        "#=",
        "#=<",
        "#\\0<",
        "#=0<",
        "#<=/",
        "^",
        "^,",
        "^,,",
        "^,,,",
        "&",
        "&,",
        "&,,",
        "$",
        "%",
        "_",
        ";",
        ";;;",
        "!",
        "!^#",
        "^!#",
        "@",
        "+",
        "*/",
        "\x82",
        "\xFF",
        "\x7F",
        cp("氏名") + "\x82",
        cp("氏名　"),
        cp("　様"),
        cp("様"),
        cp("氏名$99999999999999"),
        cp("数量1%-99999999999"),
        cp("数量1%99999999999"),
        cp("数量1%-2147483648"),
        cp("氏名_2147483647"),
        cp("氏名&2147483647,2147483647"),
        cp("氏名&-2147483648,-2147483648"),
        cp("数量1&-1,-1"),
        cp("数量1$-2147483648"),
        cp("数量1$2147483647"),
        "1234567890123456789012345678901234567890",
        "#1234567890123456789012345678901234567890=0<@a",
        std::string(5000, '\x81'),
        std::string(10001, '+'),
        "!" + std::string(3000, '#'),
    };
    std::string chain = cp("数量1");
    for (int i = 0; i < 10000; ++i)
        chain += cp("*数量1");
    texts.push_back(chain);

    // Random texts over the markers, a few characters and lone lead bytes.
    std::vector<std::string> atoms = {"#", "=", "\\", "<", "/",    ",",    "&",    "_",   "$",
                                      "%", "!", "^",  "@", ";",    "+",    "-",    "*",   "0",
                                      "1", "9", ".",  " ", "\x82", "\xA0", "\x7F", "\xFF"};
    for (const char* word : {"氏名", "数量1", "様", "　", "平成", "年", "月", "ソ", "ダ"})
        atoms.push_back(cp(word));
    // A fixed seed makes the 3000 random texts of up to 23 atoms the same on every run.
    std::mt19937 random(1);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const auto length = random() % 24;
        for (unsigned i = 0; i < length; ++i)
            text += atoms[random() % atoms.size()];
        texts.push_back(text);
    }

    for (const std::string& text : texts) {
        for (Mode mode : {Print, Preview}) {
            // One Yes is set before each evaluation, so a '!' item prints and the rest of its text
            // is still evaluated.
            answers.answers = {Prompts::Answer::Yes};
            const ItemResult r = MenuTextCheck(text, mode, sheet.context());
            // Every padding is bounded: no text grows without limit.
            EXPECT_LT(r.text.size(), 200 * (text.size() + 1)) << text.substr(0, 60);
        }
    }
    // 10,000 '*' operators exceed the 2000 that are evaluated, so the chain comes back unchanged.
    EXPECT_EQ(MenuTextCheck(chain, Print, sheet.context()).text, chain)
        << "10,000 operators: plain text";
}
