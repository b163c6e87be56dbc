/*
 * Parses and prints the numbers of amounts and quantities. It has strict parsers for decimal and
 * 32-bit whole text, and a converter from full-width Shift JIS digits, signs and point to the
 * ASCII forms those parsers accept. It also rounds to whole yen and to 15 significant digits, and
 * formats without exponent notation at up to 15 significant digits.
 */
#include "common/Numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace torvane::numbers {

std::optional<double> parseDecimal(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    // Empty or all-blank text counts as 0, not as an error.
    if (b == e)
        return 0.0;
    const std::string_view t = text.substr(b, e - b);
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    // At least one digit is needed on either side of the point: "5.", ".5" and "-.5" pass, while
    // "." and "+" do not. Exponents and inner spaces also fail here.
    if (i != t.size() || digits == 0)
        return std::nullopt;
    // strtod needs a terminated string, which a string_view does not give.
    const std::string copy(t);
    return std::strtod(copy.c_str(), nullptr);
}

std::optional<int32_t> parseWhole(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    // Empty text and a lone "-" are rejected. A "+" sign or any space fails the digit test below.
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Magnitudes up to 2147483648 are allowed so that -2147483648 parses. A positive
        // 2147483648 is refused after the sign is applied. The early return also keeps value far
        // from int64 overflow.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string halfWidthNumber(std::string_view cp932) {
    const auto isLead = [](unsigned char c) {
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    };
    std::string out;
    out.reserve(cp932.size());
    for (size_t i = 0; i < cp932.size(); ++i) {
        const auto lead = static_cast<unsigned char>(cp932[i]);
        // Single bytes, and a lead byte with nothing after it, are copied unchanged.
        if (!isLead(lead) || i + 1 == cp932.size()) {
            out += cp932[i];
            continue;
        }
        const auto trail = static_cast<unsigned char>(cp932[i + 1]);
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) // ０..９
            out += static_cast<char>('0' + (trail - 0x4F));
        else if (lead == 0x81 && trail == 0x7B) // ＋
            out += '+';
        else if (lead == 0x81 && trail == 0x7C) // －
            out += '-';
        else if (lead == 0x81 && trail == 0x44) // ．
            out += '.';
        else
            out.append(cp932.substr(i, 2));
        // Skips the trail byte, which was handled with its lead.
        ++i;
    }
    return out;
}

int32_t yen(double value) {
    if (std::isnan(value))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(value);
    // For example, 2.5 rounds to 2 and 3.5 to 4. Values out of range, infinities included,
    // saturate: 3e9 gives 2147483647.
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

double round15(double value) {
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? 0.0 : value;
    char buffer[64];
    // %.14e prints 15 significant digits, so reading it back rounds to 15 digits:
    // 0.30000000000000004 becomes 0.3.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return std::strtod(buffer, nullptr);
}

namespace {

// The text of a value that is not whole, or of 10^15 or more.
std::string formatFraction(double value) {
    // 15 significant digits as d.dddddddddddddde±x, then written out plainly.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view s(buffer, static_cast<size_t>(written.ptr - buffer));
    const bool negative = value < 0;
    const size_t ePos = s.find('e');
    int exponent = 0;
    // The exponent digits start after the 'e' and any '+', because from_chars does not accept a
    // leading '+'.
    std::from_chars(s.data() + ePos + (s[ePos + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    std::string digits;
    digits.reserve(ePos);
    digits += s[0];
    // The mantissa without its point: s[0], then the 14 digits after it. Trailing zeros are
    // dropped, keeping at least one digit.
    digits += s.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    const int pointAt = exponent + 1; // digits before the decimal point
    // 1.5 has digits "15" and exponent 0, so pointAt 1 gives "1.5". 0.00125 has exponent -3, so
    // pointAt -2 gives "0.00125". 1e20 has digits "1" and pointAt 21, so twenty zeros are added.
    if (pointAt <= 0) {
        out = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointAt)) + "." +
              digits.substr(static_cast<size_t>(pointAt));
    }
    return negative ? "-" + out : out;
}

} // namespace

void formatInto(double value, std::string& out) {
    // Zero, infinities and NaN all print as "0".
    if (!std::isfinite(value) || value == 0) {
        out.assign(1, '0');
        return;
    }
    // Whole values (most amounts and quantities) are their integer's digits: 15
    // significant digits hold every whole number below 10^15 exactly.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        formatInto(static_cast<int64_t>(value), out);
    else
        out = formatFraction(value);
}

void formatInto(int64_t value, std::string& out) {
    char buffer[24];
    // 24 bytes hold any int64_t with its sign, which needs at most 20 characters.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.assign(buffer, written.ptr);
}

std::string format(double value) {
    std::string out;
    formatInto(value, out);
    return out;
}

std::string format(int64_t value) {
    std::string out;
    formatInto(value, out);
    return out;
}

} // namespace torvane::numbers
