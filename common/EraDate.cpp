/*
 * Converts between western dates and the era forms. eraOf picks the era by boundary years, format
 * and changeChar build the stored text, and CharToDate reads such text back, taking the missing
 * parts from a given date. withEraYear, withMonth and CharToDate keep the day within the month,
 * using daysInMonth.
 */
#include "common/EraDate.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace torvane::era {

Date today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool isLeapYear(int year) {
    // 2000 is a leap year (divisible by 400). 1900 is not (divisible by 100 but not by 400).
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    switch (month) {
    case 2:
        return isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int eraOf(const Date& d) {
    // The checks run newest first, so each later test only sees earlier dates. For example, April
    // 2019 fails the first test and is era 3.
    if (d.year > 2019 || (d.year == 2019 && d.month >= 5))
        return 4;
    if (d.year >= 1989)
        return 3;
    if (d.year >= 1926)
        return 2;
    if (d.year >= 1912)
        return 1;
    return 0;
}

EraYearMonth eraYearMonth(const Date& d) {
    const int e = eraOf(d);
    return {e, d.year - Eras[e].offset, d.month};
}

Date withEraYear(const Date& d, int era, int eraYear) {
    const int year = Eras[era].offset + eraYear;
    return {year, d.month, std::min(d.day, daysInMonth(year, d.month))};
}

Date withMonth(const Date& d, int month) {
    return {d.year, month, std::min(d.day, daysInMonth(d.year, month))};
}

sjis::Bytes format(int year, int month, int day) {
    // Before 明治 01 there is no era to name: the western year stands alone, so that the
    // text reads back as the same date (an era year of 0 or less would not).
    const Era& e = Eras[eraOf({year, month, day})];
    // eraOf maps every year before 1912 to index 0 (offset 1867). This test therefore separates
    // 1868 onward (era year 1 or more) from earlier years, and 1000 prints as the western year.
    const bool eraYear = year > e.offset;
    char numbers[64];
    // %0*d takes its width from the argument: 2 for an era year (5 gives "05", 123 stays "123"), 4
    // for a western year.
    std::snprintf(numbers, sizeof numbers, "%0*d", eraYear ? 2 : 4,
                  eraYear ? year - e.offset : year);
    char m[16];
    char d[16];
    std::snprintf(m, sizeof m, "%02d", month);
    std::snprintf(d, sizeof d, "%02d", day);
    return (eraYear ? sjis::lit(e.name) : sjis::Bytes()) + numbers + sjis::lit("年") + m +
           sjis::lit("月") + d + sjis::lit("日");
}

sjis::Bytes changeChar(std::string_view text) {
    sjis::Bytes out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lead byte and the byte after it are copied together, so the trail byte is never read
        // as a character of its own. A lead byte at the very end is copied alone.
        if (sjis::isLeadByte(c) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
        } else if (c >= '0' && c <= '9') {
            out += '\x82';
            // The full-width digits are the byte pairs 0x82 0x4F for 0 through 0x82 0x58 for 9.
            // CharToDate's digit test reads the same pairs.
            out += static_cast<char>(0x4F + (c - '0'));
        } else {
            out += text[i];
        }
    }
    return out;
}

Date CharToDate(std::string_view text, const Date& now) {
    Date d = now;
    int pendingOffset = 0;
    bool offsetPending = false;
    // Only a name at the very start counts. Its offset waits to be added to the first number that
    // follows.
    for (const Era& e : Eras) {
        const sjis::Bytes name = sjis::lit(e.name);
        if (text.starts_with(name)) {
            pendingOffset = e.offset;
            offsetPending = true;
            text.remove_prefix(name.size());
            break;
        }
    }
    // Walks characters: a lead byte (0x80..0x9F, 0xE0..0xFF) and the byte after it are one.
    long long n = 0;
    int part = 0; // 0 year, 1 month, 2 day
    const auto endNumber = [&] {
        // A number of 0 leaves the field as it was, unless an era name came before it: 令和00 still
        // sets the year to 2018. Numbers after the day are counted but ignored.
        if (part < 3 && (n != 0 || offsetPending)) {
            const long long value = n + pendingOffset;
            // Clamped so the conversion to int stays in range.
            const int v = static_cast<int>(std::clamp<long long>(value, -2147483647, 2147483647));
            (part == 0 ? d.year : part == 1 ? d.month : d.day) = v;
        }
        ++part;
        n = 0;
        pendingOffset = 0;
        offsetPending = false;
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int digit = -1;
        size_t width = 1;
        if ((c >= 0x80 && c <= 0x9F) || c >= 0xE0) {
            width = i + 1 < text.size() ? 2 : 1;
            const auto t = width == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (c == 0x82 && t >= 0x4F && t <= 0x58)
                digit = t - 0x4F;
        } else if (c >= '0' && c <= '9') {
            digit = c - '0';
        }
        if (digit >= 0) {
            // Once n reaches 10^11, further digits are dropped, keeping n plus an offset far from
            // overflow.
            if (n < 100000000000LL)
                n = n * 10 + digit;
        } else {
            // Any other character ends the current number, so "2001/2/3" gives the year, month and
            // day. Two separators in a row end an empty part and skip it: "2001//3" keeps the
            // month.
            endNumber();
        }
        i += width;
    }
    // Ends the last number, which has no character after it.
    endNumber();
    // The month is clamped first because the day's limit depends on it. For example, month 13, day
    // 31 in 2001 becomes 12/31.
    d.month = std::clamp(d.month, 1, 12);
    d.day = std::clamp(d.day, 1, daysInMonth(d.year, d.month));
    return d;
}

bool isValid(const Date& d) {
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

std::string invalidDateMessage(const Date& d) {
    return "'" + std::to_string(d.year) + "/" + std::to_string(d.month) + "/" +
           std::to_string(d.day) + "' は日付または時刻ではありません";
}

} // namespace torvane::era
