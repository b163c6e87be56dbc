/*
 * Reads the item list from a master table and copies a picked item into one slot of a statement
 * table. rebuildItemList reads the item names and row ids in one pass. ListSet uses that list to
 * find the item, copies the hours and price for the statement's vehicle class, and counts the use
 * against the item's stock. It then runs the slot and parts calculations.
 */
#include "statement/NameEntry.h"

#include "statement/StatementRecord.h"
#include "store/Table.h"

#include <algorithm>

namespace torvane::statement {

ItemList rebuildItemList(store::Table& master) {
    ItemList list;
    // The index is set only while both columns are read, so position k of names and position k of
    // records name the same row.
    master.setIndexName("回数");
    list.names = master.columnTexts("項目名");
    list.records = master.rowIds();
    master.setIndexName("");
    return list;
}

void ListSet(store::Table& t, store::Table& master, int n, std::optional<int> q,
             const ItemList& list, const std::vector<sjis::Bytes>& classNames,
             const LiveSettings& live) {
    // With no q, the item is the master's current record, if it has one. With q, q is 1-based into
    // list.records, so q=3 moves to records[2]. A q out of range, or a failed move, means no item.
    bool onItem = master.recNo() > 0;
    if (q) {
        master.setIndexName("回数");
        onItem = *q >= 1 && static_cast<size_t>(*q) <= list.records.size() &&
                 master.moveToId(list.records[static_cast<size_t>(*q - 1)]);
    }
    t.ensureEditing();
    if (onItem && !classNames.empty()) {
        // When the class is unset or unknown, the first class is written and position 1 picks 時間1
        // and 単価1.
        std::optional<int> position = vehicleClassPosition(t.text("種別"), classNames);
        if (!position) {
            t.setText("種別", classNames.front());
            position = 1;
        }
        const std::string k = std::to_string(*position);
        t.setText(slotFieldName(SlotField::Hours, n), master.text("時間" + k));
        t.setText(slotFieldName(SlotField::UnitPrice, n), master.text("単価" + k));
        master.edit();
        master.setInteger("引用回数", master.integer("引用回数") + 1);
        master.setInteger("在庫数", master.integer("在庫数") - 1);
        master.post();
    }
    // Both calculations run even when no item was copied.
    DataCalc(t, n, live);
    PartCalc(t, n, live);
}

} // namespace torvane::statement
