#pragma once

// A print pattern: how one pre-printed form is filled. Pattern k is record k (in table
// order, from 1) of four parallel tables: RePrtData (the name, the sheet, the 240 item
// expressions and the options), RePrtPosX and RePrtPosY (where each item goes, in
// layout units) and RePrtSize (its font size in points). The tables are addressed by
// record number only; records are appended, never deleted.

#include "common/Sjis.h"
#include "print/ItemContext.h"
#include "print/Units.h"
#include "store/Table.h"

#include <array>
#include <utility>
#include <vector>

namespace torvane {

namespace store {
class Database;
}

namespace print {

inline constexpr int ItemCount = 240;

// Print item n: its expression, its top-left corner and its font size.
struct PrintItem {
    sjis::Bytes expression;
    LayoutUnits x;
    LayoutUnits y;
    int size = 0;
};

// One pattern read whole; a field without a value reads as empty text, 0 or false.
struct Pattern {
    int number = 0;
    sjis::Bytes name;        // 印刷名: the print command's caption before "印刷"
    sjis::Bytes formName;    // 印刷フォーム: base name of the form's image
    Millimetres width;       // 印刷サイズＸ
    Millimetres height;      // 印刷サイズＹ
    DateOptions dates;       // 日付の表示, 日付の幅
    bool printForm = false;  // 印刷フォームの印刷: the image is printed under the items
    bool continuous = false; // 連続印刷: one job per statement of the list
    std::array<PrintItem, ItemCount> items;

    // The sheet in layout units.
    LayoutUnits sheetWidth() const { return toUnits(width); }
    LayoutUnits sheetHeight() const { return toUnits(height); }
};

// The four tables, kept on the same record.
class PatternTables {
public:
    explicit PatternTables(store::Database& db);

    store::Table& layout() { return layout_; }
    store::Table& positionsX() { return positionsX_; }
    store::Table& positionsY() { return positionsY_; }
    store::Table& sizes() { return sizes_; }

    // How many patterns the layout table holds.
    int patternCount() const { return layout_.recordCount(); }

    // Puts all four tables on record k. A number without a record in any of them throws
    // the data layer's error and leaves the tables where they were.
    void openPattern(int k);
    // Brings each table on its own up to at least k records with empty records (a new
    // layout record gets the defaults of a new pattern), then opens pattern k.
    void topUp(int k);
    // The open pattern.
    int current() const { return layout_.recNo(); }
    PrintItem item(int n) const;
    // Writes items of the open pattern (number n, 1..240, and what it holds): 項目n,
    // Ｘ座標n, Ｙ座標n and サイズn, each of the four records saved.
    void writeItems(const std::vector<std::pair<int, PrintItem>>& items);
    LayoutUnits sheetWidth() const;
    LayoutUnits sheetHeight() const;
    Pattern read() const;

private:
    store::Table layout_;
    store::Table positionsX_;
    store::Table positionsY_;
    store::Table sizes_;
};

} // namespace print
} // namespace torvane
