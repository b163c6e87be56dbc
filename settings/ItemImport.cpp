#include "settings/ItemImport.h"

#include "common/Sjis.h"
#include "input/Cp932Search.h"
#include "input/CsvLines.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::settings {
namespace {

// The field each column of the file fills (1-based column, field name). The file is laid
// out for five vehicle classes; the sixth class on stays empty.
struct ColumnField {
    size_t column;
    const char* field;
};
const std::array<ColumnField, 16> ColumnFields{{
    {1, "項目名"},
    {14, "分類名"},
    {2, "コード"},
    {3, "コメント1"},
    {4, "時間1"},
    {5, "時間2"},
    {6, "時間3"},
    {7, "時間4"},
    {8, "時間5"},
    {9, "単価1"},
    {10, "単価2"},
    {11, "単価3"},
    {12, "単価4"},
    {13, "単価5"},
    {15, "引用回数"},
    {16, "在庫数"},
}};

bool isHeader(std::string_view line) {
    static const sjis::Bytes ordinaryCar = sjis::lit("普通車");
    static const sjis::Bytes classWord = sjis::lit("分類");
    return line == ",,,,,," || input::cp932::contains(line, ordinaryCar) ||
           input::cp932::contains(line, classWord);
}

} // namespace

ItemImportCount importItems(store::Table& master, const std::filesystem::path& csv) {
    // Opened before anything changes: a file that is not there changes nothing.
    input::CsvLines lines(csv);
    store::Database& db = master.database();
    if (master.editing())
        master.cancel();

    // The fields the table has, by column; a table without one of them leaves it out.
    std::vector<std::pair<size_t, int>> targets;
    for (const ColumnField& c : ColumnFields)
        if (const int f = master.fieldIndex(c.field); f >= 0)
            targets.emplace_back(c.column - 1, f);

    std::array<std::string, ItemColumns> values;
    std::array<std::string, ItemColumns> before;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i < 16 ? "0" : "";

    ItemImportCount count;
    try {
        store::Database::Transaction tx(db);
        db.exec("DELETE FROM " + store::Database::quote(master.name()));
        store::Table::AppendRun run(master);
        std::string_view line;
        std::vector<std::string_view> columns;
        while (lines.next(line)) {
            if (isHeader(line))
                continue;
            if (line.size() > MaxItemLineBytes || !sjis::toUtf8(line)) {
                ++count.skipped;
                continue;
            }
            input::splitColumns(line, columns, ItemColumns);
            before = values;
            for (size_t i = 0; i < columns.size(); ++i)
                if (!columns[i].empty())
                    values[i] = columns[i];
            master.append();
            try {
                for (const auto& [column, field] : targets)
                    master.setText(master.field(field).name, values[column]);
            } catch (const store::StoreError&) {
                // A value the field cannot take: the line is left out, and so are its
                // values, lest the lines after it repeat them and fail too.
                master.cancel();
                values = before;
                ++count.skipped;
                continue;
            }
            master.post();
            ++count.stored;
        }
        count.replaced = count.stored > 0 || count.skipped == 0;
        if (count.replaced)
            tx.commit();
    } catch (...) {
        // Rolled back: the cursor shows the table as it was.
        if (master.editing())
            master.cancel();
        master.refresh();
        throw;
    }
    master.refresh();
    master.first();
    return count;
}

} // namespace torvane::settings
