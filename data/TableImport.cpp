/*
 * Loads a header-plus-records CSV into one or two store tables: the bytes become Shift-JIS, each
 * header name goes to the first listed table that has that field, and every record is checked with
 * parseForField before anything is written. Only then, within one transaction, each table owning
 * at least one column gets replaceAll with its own columns' values.
 */
#include "data/TableImport.h"

#include "common/Sjis.h"
#include "data/Restore.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace torvane::data {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Example: named(3, "", "x") gives "3 行目: x"; with field F it gives "3 行目 の項目 'F': x".
std::string named(int line, const std::string& field, const std::string& text) {
    return std::to_string(line) + " 行目" + (field.empty() ? "" : " の項目 '" + field + "'") +
           ": " + text;
}

} // namespace

int importTable(store::Database& db, const TableImport& what, std::string_view bytes) {
    // The text as Shift-JIS; a last line without its break kept.
    std::string text;
    // Only a BOM followed by valid UTF-8 is converted; otherwise the bytes, a BOM included, are
    // taken as Shift-JIS.
    if (bytes.substr(0, Bom.size()) == Bom && sjis::isUtf8(bytes.substr(Bom.size())))
        text = sjis::fromUtf8(bytes.substr(Bom.size()));
    else
        text = std::string(bytes);
    // The added break lets CsvLines see an unterminated last line; an empty text stays empty and
    // fails the header check.
    if (!text.empty() && text.back() != '\n')
        text += "\r\n";

    std::vector<std::unique_ptr<store::Table>> tables;
    std::string tableNames;
    for (const char* name : what.tables)
        if (name) {
            tables.push_back(std::make_unique<store::Table>(db, name));
            tableNames += (tableNames.empty() ? "" : "・") + std::string(name);
        }
    CsvLines lines(text);
    std::vector<sjis::Bytes> values;
    if (!lines.next(values))
        throw store::StoreError("ファイルに項目名の行がありません。");
    // Each column: its field's name, table and place.
    struct Column {
        std::string name;
        size_t table;
        int field;
    };
    std::vector<Column> columns;
    for (const sjis::Bytes& v : values) {
        const auto name = sjis::toUtf8(v);
        const auto owner = std::find_if(tables.begin(), tables.end(),
                                        [&](const auto& t) { return name && t->hasField(*name); });
        if (owner == tables.end())
            throw store::StoreError(
                named(1, name ? *name : "?", "この項目は " + tableNames + " にありません。"));
        columns.push_back(
            {*name, static_cast<size_t>(owner - tables.begin()), (*owner)->fieldIndex(*name)});
    }
    std::vector<std::vector<sjis::Bytes>> records;
    while (lines.next(values)) {
        if (values.size() == 1 && values[0].empty())
            continue; // an empty line
        if (values.size() > columns.size())
            throw store::StoreError(
                named(lines.lineNumber(), "",
                      "項目名より多い値があります (" + std::to_string(values.size()) + " 個)。"));
        // A short line gets empty values for its missing columns.
        values.resize(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            try {
                tables[columns[i].table]->parseForField(columns[i].field, values[i]);
            } catch (const store::StoreError& e) {
                throw store::StoreError(named(lines.lineNumber(), columns[i].name, e.what()));
            }
        }
        records.push_back(values);
        // For fee tables reading stops at the first non-empty record.
        if (what.firstRecordOnly)
            break;
    }
    if (records.empty())
        throw store::StoreError("ファイルにデータの行がありません。");

    // Writing starts only after every value has passed its check.
    store::Database::Transaction tx(db);
    for (size_t t = 0; t < tables.size(); ++t) {
        std::vector<std::string_view> fields;
        std::vector<size_t> at;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].table == t) {
                fields.push_back(columns[i].name);
                at.push_back(i);
            }
        // A table the header names no field of is left untouched.
        if (fields.empty())
            continue;
        std::vector<std::vector<sjis::Bytes>> own;
        own.reserve(records.size());
        for (const auto& r : records) {
            auto& o = own.emplace_back();
            for (size_t i : at)
                o.push_back(r[i]);
        }
        tables[t]->replaceAll(fields, own);
    }
    tx.commit();
    return static_cast<int>(records.size());
}

} // namespace torvane::data
