#pragma once

// Loading the item master ReqItem from a CSV file (CP932, one item a line), the import
// button of 「作業リストの修正」.
//
// The file's columns: 1 項目名, 2 コード, 3 コメント1, 4–8 時間1–5, 9–13 単価1–5,
// 14 分類名, 15 引用回数, 16 在庫数, 17–19 texts no field takes; columns after the
// twentieth are ignored. Header lines (exactly ",,,,,,", or holding 「普通車」 or 「分類」)
// are skipped. The column values start once per import at "0" (columns 1–16) and empty
// (17–19); a non-empty field replaces its column's value and an empty one keeps it, so an
// empty field repeats the line before.
//
// A line the table refuses (text in a number column, a text that is not valid CP932, a
// line of more than MaxItemLineBytes) is skipped without a word; its values are not
// repeated by the lines after it.

#include <cstddef>
#include <filesystem>

namespace torvane::store {
class Table;
}

namespace torvane::settings {

inline constexpr size_t ItemColumns = 20;
inline constexpr size_t MaxItemLineBytes = 64 * 1024;

struct ItemImportCount {
    int stored = 0;
    int skipped = 0;      // refused lines; header lines are not counted
    bool replaced = true; // false: every line was refused, the master is as it was
};

// Replaces every record of the item master (the cursor's table, ReqItem) by the file's
// items, in one transaction: a file that cannot be read (FileError) or a database failure
// (StoreError) leaves the table as it was. So does a file whose every item line is
// refused (a file of another kind): nothing would be left of the master. A pending edit
// of the cursor is dropped. The cursor's list is read again and its first record is
// current.
ItemImportCount importItems(store::Table& master, const std::filesystem::path& csv);

} // namespace torvane::settings
