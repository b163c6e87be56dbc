#pragma once

// Item expressions: the small language each print item of a pattern is written in. It
// says which value of the statement to print and how to shape it: arithmetic over item
// names, conditions ("#"), honorifics, a question before printing ("!"), splitting a long
// text over two items ("^"), literal texts ("@"), decimals ("%"), right alignment with
// thousands separators ("$"), letter spacing ("_"), a part of the text ("&"), and the
// shape of dates for forms that carry the era and the units themselves.
//
// An expression is one or more pieces joined by ";". A piece is taken apart in this
// order: the suffixes "&" p "," c, "_" n, "$" w and "%" d (each cut from its marker to the
// end, so they combine when written "%", "$", "_", "&"), a leading "#" conversion, a
// trailing honorific ("　様", "　殿", "様", "殿"), a leading "!", a leading "^" split, and
// what is left is evaluated by ItemChange. Markers count only outside two-byte characters.
//
// All texts are CP932 bytes; lengths, positions and widths count bytes. The routines keep
// no state; they read the statement, the workshop and the date options of the context.

#include "common/Sjis.h"
#include "print/ItemContext.h"

#include <string_view>

namespace torvane::print {

enum class Mode {
    // A statement is printed: right alignment comes back as a pad count for the printer
    // to turn into an offset, and "!" questions are asked.
    Print,
    // The layout editor shows an item: right alignment is done with spaces, nothing is
    // asked, and the count tells whether the item holds a date.
    Preview,
};

// What an expression or a piece gives.
struct ItemResult {
    sjis::Bytes text;
    // Print mode: the pad count, pad spaces the printer moves a right-aligned value by (0
    // unless a single piece has "$"; negative when the value is wider than its width).
    // Preview mode: the date flag, 1 when the last item looked up held a date marker (0
    // for an expression of several pieces).
    int count = 0;
    // A division by zero: the text is empty and the item is not printed.
    bool divisionByZero = false;
};

// What an item name, or arithmetic over item names, reads.
struct ItemValue {
    sjis::Bytes text;
    int dateFlag = 0; // 1: date shaping found a date marker in the last item looked up
    bool divisionByZero = false;
};

// A whole expression, pieces joined by ";". In print mode each piece of several is put
// behind as many spaces as its pad count (at most 48) and the count is 0.
ItemResult MenuTextCheck(std::string_view expression, Mode mode, const ItemContext& context);

// One piece.
ItemResult MenuCheckText(std::string_view piece, Mode mode, const ItemContext& context);

// Arithmetic over item names: "+", "-", "*", "/" with "*" and "/" first, each side left to
// right, in 32-bit whole numbers that wrap; operands lose their fraction. An expression
// that begins with "@", holds no operator, has an empty operand (a leading, doubled or
// trailing operator) or more than 2000 operators is one item name instead.
ItemValue ItemChange(std::string_view expression, const ItemContext& context);

// One item name: a company line, a statement field, one of the derived names (郵便番号全角,
// 住所都道府県無, 諸費用1..6, 諸費用F1..F3), an "@" name or literal "@" text, or the name
// itself when the statement has no such field. Dates are shaped unless the pattern prints
// them as stored.
ItemValue ChangeItem(std::string_view name, const ItemContext& context);

} // namespace torvane::print
