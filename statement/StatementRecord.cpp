/*
 * Builds the field names of item slots and works out how many slots the expense rows take.
 */
#include "statement/StatementRecord.h"

#include <algorithm>

namespace torvane::statement {

std::string slotFieldName(SlotField field, int slot) {
    static const char* const names[] = {"作業内容", "数量", "単価", "部品代", "時間", "作業工賃"};
    // The enum's value indexes the base names and the slot number is appended, so Hours and 12
    // give "時間12".
    return names[static_cast<int>(field)] + std::to_string(slot);
}

ExpenseLayout expenseLayout(int n) {
    ExpenseLayout l;
    if (n <= 1)
        return l;
    l.titleFromFirstName = true;
    // At most 7 records count, so there are at most 6 boxes. For example, 4 records give 3 boxes
    // and (3+1)/2 = 2 reserved slots.
    l.amountBoxes = std::min(n, 7) - 1;
    // Two amount boxes share one reserved slot (its 部品代 and 作業工賃).
    l.expenseSlotCount = (l.amountBoxes + 1) / 2;
    l.freeRows = l.expenseSlotCount;
    return l;
}

std::string expenseAmountField(int box) {
    // Each pair of boxes takes one slot from 35 down: box 1 gives 部品代35, box 2 gives 作業工賃35, and
    // box 3 gives 部品代34.
    const int slot = SlotCount - (box - 1) / 2;
    return slotFieldName(box % 2 == 1 ? SlotField::PartsAmount : SlotField::LabourAmount, slot);
}

std::optional<int> vehicleClassPosition(const std::string& vehicleClass,
                                        const std::vector<std::string>& classNames) {
    const auto it = std::find(classNames.begin(), classNames.end(), vehicleClass);
    if (it == classNames.end())
        return std::nullopt;
    // The position is 1-based, and the first match wins when names repeat.
    return static_cast<int>(it - classNames.begin()) + 1;
}

} // namespace torvane::statement
