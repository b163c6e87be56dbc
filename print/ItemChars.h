#pragma once

// How item expressions and their texts are walked: the lead-byte rule of print texts,
// the character mask the markers are searched in, searches that only match whole
// characters, and the whole-number reading of operands and suffix numbers.
//
// Print texts use a lead-byte rule of their own, wider than the usual CP932 one: 0x7F,
// 0x80..0xA0 and 0xE0..0xFF begin a two-byte character; a lead byte at the very end of a
// text stands alone. Layouts were written against this rule, so it stays here.

#include "common/Sjis.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torvane::print::chars {

constexpr bool isLead(unsigned char c) noexcept {
    return c == 0x7F || (c >= 0x80 && c <= 0xA0) || c >= 0xE0;
}

// Bytes of the character that begins at i (i < text.size()): 2 for a lead byte with a
// byte after it, else 1.
inline size_t charLength(std::string_view text, size_t i) noexcept {
    return isLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// A copy of the text in which every two-byte character is two spaces: single-byte
// markers found in it are never the second byte of a character.
sjis::Bytes mask(std::string_view text);

// The first occurrence of `needle` at or after `from` that begins and ends on character
// boundaries (`from` is one); npos when there is none. An empty needle is never found.
size_t find(std::string_view text, std::string_view needle, size_t from = 0) noexcept;
inline bool contains(std::string_view text, std::string_view needle) noexcept {
    return find(text, needle) != std::string_view::npos;
}

// Whether the text ends with `needle` as whole characters.
bool endsWith(std::string_view text, std::string_view needle) noexcept;

// The leading whole number of a text: blanks skipped, an optional sign, decimal digits up
// to the first other character; no digits give 0. A number beyond 32 bits saturates at
// the nearer end of the range, so its sign and its being non-zero survive.
int32_t readWhole(std::string_view text) noexcept;

} // namespace torvane::print::chars
