#pragma once

// The name dialog's side of the database: the class names it offers (scratch table
// ReqSort), the class chosen last (scratch table ReqData), the items of a class and the
// item with a code typed (item master ReqItem).

#include "common/Sjis.h"

#include <memory>
#include <string_view>
#include <vector>

namespace torvane::store {
class Database;
class Table;
} // namespace torvane::store

namespace torvane::statement {

class NameChoice {
public:
    explicit NameChoice(store::Database& db);
    ~NameChoice();
    NameChoice(const NameChoice&) = delete;
    NameChoice& operator=(const NameChoice&) = delete;

    // Fills ReqSort with the distinct class names of the master, in the master's own order
    // (an item without a class gives the empty name), and ReqData with one empty record:
    // no class chosen yet. Returns the class names as ReqSort lists them.
    std::vector<sjis::Bytes> rebuild();
    // The class chosen last; empty when none has been.
    sjis::Bytes lastClass();
    void rememberClass(const sjis::Bytes& className);

private:
    store::Database& db_;
    std::unique_ptr<store::Table> sort_;
    std::unique_ptr<store::Table> data_;
};

// Lists the items of one class in the master (its filter switched on).
void showClass(store::Table& master, const sjis::Bytes& className);

// Lists every item (the filter stays on with an empty expression) and puts the master on
// the first whose code is the whole number typed. False when the text is no whole number
// (the master stays on its first item) or no item has that code (the master has walked
// past its last).
bool findByCode(store::Table& master, std::string_view typed);

} // namespace torvane::statement
