#pragma once

// Taking owner and vehicle data from the inspection ledger (INDATA) into a statement: the
// boxes that call the ledger up and the ledger fields they pair with, the filter and the
// positioning of the call-up dialog, and the copy its OK makes.

#include "common/EraDate.h"
#include "common/Sjis.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::store {
class Database;
class Table;
} // namespace torvane::store

namespace torvane::statement {

// A statement box whose double click calls up the ledger, and the ledger field it starts
// the dialog on (all UTF-8).
struct LedgerKey {
    const char* statementField;
    const char* ledgerField;
    const char* label; // over the dialog's first list
};
const std::vector<LedgerKey>& ledgerKeys();
// Nothing for a box that does not call up the ledger.
std::optional<LedgerKey> ledgerKeyOf(std::string_view statementField);

// The statement field a ledger field pairs with: its name less a leading 使用者 or 所有者.
std::string pairedStatementField(std::string_view ledgerField);

// The ledger's records whose key begins with the text: (key = 'text*'), a quote inside
// the text doubled.
sjis::Bytes ledgerFilterText(std::string_view keyField, std::string_view text);

// Moves the ledger to the first record whose first and second keys begin with the given
// texts; false and no move when none does.
bool positionLedger(store::Table& ledger, const std::string& firstKey, std::string_view firstValue,
                    const std::string& secondKey, std::string_view secondValue);

// What OK copies besides the twelve fields.
struct CopyOptions {
    bool optionalFields = false; // 車検期限 and 点検日 are in use
};

// OK's copy from the ledger's current record: the twelve fields 電話番号 … 類別区分番号, the
// postal code of the copied address found in the national postal file `kenAll` (empty
// when none is found or the file is absent), and with the optional fields 車検期限 and
// the 点検日 that leaving it would fill. Returns the message to show when that date does
// not exist.
std::optional<std::string> copyFromLedger(store::Table& statement, const store::Table& ledger,
                                          const std::filesystem::path& kenAll,
                                          const CopyOptions& options, const era::Date& today);

// The link marker OK leaves in force until the statement is saved or cancelled.
inline sjis::Bytes ledgerLinkMarker() {
    return sjis::lit("車検");
}

// The ledger counts as present when its program lies in the data directory or its table
// holds a record (the workshop may fill it from a CSV file instead).
bool inspectionLedgerPresent(const std::filesystem::path& dataDirectory, store::Database& db);

} // namespace torvane::statement
