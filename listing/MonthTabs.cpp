/*
 * Builds the month tabs and the filter texts, taking date text from era::dateText and quoting
 * every value with store::quoteLiteral. buildMonthTabs clamps the span, then walks the months
 * backwards. The other functions compose the 作成日 and field tests that ListSelection joins with "
 * and ".
 */
#include "listing/MonthTabs.h"

#include "store/Filter.h"

#include <cstdint>

namespace torvane::listing {
namespace {

using store::quoteLiteral;

sjis::Bytes caption(int year, int month, int day) {
    return era::dateText(year, month, day).substr(0, 16);
}

// A date whose day lies after the settle day belongs to the next month's period.
void intoSettleMonth(era::Date& d, int settleDay) {
    // With settle day 20, a date of March 25 moves to April, and December 25 moves to January of
    // the next year. Settle day 0 never moves a date.
    if (settleDay > 0 && d.day > settleDay) {
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
}

} // namespace

era::Date earliestTabMonth() {
    return {1868, 1, 1};
}

era::Date latestTabMonth(const era::Date& today) {
    return {today.year + 10, 12, 1};
}

std::vector<MonthTab> buildMonthTabs(std::string_view earliest, std::string_view latest,
                                     int settleDay, const era::Date& today) {
    era::Date first = era::CharToDate(earliest, today);
    era::Date last = era::CharToDate(latest, today);
    intoSettleMonth(first, settleDay);
    intoSettleMonth(last, settleDay);
    // A mistyped year (1, 20240) must not make tens of thousands of tabs: the tabs keep
    // to the eras and ten years ahead; statements outside stay in 全て and the filters.
    const auto monthIndex = [](const era::Date& d) { return int64_t{d.year} * 12 + d.month - 1; };
    if (monthIndex(first) < monthIndex(earliestTabMonth()))
        first = earliestTabMonth();
    if (monthIndex(last) > monthIndex(latestTabMonth(today)))
        last = latestTabMonth(today);
    const int buildDay = settleDay > 0 ? settleDay : 1;
    std::vector<MonthTab> tabs;
    // Newest first: years run down from last.year, and months from last.month in that year down to
    // first.month in the first year.
    for (int year = last.year; year >= first.year; --year) {
        const int fromMonth = year == last.year ? last.month : 12;
        const int toMonth = year == first.year ? first.month : 1;
        for (int month = fromMonth; month >= toMonth; --month) {
            MonthTab tab{caption(year, month, buildDay), {}, {}};
            if (settleDay > 0) {
                tab.end = era::dateText(year, month, settleDay);
                const int beforeYear = month == 1 ? year - 1 : year;
                const int beforeMonth = month == 1 ? 12 : month - 1;
                // A tab runs from the day after the previous month's settle day: with settle day
                // 20, March runs from February 21 to March 20, and January starts in December of
                // the year before.
                tab.start = era::dateText(beforeYear, beforeMonth, settleDay + 1);
            }
            tabs.push_back(std::move(tab));
        }
    }
    return tabs;
}

sjis::Bytes tabPeriodText(const MonthTab& tab, int settleDay) {
    if (settleDay > 0)
        return sjis::lit("(作成日 >= ") + quoteLiteral(tab.start) +
               sjis::lit(") and  (作成日 <= ") + quoteLiteral(tab.end) + ")";
    // Without a settle day, the caption followed by "*" matches every 作成日 that begins with it.
    return sjis::lit("(作成日 = ") + quoteLiteral(tab.caption + "*") + ")";
}

sjis::Bytes entryTest(std::string_view field, std::string_view value) {
    const sjis::Bytes except = sjis::lit("以外");
    // A value 車検以外 gives a test that the field does not begin with 車検; any other value gives a
    // begins-with test.
    const size_t at = value.find(except);
    if (at != std::string_view::npos)
        return "(" + sjis::Bytes(field) + " <> " +
               quoteLiteral(sjis::Bytes(value.substr(0, at)) + "*") + ")";
    return "(" + sjis::Bytes(field) + " = " + quoteLiteral(sjis::Bytes(value) + "*") + ")";
}

sjis::Bytes personalFilter(std::string_view field, std::string_view value) {
    // There is no "*" here, so the field must equal the value exactly.
    return "(" + sjis::Bytes(field) + " = " + quoteLiteral(value) + ")";
}

sjis::Bytes periodFilterText(const MonthTab& from, const MonthTab& to, int settleDay) {
    if (settleDay > 0)
        return sjis::lit("(作成日 >= ") + quoteLiteral(from.start) +
               sjis::lit(") and  (作成日 <= ") + quoteLiteral(to.end) + ")";
    // Without a settle day, the range ends at to's caption followed by ３１日, the highest day a
    // month can have.
    return sjis::lit("(作成日 >= ") + quoteLiteral(from.caption) + sjis::lit(") and (作成日 <= ") +
           quoteLiteral(to.caption + sjis::lit("３１日")) + ")";
}

} // namespace torvane::listing
