/*
 * Links a statement to the inspection ledger. A fixed table pairs the statement boxes that call up
 * the ledger with ledger fields and dialog labels. The filter text and positionLedger find records
 * by key prefixes. copyFromLedger reads the twelve copied fields, the postal code and the optional
 * expiry before it writes any of them into the statement. inspectionLedgerPresent decides whether
 * the call-up applies at all.
 */
#include "statement/LedgerCallUp.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "input/PostalScan.h"
#include "statement/DateFields.h"
#include "store/Database.h"
#include "store/Filter.h"
#include "store/Table.h"

#include <sqlite3.h>

namespace torvane::statement {

const std::vector<LedgerKey>& ledgerKeys() {
    // Built once, on the first call. This order is also the order in which copyFromLedger copies
    // the fields.
    static const std::vector<LedgerKey> keys{
        {"電話番号", "電話番号", "電話番号"},
        {"住所", "使用者住所", "住所"},
        {"ふりがな", "使用者ふりがな", "ふりがな"},
        {"氏名", "使用者", "氏名"},
        {"自動車登録番号", "自動車登録番号", "自動車登録番号"},
        {"車名", "車名", "車名"},
        {"初度登録", "初度登録年月", "初度登録"},
        {"車台番号", "車台番号", "車台番号"},
    };
    return keys;
}

std::optional<LedgerKey> ledgerKeyOf(std::string_view statementField) {
    for (const LedgerKey& k : ledgerKeys())
        if (statementField == k.statementField)
            return k;
    return std::nullopt;
}

std::string pairedStatementField(std::string_view ledgerField) {
    // 使用者住所 gives 住所, but 使用者 alone stays 使用者 because nothing would be left after the prefix.
    for (std::string_view owner : {"使用者", "所有者"})
        if (ledgerField.starts_with(owner) && ledgerField.size() > owner.size())
            return std::string(ledgerField.substr(owner.size()));
    return std::string(ledgerField);
}

sjis::Bytes ledgerFilterText(std::string_view keyField, std::string_view text) {
    // Key 氏名 and text 山 give (氏名 = '山*'). Only the key goes through fromUtf8 here.
    return "(" + sjis::fromUtf8(keyField) + " = " + store::quoteLiteral(std::string(text) + "*") +
           ")";
}

bool positionLedger(store::Table& ledger, const std::string& firstKey, std::string_view firstValue,
                    const std::string& secondKey, std::string_view secondValue) {
    // Both fields are looked up before the mode check, so a missing field throws before the walk
    // starts.
    const std::vector<int> fields{ledger.requireField(firstKey), ledger.requireField(secondKey)};
    ledger.checkBrowseMode();
    const int found =
        ledger.walkTexts(0, 1, fields, [&](int, const std::vector<sjis::Bytes>& texts) {
            // These are prefix tests, so an empty value matches every record.
            return std::string_view(texts[0]).starts_with(firstValue) &&
                   std::string_view(texts[1]).starts_with(secondValue);
        });
    if (found < 0)
        return false;
    // The walk's index counts from 0, and the record number set is one more.
    ledger.setRecNo(found + 1);
    return true;
}

std::optional<std::string> copyFromLedger(store::Table& statement, const store::Table& ledger,
                                          const std::filesystem::path& kenAll,
                                          const CopyOptions& options, const era::Date& today) {
    // The fields the ledger is called up by, then four of the vehicle's: ledger field and
    // statement field.
    static const std::vector<std::pair<const char*, const char*>> copied = [] {
        std::vector<std::pair<const char*, const char*>> pairs;
        for (const LedgerKey& k : ledgerKeys())
            pairs.emplace_back(k.ledgerField, k.statementField);
        // The eight key pairs plus these four make the twelve fields copied.
        pairs.insert(pairs.end(), {{"型式", "型式"},
                                   {"原動機の型式", "原動機の型式"},
                                   {"自動車型式指定番号", "型式指定番号"},
                                   {"類別区分番号", "類別区分番号"}});
        return pairs;
    }();
    // Everything is read before the first field is written, the slow scan of the postal
    // file included: a failure leaves the statement as it was.
    std::vector<sjis::Bytes> values;
    for (const auto& [from, to] : copied)
        values.push_back(ledger.text(from));
    const sjis::Bytes postalCode = input::postalCodeOf(kenAll, ledger.text("使用者住所"));
    const sjis::Bytes expiry =
        options.optionalFields ? ledger.text("有効期間の満了する日") : sjis::Bytes();

    statement.ensureEditing();
    for (size_t i = 0; i < values.size(); ++i) {
        statement.setText(copied[i].second, values[i]);
        // The postal code is written right after the address it belongs to.
        if (std::string_view(copied[i].second) == "住所")
            statement.setText("郵便番号", postalCode);
    }
    if (!options.optionalFields)
        return std::nullopt;
    // 車検期限 is written before fillCheckDate works on the statement, and that function's message is
    // what is returned.
    statement.setText("車検期限", expiry);
    return fillCheckDate(statement, today);
}

bool inspectionLedgerPresent(const std::filesystem::path& dir, store::Database& db) {
    // A program file in the directory settles the question without querying the database.
    if (settings::exists(dir / files::InspectionLedgerProgram))
        return true;
    store::Statement st = db.prepare("SELECT EXISTS (SELECT 1 FROM \"INDATA\")");
    // No row from the step, or a zero result, counts as absent.
    return st.step() && sqlite3_column_int(st.get(), 0) != 0;
}

} // namespace torvane::statement
