#pragma once

// What the tabs, the filter entry and the customer tab make of the statement list: the
// filter text and switch each choice gives, and the period text a month tab leaves for
// the filter entry to build on.

#include "common/Sjis.h"
#include "listing/FilterEntries.h"
#include "listing/MonthTabs.h"

#include <array>
#include <optional>
#include <vector>

namespace torvane::listing {

// The settle days of the 決済日 menu, with their captions; any other stored value checks
// none of them (and still counts as the settle day).
struct SettleDayEntry {
    int day;
    const char* caption; // UTF-8
};
inline constexpr std::array<SettleDayEntry, 6> SettleDays{
    {{0, "月末"}, {5, "　５日"}, {10, "１０日"}, {15, "１５日"}, {20, "２０日"}, {25, "２５日"}}};
bool isMenuSettleDay(int day);

// A period chosen in the period dialog: its text ("From～To", the month captions) and the
// list's filter for it.
struct Period {
    sjis::Bytes text;
    sjis::Bytes filter;
};

// A list filter to apply: the text switched on, or nothing (the filter switched off,
// its text kept).
using ListFilter = std::optional<sjis::Bytes>;

// The test of the chosen filter entry k (0-based), or empty when the entries are inactive
// or the entry tests nothing (its value 全て).
sjis::Bytes chosenEntryTest(const std::vector<sjis::Bytes>& fields,
                            const std::vector<sjis::Bytes>& values, int k, bool active);

class ListSelection {
public:
    // The tab at `index` chosen: 0 全て, 1 個人, 2 and on a month tab of `months`. For 個人
    // there is nothing here (the customer's filter follows from the current statement,
    // personalFilter) and the period text stays as it was.
    std::optional<ListFilter> tabChosen(int index, const std::vector<MonthTab>& months,
                                        int settleDay, const sjis::Bytes& entryTest);
    // Another filter entry chosen, on the tab chosen before.
    ListFilter entryChosen(const sjis::Bytes& entryTest) const;
    const sjis::Bytes& tabPeriodText() const { return tabPeriodText_; }

private:
    sjis::Bytes tabPeriodText_;
};

} // namespace torvane::listing
