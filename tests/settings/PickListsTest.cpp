/*
 * Tests the pick-list helpers. They turn a text area's contents into a list of entries and back,
 * give the heading and file of each kind of list, and decide through classesMove whether a change
 * to the class list puts a kept entry at another position.
 */
#include "settings/PickLists.h"

#include "common/Sjis.h"

#include <gtest/gtest.h>

using namespace torvane;
using settings::PickList;

namespace {

// Builds expected entries in their encoded form from UTF-8 literals.
std::vector<sjis::Bytes> list(std::initializer_list<const char*> entries) {
    std::vector<sjis::Bytes> out;
    for (const char* e : entries)
        out.push_back(sjis::lit(e));
    return out;
}

TEST(PickLists, TheTextAreaHoldsOneEntryALine) {
    struct Case {
        const char* text;
        std::vector<sjis::Bytes> entries;
    } cases[] = {
        {"", {}},
        {"車検", list({"車検"})},
        {"車検\n12ヶ月点検\n", list({"車検", "12ヶ月点検"})},
        // An empty line is an entry too; only the very last line break adds none.
        {"車検\n\n板金\n\n", list({"車検", "", "板金", ""})},
        {"\n", list({""})},
        {"車検\r\n板金", list({"車検", "板金"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::entriesOfText(sjis::lit(c.text)), c.entries) << c.text;
    // textOfEntries followed by entriesOfText gives back the same list. That holds even for
    // list({"", ""}): the case "\n" above shows that a join without a final line break would read
    // it back as a single empty entry.
    for (const auto& entries : {list({}), list({"a", "", "b"}), list({"", ""}), list({"x"})})
        EXPECT_EQ(settings::entriesOfText(settings::textOfEntries(entries)), entries);
}

TEST(PickLists, EachListHasItsHeadingAndFile) {
    // Each heading holds the list's name between full-width quote marks.
    EXPECT_STREQ(settings::pickListInfo(PickList::Titles).heading, "”タイトル”の修正");
    EXPECT_STREQ(settings::pickListInfo(PickList::Staff).file, "ReCharge.INI");
    EXPECT_STREQ(settings::pickListInfo(PickList::Classes).heading, "”種別”の修正");
    EXPECT_STREQ(settings::pickListInfo(PickList::Classes).file, "ReClass.INI");
    EXPECT_STREQ(settings::pickListInfo(PickList::ExpenseNames).heading, "”諸費用項目”の修正");
    EXPECT_STREQ(settings::pickListInfo(PickList::ExpenseNames).file, "ReExp.INI");
}

TEST(PickLists, ClassesMoveWhenOneKeptChangesPosition) {
    struct Case {
        std::vector<sjis::Bytes> before, after;
        bool moves;
    } cases[] = {
        {list({"軽", "小型"}), list({"軽", "小型"}), false},
        {list({"軽", "小型"}), list({"軽", "小型", "普通"}), false},        // added at the end
        {list({"軽", "小型", "普通"}), list({"軽", "小型"}), false},        // removed at the end
        {list({"軽", "小型"}), list({"軽自動車", "小型車"}), false},        // renamed in place
        {list({"軽", "小型"}), list({"軽", "小型車", "普通"}), false},      // renamed and added
        {list({"軽", "普通"}), list({"軽", "小型", "普通"}), true},         // inserted
        {list({"軽", "小型", "普通"}), list({"軽", "普通"}), true},         // removed
        {list({"軽", "小型"}), list({"小型", "軽"}), true},                 // swapped
        {list({"軽", "小型", "普通"}), list({"軽", "普通", "大型"}), true}, // same count
        {list({}), list({"軽"}), false},
        {list({"軽"}), list({}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::classesMove(c.before, c.after), c.moves)
            << settings::textOfEntries(c.before) << " -> " << settings::textOfEntries(c.after);
}

} // namespace
