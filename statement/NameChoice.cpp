/*
 * Keeps the name dialog's scratch tables. ReqSort gets the item master's class names, and ReqData
 * gets one record whose 項目1 holds the class chosen last. rebuild gives ReqData the single record
 * that lastClass and rememberClass read and edit. The free functions filter the master by class or
 * walk it for a typed code.
 */
#include "statement/NameChoice.h"

#include "common/Numbers.h"
#include "store/Database.h"
#include "store/Filter.h"
#include "store/Table.h"

#include <unordered_set>

namespace torvane::statement {

NameChoice::NameChoice(store::Database& db)
    : db_(db)
    , sort_(std::make_unique<store::Table>(db, "ReqSort"))
    , data_(std::make_unique<store::Table>(db, "ReqData")) {}

NameChoice::~NameChoice() = default;

std::vector<sjis::Bytes> NameChoice::rebuild() {
    // A cursor of its own in the primary order (ID), whatever order or filter the
    // dialog's master has.
    const store::Table items(db_, "ReqItem");
    std::vector<std::vector<sjis::Bytes>> classes;
    std::unordered_set<sjis::Bytes> seen;
    // Names keep the order in which they first appear, and later duplicates are skipped.
    for (sjis::Bytes& name : items.columnTexts("分類名"))
        if (seen.insert(name).second)
            classes.push_back({std::move(name)});
    sort_->replaceAll({"項目1"}, classes);
    data_->replaceAll({"項目1", "項目2"}, {{{}, {}}});
    return sort_->columnTexts("項目1");
}

sjis::Bytes NameChoice::lastClass() {
    data_->first();
    return data_->text("項目1");
}

void NameChoice::rememberClass(const sjis::Bytes& className) {
    data_->first();
    data_->edit();
    data_->setText("項目1", className);
    data_->post();
}

void showClass(store::Table& master, const sjis::Bytes& className) {
    // Class X gives the filter (分類名 = 'X'), quoted by quoteLiteral.
    master.applyFilter(sjis::lit("(分類名 = ") + store::quoteLiteral(className) + ")", true);
}

bool findByCode(store::Table& master, std::string_view typed) {
    master.applyFilter({}, true);
    const auto code = numbers::parseWhole(typed);
    // first() always runs. With no code the loop body never runs, so the master stays on its first
    // item.
    for (master.first(); !master.eof() && code; master.next())
        if (master.integer("コード") == *code)
            return true;
    return false;
}

} // namespace torvane::statement
