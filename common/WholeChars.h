#pragma once

// Finding a text inside another by whole characters, for any rule of which bytes begin a
// two-byte character: a match starts on a character and ends where a character ends, so
// the trail byte of one character and the lead byte of the next are never taken for a
// character of their own (「ア」 is 0x83 0x41, and 0x41 is also "A").

#include <string_view>

namespace torvane::wholechars {

// The first match at or after `from` (itself a character boundary); npos when there is
// none. `charLength(text, i)` gives the bytes of the character at i. The needle must not
// be empty: the callers decide what an empty one means.
template <class CharLength>
size_t find(std::string_view text, std::string_view needle, size_t from, CharLength charLength) {
    for (size_t i = from; i < text.size(); i += charLength(text, i)) {
        if (text[i] != needle[0] || text.compare(i, needle.size(), needle) != 0)
            continue;
        // A needle whose last byte is a lone lead byte does not match half a character.
        size_t end = i;
        while (end < i + needle.size())
            end += charLength(text, end);
        if (end == i + needle.size())
            return i;
    }
    return std::string_view::npos;
}

} // namespace torvane::wholechars
