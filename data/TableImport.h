#pragma once

// Filling the inspection ledger (INDATA) and the fee tables (Expense, WeightTax) from CSV
// files, for workshops without the ledger program: line 1 names the fields, each further
// line is a record. The file is Shift-JIS, or UTF-8 when it starts with a byte-order mark
// and is valid UTF-8. Values are joined by "," without quoting, as in the statements'
// backups. All or nothing: every value is checked before the table changes.

#include <array>
#include <string_view>

namespace torvane {

namespace store {
class Database;
}

namespace data {

struct TableImport {
    std::array<const char*, 2> tables; // a field goes to the first that has it
    bool firstRecordOnly;              // fee tables: their first record is the one read
};

// 車検管理表の読込: the ledger's vehicles.
inline constexpr TableImport LedgerImport{{"INDATA", nullptr}, false};
// 法定費用表の読込: one file for both fee tables, each column to the table of its field.
inline constexpr TableImport FeeImport{{"Expense", "WeightTax"}, true};

// Replaces the tables' records with the file's (fee tables: with its first record), in one
// transaction; a table none of whose fields the file names stays as it was. Returns the
// number of records read. A header naming no field of the tables, a line
// with more values than names, a value its field cannot take or a file without records
// throws StoreError naming the line and the field, and the table stays as it was. Fewer
// values than names leave the rest empty; a last line without a line break counts.
int importTable(store::Database& db, const TableImport& what, std::string_view bytes);

} // namespace data
} // namespace torvane
