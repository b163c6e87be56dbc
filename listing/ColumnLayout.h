#pragma once

// The list page's columns across runs. ReDsplay.INI holds the fields the list shows (the
// two lists of 一覧表示設定: entries "  1,種別", the field's position in the statement
// table, counted from 0, right-aligned in three characters, a comma and its name); its
// presence switches on the keeping of column order and widths in RequestLen.INI (pairs of
// lines: the field's number counted from 1, and its width in characters).

#include "common/Sjis.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torvane::listing {

// The entries of the display settings.
struct DisplayLists {
    std::vector<sjis::Bytes> hidden; // 表示しない項目
    std::vector<sjis::Bytes> shown;  // 表示する項目
};

// "  1,種別" for the field at position 1 of the table.
sjis::Bytes displayEntry(int position, std::string_view nameCp932);
// Every field of the table from position 1 on, hidden (a dialog without the file).
DisplayLists defaultDisplayLists(const std::vector<sjis::Bytes>& fieldNames);
// The lists of ReDsplay.INI, nothing without it; an entry listed twice is kept once (in the
// shown list when it is there at all). Throws FileError.
std::optional<DisplayLists> readDisplayLists(const std::filesystem::path& dataDirectory);
void writeDisplayLists(const std::filesystem::path& dataDirectory, const DisplayLists& lists);

// Which of `columnCount` table positions the list shows: those the shown list names.
// Position 0 (the record's id) is never shown; numbers outside the table are skipped.
std::vector<bool> shownColumns(const DisplayLists& lists, int columnCount);

// One pair of RequestLen.INI: a table position (counted from 0) and a width in characters.
struct ColumnWidth {
    int column = 0;
    int width = 0;
    bool operator==(const ColumnWidth&) const = default;
};
// The pairs of the file in order, nothing without it. Throws FileError.
std::optional<std::vector<ColumnWidth>>
readColumnWidths(const std::filesystem::path& dataDirectory);
void writeColumnWidths(const std::filesystem::path& dataDirectory,
                       const std::vector<ColumnWidth>& columns);
// The same for any file of such pairs (the grids of the list editors keep theirs in
// ReItemLen.INI and ReExpLen.INI): a line pair a column, the 1-based field number, then
// the width in characters.
std::optional<std::vector<ColumnWidth>> readWidthPairs(const std::filesystem::path& file);
void writeWidthPairs(const std::filesystem::path& file, const std::vector<ColumnWidth>& columns);

// The display order after the stored pairs: from display position 1 on, each pair whose
// column is shown brings that column to the next position (the columns before it keep
// their places, the others their order behind it), until the positions or the pairs run
// out. Pairs of hidden or unknown columns use no position. Returns the table position at
// each display position, and the width of each column placed (0: left as it is), both
// `columnCount` long.
struct ColumnArrangement {
    std::vector<int> order;
    std::vector<int> widths;
};
ColumnArrangement arrangeColumns(int columnCount, const std::vector<bool>& shown,
                                 const std::vector<ColumnWidth>& pairs);

} // namespace torvane::listing
