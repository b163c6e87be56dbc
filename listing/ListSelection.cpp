/*
 * Builds list filters from the tab and filter-entry choices. ListSelection keeps the period text
 * of the last month tab, so a later entry choice is joined to it with " and ".
 */
#include "listing/ListSelection.h"

#include <algorithm>

namespace torvane::listing {

bool isMenuSettleDay(int day) {
    return std::any_of(SettleDays.begin(), SettleDays.end(),
                       [day](const SettleDayEntry& e) { return e.day == day; });
}

sjis::Bytes chosenEntryTest(const std::vector<sjis::Bytes>& fields,
                            const std::vector<sjis::Bytes>& values, int k, bool active) {
    // An out-of-range k on either list gives empty, which means no entry test.
    if (!active || k < 0 || static_cast<size_t>(k) >= values.size() ||
        static_cast<size_t>(k) >= fields.size())
        return {};
    const sjis::Bytes& value = values[static_cast<size_t>(k)];
    // Only the exact value 全て is skipped; a value such as 全て以外 is still tested.
    if (value == sjis::lit("全て"))
        return {};
    return entryTest(fields[static_cast<size_t>(k)], value);
}

std::optional<ListFilter> ListSelection::tabChosen(int index, const std::vector<MonthTab>& months,
                                                   int settleDay, const sjis::Bytes& entryTest) {
    // The outer nullopt leaves the filter untouched, while ListFilter{} below switches the filter
    // off.
    if (index == 1)
        return std::nullopt;
    if (index >= 2) {
        // Month tabs start at index 2, so index 2 is months[0]. at() throws std::out_of_range past
        // the end.
        tabPeriodText_ =
            listing::tabPeriodText(months.at(static_cast<size_t>(index - 2)), settleDay);
        return entryTest.empty() ? tabPeriodText_ : tabPeriodText_ + " and " + entryTest;
    }
    // Tab 0 clears the period, so later entry choices are not narrowed by the old month.
    tabPeriodText_.clear();
    return entryTest.empty() ? ListFilter{} : ListFilter{entryTest};
}

ListFilter ListSelection::entryChosen(const sjis::Bytes& entryTest) const {
    if (!entryTest.empty())
        return tabPeriodText_.empty() ? entryTest : tabPeriodText_ + " and " + entryTest;
    // With neither a period nor an entry test, nullopt switches the filter off.
    if (!tabPeriodText_.empty())
        return tabPeriodText_;
    return std::nullopt;
}

} // namespace torvane::listing
