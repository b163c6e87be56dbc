/*
 * Implements the character-aware helpers for print texts on top of charLength: a masked copy,
 * searches that match only whole characters, and a saturating whole-number reader.
 */
#include "print/ItemChars.h"

#include "common/WholeChars.h"

#include <limits>

namespace torvane::print::chars {

sjis::Bytes mask(std::string_view text) {
    // The copy has the same length as the text, so a position found in the mask is the same
    // position in the text.
    sjis::Bytes out(text);
    for (size_t i = 0; i < text.size();) {
        const size_t n = charLength(text, i);
        if (n == 2)
            out[i] = out[i + 1] = ' ';
        i += n;
    }
    return out;
}

size_t find(std::string_view text, std::string_view needle, size_t from) noexcept {
    // An empty needle would match at every position, so it is answered with npos before any
    // search.
    if (needle.empty())
        return std::string_view::npos;
    return wholechars::find(text, needle, from, charLength);
}

bool endsWith(std::string_view text, std::string_view needle) noexcept {
    if (needle.size() > text.size())
        return false;
    const size_t start = text.size() - needle.size();
    // Walks the character boundaries; the needle counts only when its start is one of them. For
    // example, with a text of one two-byte character and a needle of its second byte, the
    // boundaries are 0 and 2 and start is 1, so the answer is false.
    for (size_t i = 0; i < text.size(); i += charLength(text, i))
        if (i == start)
            return text.substr(start) == needle;
    return false;
}

int32_t readWhole(std::string_view text) noexcept {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    // A lone "-" with no digits after it still gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t Min = std::numeric_limits<int32_t>::min();
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (magnitude <= Max + 1) // stop growing once past every 32-bit value
            magnitude = magnitude * 10 + (text[i] - '0');
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(value > Max ? Max : (value < Min ? Min : value));
}

} // namespace torvane::print::chars
