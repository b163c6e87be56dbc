/*
 * Reads and writes the list page's display lists and column-width pairs, and turns them into a
 * column order and widths for the grid. readDisplayLists drops repeated entries across both lists.
 * shownColumns turns the leading numbers of the shown entries into table positions. arrangeColumns
 * then moves each shown column named by a width pair to the next display position from 1 on, while
 * table position 0 stays at display position 0.
 */
#include "listing/ColumnLayout.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/TwoLists.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace torvane::listing {
namespace {

// The number at the start of an entry, after its leading spaces; -1 without one.
int entryNumber(std::string_view entry) {
    const size_t at = entry.find_first_not_of(' ');
    // The first non-space must be a digit, so an entry with no number gives -1 and marks no
    // column.
    if (at == std::string_view::npos || entry[at] < '0' || entry[at] > '9')
        return -1;
    return settings::leadingInteger(entry.substr(at));
}

// Keeps the first of each entry, and none that `taken` holds already.
void keepFirst(std::vector<sjis::Bytes>& entries, std::set<sjis::Bytes>& taken) {
    // `taken` is shared across calls, so an entry kept by an earlier call is dropped here.
    std::vector<sjis::Bytes> kept;
    for (auto& e : entries)
        if (taken.insert(e).second)
            kept.push_back(std::move(e));
    entries = std::move(kept);
}

} // namespace

sjis::Bytes displayEntry(int position, std::string_view nameCp932) {
    char number[16];
    // %3d right-aligns in three characters: position 1 gives "  1,", 12 gives " 12,", and four
    // digits widen the field.
    std::snprintf(number, sizeof number, "%3d,", position);
    return number + sjis::Bytes(nameCp932);
}

DisplayLists defaultDisplayLists(const std::vector<sjis::Bytes>& fieldNames) {
    DisplayLists lists;
    // Starts at 1 because shownColumns never shows position 0.
    for (size_t i = 1; i < fieldNames.size(); ++i)
        lists.hidden.push_back(displayEntry(static_cast<int>(i), fieldNames[i]));
    return lists;
}

std::optional<DisplayLists> readDisplayLists(const std::filesystem::path& dataDirectory) {
    const auto lines = settings::read(dataDirectory / files::Display);
    if (!lines)
        return std::nullopt;
    DisplayLists lists;
    twolists::fromLines(lines->list(), lists.hidden, lists.shown);
    std::set<sjis::Bytes> taken;
    // The shown list goes first, so an entry that is in both lists stays shown and is dropped from
    // hidden.
    keepFirst(lists.shown, taken);
    keepFirst(lists.hidden, taken);
    return lists;
}

void writeDisplayLists(const std::filesystem::path& dataDirectory, const DisplayLists& lists) {
    settings::write(dataDirectory / files::Display, twolists::toLines(lists.hidden, lists.shown));
}

std::vector<bool> shownColumns(const DisplayLists& lists, int columnCount) {
    // A negative count gives an empty vector; -1 from entryNumber and numbers outside
    // 1..columnCount-1 are skipped.
    std::vector<bool> shown(static_cast<size_t>(std::max(columnCount, 0)), false);
    for (const auto& entry : lists.shown) {
        const int n = entryNumber(entry);
        if (n >= 1 && n < columnCount)
            shown[static_cast<size_t>(n)] = true;
    }
    return shown;
}

std::optional<std::vector<ColumnWidth>> readWidthPairs(const std::filesystem::path& file) {
    const auto lines = settings::read(file);
    if (!lines)
        return std::nullopt;
    std::vector<ColumnWidth> pairs;
    const auto& l = lines->list();
    // Lines are taken two at a time, and an odd last line without its width is dropped. Lines "3"
    // and "20" give {2, 20}.
    for (size_t i = 0; i + 1 < l.size(); i += 2) {
        // A line that is no number reads as field 0, which no column has.
        const int field = settings::leadingInteger(l[i]);
        pairs.push_back({field - 1, settings::leadingInteger(l[i + 1])});
    }
    return pairs;
}

void writeWidthPairs(const std::filesystem::path& file, const std::vector<ColumnWidth>& columns) {
    std::vector<sjis::Bytes> lines;
    for (const auto& c : columns) {
        // Adds 1 so that readWidthPairs, which subtracts 1, gives back the same column.
        lines.push_back(std::to_string(c.column + 1));
        lines.push_back(std::to_string(c.width));
    }
    settings::write(file, lines);
}

std::optional<std::vector<ColumnWidth>>
readColumnWidths(const std::filesystem::path& dataDirectory) {
    return readWidthPairs(dataDirectory / files::RequestLen);
}

void writeColumnWidths(const std::filesystem::path& dataDirectory,
                       const std::vector<ColumnWidth>& columns) {
    writeWidthPairs(dataDirectory / files::RequestLen, columns);
}

ColumnArrangement arrangeColumns(int columnCount, const std::vector<bool>& shown,
                                 const std::vector<ColumnWidth>& pairs) {
    ColumnArrangement a;
    const size_t n = static_cast<size_t>(std::max(columnCount, 0));
    a.order.resize(n);
    for (size_t i = 0; i < n; ++i)
        a.order[i] = static_cast<int>(i);
    a.widths.assign(n, 0);
    // p is the next display position to fill; position 0 keeps column 0.
    size_t p = 1;
    for (const auto& pair : pairs) {
        if (p >= n)
            break;
        // `shown` must have at least columnCount entries, since it is indexed by any column up to
        // columnCount-1.
        if (pair.column < 1 || pair.column >= columnCount ||
            !shown[static_cast<size_t>(pair.column)])
            continue;
        // The column is always found, because order stays a permutation of 0..n-1.
        const auto at = std::find(a.order.begin(), a.order.end(), pair.column);
        const auto target = a.order.begin() + static_cast<std::ptrdiff_t>(p);
        // A column at or after p is rotated back to p, and the columns between shift one place
        // later: order 0,1,2,3 with p=1 and column 3 gives 0,3,1,2. A column already placed before
        // p, named twice, is rotated forward to p: 0,3,1,2 with p=2 and column 3 gives 0,1,3,2.
        if (at >= target)
            std::rotate(target, at, at + 1);
        else
            std::rotate(at, at + 1, target + 1);
        // Widths below 1 become 1, so a placed column never gets 0, which means left as it is.
        a.widths[static_cast<size_t>(pair.column)] = std::max(pair.width, 1);
        ++p;
    }
    return a;
}

} // namespace torvane::listing
