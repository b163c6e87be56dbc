/*
 * Inserts or deletes a statement line by shifting the six fields of each slot through the usable
 * slots, then runs DataCalc and PartCalc. directLabour puts typed text straight into one line's
 * labour amount and reruns only DataCalc.
 */
#include "statement/LineEdit.h"

#include "statement/StatementRecord.h"
#include "store/Table.h"

namespace torvane::statement {
namespace {

constexpr SlotField SixFields[] = {SlotField::Name,      SlotField::Quantity,
                                   SlotField::UnitPrice, SlotField::PartsAmount,
                                   SlotField::Hours,     SlotField::LabourAmount};

void copySlot(store::Table& t, int from, int to) {
    for (SlotField f : SixFields)
        t.setValue(t.requireField(slotFieldName(f, to)), t.value(slotFieldName(f, from)));
}

void emptySlot(store::Table& t, int n) {
    for (SlotField f : SixFields)
        t.setNull(slotFieldName(f, n));
}

void recalculate(store::Table& t, const LiveSettings& live) {
    DataCalc(t, 0, live);
    PartCalc(t, 0, live);
}

} // namespace

void insertLine(store::Table& t, int n, const LiveSettings& live) {
    const int last = usableSlots(live.expenseSlotCount);
    if (n < 1 || n > last)
        return;
    t.ensureEditing();
    // Walks downward so each slot is copied before it is overwritten, and the last slot's old
    // content is dropped. With 10 slots and n = 4, slot 9 goes to 10, slot 4 goes to 5, and slot 4
    // is emptied.
    for (int s = last; s >= n + 1; --s)
        copySlot(t, s - 1, s);
    emptySlot(t, n);
    recalculate(t, live);
}

void deleteLine(store::Table& t, int n, const LiveSettings& live) {
    const int last = usableSlots(live.expenseSlotCount);
    if (n < 1 || n > last)
        return;
    t.ensureEditing();
    for (int s = n + 1; s <= last; ++s)
        copySlot(t, s, s - 1);
    // Walks upward, then clears the last slot, since nothing after it is left to copy from.
    emptySlot(t, last);
    recalculate(t, live);
}

void directLabour(store::Table& t, int n, const sjis::Bytes& text, const LiveSettings& live) {
    t.ensureEditing();
    t.setText(slotFieldName(SlotField::LabourAmount, n), text);
    DataCalc(t, 0, live);
}

} // namespace torvane::statement
