/*
 * Reads and writes print patterns across four tables, where record k of each holds pattern k. The
 * layout table holds the name, the sheet, the flags and the item expressions; the other three hold
 * the item X positions, Y positions and sizes. openPattern checks all four tables before moving
 * any of them, and topUp appends missing records before opening. Reads tolerate damaged records: a
 * missing field reads as empty or 0, numbers are clamped to 32 bits, and NaN reads as 0.
 */
#include "print/PrintPattern.h"

#include "common/SettingsFile.h"
#include "store/StoreError.h"

#include <algorithm>
#include <limits>
#include <string>

namespace torvane::print {
namespace {

// The field names of item n: 項目n, Ｘ座標n, Ｙ座標n, サイズn.
struct ItemFields {
    std::array<std::string, ItemCount> expression;
    std::array<std::string, ItemCount> x;
    std::array<std::string, ItemCount> y;
    std::array<std::string, ItemCount> size;
};

const ItemFields& itemFields() {
    // Built once, on the first call. Entry n − 1 holds the names of item n.
    static const ItemFields fields = [] {
        ItemFields f;
        for (int n = 1; n <= ItemCount; ++n) {
            const std::string digits = std::to_string(n);
            const auto i = static_cast<size_t>(n - 1);
            f.expression[i] = "項目" + digits;
            f.x[i] = "Ｘ座標" + digits;
            f.y[i] = "Ｙ座標" + digits;
            f.size[i] = "サイズ" + digits;
        }
        return f;
    }();
    return fields;
}

// A field the table lacks, or one without a value, reads as empty or 0.
sjis::Bytes textOf(const store::Table& t, const std::string& field) {
    // A negative index means the table has no such field.
    const int index = t.fieldIndex(field);
    return index < 0 ? sjis::Bytes() : t.value(index).textForm();
}

// Whole numbers are held within 32 bits, as the layout tables were made to hold them, so
// that no position or size of a damaged record can overflow the arithmetic of printing.
int64_t wholeOf(const store::Table& t, const std::string& field) {
    const int index = t.fieldIndex(field);
    if (index < 0)
        return 0;
    const store::Value v = t.value(index);
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (v.isInteger())
        return std::clamp(v.integer(), lowest, highest);
    const double d = v.number();
    // `d != d` holds only for NaN. A value such as 1e12 is clamped to 2147483647 before the cast,
    // so the cast cannot overflow.
    return d != d ? 0 : static_cast<int64_t>(std::clamp(d, double(lowest), double(highest)));
}

bool flagOf(const store::Table& t, const std::string& field) {
    return settings::flag(textOf(t, field));
}

// What a new pattern starts with: an A4 sheet, dates blanked with the narrowest gap,
// no form image printed, one statement per command.
void setNewPatternDefaults(store::Table& layout) {
    // These values go into the record just appended, before appendUntil posts it.
    layout.setText("印刷名", "");
    layout.setText("印刷フォーム", "");
    layout.setInteger("印刷サイズＸ", 210);
    layout.setInteger("印刷サイズＹ", 297);
    layout.setInteger("日付の幅", 0);
    layout.setText("日付の表示", "False");
    layout.setText("印刷フォームの印刷", "False");
    layout.setText("連続印刷", "False");
}

// Does nothing when the table already has k records. Each appended record is posted on its own;
// only layout records get new-pattern defaults.
void appendUntil(store::Table& t, int k, bool layout) {
    while (t.recordCount() < k) {
        t.append();
        if (layout)
            setNewPatternDefaults(t);
        t.post();
    }
}

} // namespace

PatternTables::PatternTables(store::Database& db)
    : layout_(db, "RePrtData")
    , positionsX_(db, "RePrtPosX")
    , positionsY_(db, "RePrtPosY")
    , sizes_(db, "RePrtSize") {}

void PatternTables::openPattern(int k) {
    // The first loop checks every table and the second moves them, so a missing record throws
    // before any table's position changes.
    for (store::Table* t : {&layout_, &positionsX_, &positionsY_, &sizes_})
        if (k < 1 || k > t->recordCount())
            throw store::StoreError("印刷設定 " + std::to_string(k) + " 番のレコードが '" +
                                    t->name() + "' にありません");
    for (store::Table* t : {&layout_, &positionsX_, &positionsY_, &sizes_})
        t->setRecNo(k);
}

// After this, all four tables have at least k records and stand on record k.
void PatternTables::topUp(int k) {
    appendUntil(layout_, k, true);
    appendUntil(positionsX_, k, false);
    appendUntil(positionsY_, k, false);
    appendUntil(sizes_, k, false);
    openPattern(k);
}

PrintItem PatternTables::item(int n) const {
    const ItemFields& f = itemFields();
    // n counts from 1; at() throws std::out_of_range for n outside 1..ItemCount.
    const auto i = static_cast<size_t>(n - 1);
    return {textOf(layout_, f.expression.at(i)), LayoutUnits(wholeOf(positionsX_, f.x.at(i))),
            LayoutUnits(wholeOf(positionsY_, f.y.at(i))),
            static_cast<int>(wholeOf(sizes_, f.size.at(i)))};
}

// Each table is put into editing once, gets every listed item, and is posted once. When an item
// number appears twice, the later entry is written last.
void PatternTables::writeItems(const std::vector<std::pair<int, PrintItem>>& items) {
    const ItemFields& f = itemFields();
    const auto write = [&](store::Table& t, const auto& set) {
        t.ensureEditing();
        for (const auto& [n, item] : items)
            set(t, static_cast<size_t>(n - 1), item);
        t.post();
    };
    write(layout_, [&](store::Table& t, size_t i, const PrintItem& item) {
        t.setText(f.expression.at(i), item.expression);
    });
    write(positionsX_, [&](store::Table& t, size_t i, const PrintItem& item) {
        t.setInteger(f.x.at(i), item.x.value());
    });
    write(positionsY_, [&](store::Table& t, size_t i, const PrintItem& item) {
        t.setInteger(f.y.at(i), item.y.value());
    });
    write(sizes_, [&](store::Table& t, size_t i, const PrintItem& item) {
        t.setInteger(f.size.at(i), item.size);
    });
}

// The stored whole millimetres, converted to layout units.
LayoutUnits PatternTables::sheetWidth() const {
    return toUnits(Millimetres(wholeOf(layout_, "印刷サイズＸ")));
}

LayoutUnits PatternTables::sheetHeight() const {
    return toUnits(Millimetres(wholeOf(layout_, "印刷サイズＹ")));
}

Pattern PatternTables::read() const {
    Pattern p;
    p.number = current();
    p.name = textOf(layout_, "印刷名");
    p.formName = textOf(layout_, "印刷フォーム");
    p.width = Millimetres(wholeOf(layout_, "印刷サイズＸ"));
    p.height = Millimetres(wholeOf(layout_, "印刷サイズＹ"));
    p.dates.asStored = flagOf(layout_, "日付の表示");
    p.dates.width = static_cast<int>(wholeOf(layout_, "日付の幅"));
    p.printForm = flagOf(layout_, "印刷フォームの印刷");
    p.continuous = flagOf(layout_, "連続印刷");
    // All ItemCount items are read, including those with empty expressions, which planPage skips.
    for (int n = 1; n <= ItemCount; ++n)
        p.items[static_cast<size_t>(n - 1)] = item(n);
    return p;
}

} // namespace torvane::print
