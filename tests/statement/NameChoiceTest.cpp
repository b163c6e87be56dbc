#include "statement/NameChoice.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace torvane;
using namespace torvane::statement;

namespace {

class NameChoiceTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<store::Database> db = store::Database::open(dir / "z.sqlite3");
    store::Table master{*db, "ReqItem"};

    // An item of the master; a class or code of nullptr/nullopt is left without a value.
    void item(const char* name, const char* className, std::optional<int> code, int uses = 0) {
        master.append();
        master.setText("項目名", sjis::lit(name));
        if (className)
            master.setText("分類名", sjis::lit(className));
        if (code)
            master.setInteger("コード", *code);
        master.setInteger("引用回数", uses);
        master.post();
    }
    static std::vector<std::string> utf8(const std::vector<sjis::Bytes>& texts) {
        std::vector<std::string> out;
        for (const auto& t : texts)
            out.push_back(*sjis::toUtf8(t));
        return out;
    }
    std::vector<std::string> scratch(const char* table, const char* field) {
        return utf8(store::Table(*db, table).columnTexts(field));
    }
};

} // namespace

TEST_F(NameChoiceTest, ClassesAreListedOnceEachInTheMastersOwnOrder) {
    item("オイル交換", "エンジン", 1, 0);
    item("パッド交換", "ブレーキ", 2, 9);
    item("プラグ交換", "エンジン", 3, 5);
    item("洗車", nullptr, 4, 7); // no class: the empty name, like a class written empty
    item("ワックス", "", 5, 0);
    item("バッテリー", "電装", 6, 1);
    // The dialog's master may be in another order and filtered: the list is the whole
    // master's, in the order the items were entered.
    master.setIndexName("回数");
    master.applyFilter(sjis::lit("(分類名 = '電装')"), true);
    NameChoice choice(*db);
    const std::vector<std::string> expected{"エンジン", "ブレーキ", "", "電装"};
    EXPECT_EQ(utf8(choice.rebuild()), expected);
    EXPECT_EQ(scratch("ReqSort", "項目1"), expected);
    EXPECT_EQ(master.recordCount(), 1);

    // Built again (the dialog made anew), the old lists go: no class is refused as a
    // duplicate, none is left over, and the class chosen last is forgotten.
    choice.rememberClass(sjis::lit("ブレーキ"));
    EXPECT_EQ(utf8({choice.lastClass()}), std::vector<std::string>{"ブレーキ"});
    master.applyFilter({}, false);
    master.setIndexName("");
    master.setRecNo(6); // バッテリー, the only 電装 item
    master.remove();
    NameChoice again(*db);
    EXPECT_EQ(utf8(again.rebuild()), (std::vector<std::string>{"エンジン", "ブレーキ", ""}));
    EXPECT_EQ(again.lastClass(), "");
    EXPECT_EQ(scratch("ReqData", "項目1"), std::vector<std::string>{""});
}

TEST_F(NameChoiceTest, TheClassChosenLastIsKeptInTheDatabase) {
    item("オイル交換", "エンジン", 1);
    NameChoice choice(*db);
    choice.rebuild();
    EXPECT_EQ(choice.lastClass(), "");
    choice.rememberClass(sjis::lit("エンジン"));
    choice.rememberClass(sjis::lit("足回り"));
    // Another cursor over the same file (the dialog shown again) reads the last one.
    NameChoice reader(*db);
    EXPECT_EQ(utf8({reader.lastClass()}), std::vector<std::string>{"足回り"});
    EXPECT_EQ(scratch("ReqData", "項目1"), std::vector<std::string>{"足回り"});
}

TEST_F(NameChoiceTest, AClassListsItsItemsOnly) {
    item("オイル交換", "エンジン", 1);
    item("パッド交換", "ブレーキ", 2);
    item("Oリング", "O'リング", 3); // a quote in the class name is part of it
    item("プラグ交換", "エンジン", 4);
    struct Case {
        const char* className;
        std::vector<std::string> names;
    } cases[] = {
        {"エンジン", {"オイル交換", "プラグ交換"}},
        {"O'リング", {"Oリング"}},
        {"電装", {}},
    };
    for (const auto& c : cases) {
        showClass(master, sjis::lit(c.className));
        EXPECT_TRUE(master.filtered()) << c.className;
        EXPECT_EQ(utf8(master.columnTexts("項目名")), c.names) << c.className;
    }
}

TEST_F(NameChoiceTest, ACodeFindsTheFirstItemWithItAmongAllItems) {
    item("オイル交換", "エンジン", 10);
    item("パッド交換", "ブレーキ", 20);
    item("プラグ交換", "エンジン", 10);
    item("バッテリー", "電装", -3);
    struct Case {
        const char* typed;
        const char* found; // nullptr: nothing found
        bool atFirst; // where the master is when nothing is found: first item, else past the last
        const char* why;
    } cases[] = {
        {"20", "パッド交換", false, "outside the class shown"},
        {"10", "オイル交換", false, "two items share a code: the first in the master's order"},
        {"-3", "バッテリー", false, "a negative code"},
        {"30", nullptr, false, "no item has it: every item was looked at"},
        {"", nullptr, true, "an empty box is no code"},
        {"1O", nullptr, true, "a letter O for a zero"},
        {"２０", nullptr, true, "full-width digits are not taken"},
        {"99999999999", nullptr, true, "beyond a code's range"},
    };
    for (const auto& c : cases) {
        showClass(master, sjis::lit("エンジン"));
        const bool found = findByCode(master, sjis::lit(c.typed));
        EXPECT_EQ(found, c.found != nullptr) << c.why;
        EXPECT_TRUE(master.filtered()) << c.why;
        EXPECT_EQ(master.recordCount(), 4) << c.why;
        if (c.found)
            EXPECT_EQ(*sjis::toUtf8(master.text("項目名")), c.found) << c.why;
        else if (c.atFirst)
            EXPECT_EQ(master.recNo(), 1) << c.why;
        else
            EXPECT_TRUE(master.eof()) << c.why;
    }
}
