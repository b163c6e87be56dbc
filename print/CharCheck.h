#pragma once

// Full-width and half-width forms of print texts, and letter spacing.
//
// Both walk the text by the lead-byte rule of print texts (print/ItemChars.h), so a byte
// that ends a two-byte character is never taken for a digit or a mark.

#include "common/Sjis.h"

#include <string_view>

namespace torvane::print {

enum class CharMode {
    // Full-width digits become ASCII digits; a "０" that begins a run of full-width digits
    // becomes a space, so "０３" fills a two-digit box as " 3".
    DateDigits = 0,
    // Full-width punctuation, katakana, digits and Latin letters become their half-width
    // forms; voiced katakana become the letter and its voicing mark ("ガ" → "ｶﾞ").
    Narrow = 1,
    // ASCII digits become full-width digits.
    WidenDigits = 3,
};

// The text converted character by character; any other mode number copies it.
sjis::Bytes CharCheck(std::string_view text, int mode);
inline sjis::Bytes CharCheck(std::string_view text, CharMode mode) {
    return CharCheck(text, static_cast<int>(mode));
}

// n spaces after every character of the text, a two-byte character counting as one; n is
// at most 47, and nothing is added when it is 0 or less.
sjis::Bytes SpaceSet(std::string_view text, int n);

} // namespace torvane::print
