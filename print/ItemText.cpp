/*
 * Turns item expressions into CP932 text for printing or preview. MenuTextCheck splits an
 * expression at ";" and hands each piece to MenuCheckText. MenuCheckText strips the suffixes and
 * prefixes, then evaluates what is left with ItemChange. It then applies, in order, the split,
 * decimals, alignment, part, question and spacing. ItemChange either resolves one name through
 * ChangeItem or folds the values of several names in a Calculation. ChangeItem maps a name to a
 * workshop setting, a statement field or a literal, and shapes dates. A division by zero travels
 * up as a flag, and the piece or the whole expression then comes back empty.
 */
#include "print/ItemText.h"

#include "print/CharCheck.h"
#include "print/ItemChars.h"
#include "settings/Workshop.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace torvane::print {
namespace {

// Shorthand for the not-found position of the CP932 byte strings searched below.
constexpr size_t npos = sjis::Bytes::npos;

// Limits of what one piece may add: pad spaces of a piece of several, zeros and spaces of
// "%", spaces of "$" in the preview, operators of one calculation.
constexpr int64_t MaxPiecePad = 48;
constexpr int64_t MaxDecimalZeros = 38;
constexpr int64_t MaxDecimalSpaces = 40;
constexpr int64_t MaxAlignSpaces = 40;
constexpr size_t MaxOperators = 2000;
// Bounds DateOptions::width, so a date gap is 2 to 12 spaces however the pattern is damaged.
constexpr int MaxDateWidth = 10;

// Item slots are numbered 1..SlotCount. The last expenseSlots of them (35, 34, 33) can be given
// over to the free expenses.
constexpr int SlotCount = 35;
// Caps the workshop's reserved slot count: 諸費用F1..F3 map to slots 35 down to 33, so no more than
// three exist.
constexpr int MaxExpenseSlots = 3;

// The words of the language in CP932, made once.
struct Vocabulary {
    // Converts a UTF-8 literal once to its CP932 bytes, since every name is compared in CP932.
    static sjis::Bytes l(const char* utf8) { return sjis::lit(utf8); }

    // Index i of company is read as workshop.companyLine(i + 1), so the order here is the line
    // order.
    std::array<sjis::Bytes, 7> company{l("自住所"),        l("自社名"),         l("自社名付"),
                                       l("自電話番号"),    l("自社情報追加１"), l("自社情報追加２"),
                                       l("自社情報追加３")};
    sjis::Bytes addressWithoutPrefecture = l("住所都道府県無");
    sjis::Bytes postalWide = l("郵便番号全角");
    // 諸費用1..6 and the slot fields they read; 諸費用F1..F3 read 単価35, 単価34, 単価33.
    std::array<sjis::Bytes, 6> expenses{l("諸費用1"), l("諸費用2"), l("諸費用3"),
                                        l("諸費用4"), l("諸費用5"), l("諸費用6")};
    // Kept in UTF-8 because field() looks names up as the store names them. Index k belongs to
    // expenses[k], so 諸費用3 reads 部品代34.
    std::array<const char*, 6> expenseFields{"部品代35",   "作業工賃35", "部品代34",
                                             "作業工賃34", "部品代33",   "作業工賃33"};
    std::array<sjis::Bytes, 3> freeExpenses{l("諸費用F1"), l("諸費用F2"), l("諸費用F3")};
    sjis::Bytes atExpense = l("@諸費用");
    std::array<sjis::Bytes, 6> atExpenses{l("@諸費用1"), l("@諸費用2"), l("@諸費用3"),
                                          l("@諸費用4"), l("@諸費用5"), l("@諸費用6")};
    std::array<sjis::Bytes, 3> atFreeExpenses{l("@諸費用F1"), l("@諸費用F2"), l("@諸費用F3")};
    sjis::Bytes atAdjustment = l("@調整額");
    // The six fields of an item slot, named by these and the slot number.
    std::array<sjis::Bytes, 6> slotFields{l("作業内容"), l("数量"), l("単価"),
                                          l("部品代"),   l("時間"), l("作業工賃")};

    // Longest first: "　様" is one honorific, not a space and "様".
    std::array<sjis::Bytes, 4> honorifics{l("　様"), l("　殿"), l("様"), l("殿")};
    // The split word that keeps the part after the split text; any other word keeps the part
    // before it.
    sjis::Bytes after = l("後");

    // The first occurrence of each era name is replaced by eraBlank, which keeps the two-character
    // width.
    std::array<sjis::Bytes, 3> eras{l("令和"), l("平成"), l("昭和")};
    sjis::Bytes eraBlank = l("　　");
    // Only the first occurrence of each unit is touched. shapeDate replaces just the one character
    // found there.
    std::array<sjis::Bytes, 4> dateUnits{l("年"), l("ヶ月"), l("月"), l("日")};
    // Tried in this order by removePrefecture, so the named prefectures are cut before the bare
    // "県".
    std::array<sjis::Bytes, 5> prefectures{l("東京都"), l("北海道"), l("大阪府"), l("京都府"),
                                           l("県")};
};

// Built on first use and shared by every call afterwards.
const Vocabulary& vocabulary() {
    static const Vocabulary v;
    return v;
}

// Exact byte comparison, so "諸費用1" does not match "諸費用10". Gives -1 when the name is not in the
// list.
template <size_t N> int indexIn(const std::array<sjis::Bytes, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Clamped to 0..3, so a damaged workshop setting can neither hide more slots nor go negative.
int expenseSlots(const Workshop& workshop) {
    return std::clamp(workshop.expenseSlotCount, 0, MaxExpenseSlots);
}

// The slot number of a slot field name ("作業工賃35" → 35); 0 for any other name.
int slotOf(std::string_view name) {
    // No slot field name is a prefix of another, so the first match decides.
    for (const sjis::Bytes& field : vocabulary().slotFields) {
        if (!name.starts_with(field))
            continue;
        const std::string_view digits = name.substr(field.size());
        // One or two digits without a leading zero. "単価05" and "単価350" give 0, and "単価36" fails
        // the check below.
        if (digits.empty() || digits.size() > 2 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        const int slot = std::stoi(std::string(digits));
        return slot <= SlotCount ? slot : 0;
    }
    return 0;
}

// A statement field by its name (UTF-8, as the store names fields); the item name itself
// when the statement has no such field or it cannot be read.
sjis::Bytes field(const ItemContext& context, std::string_view utf8Name, std::string_view item) {
    // A field read that throws counts as no such field, so printing goes on with the name itself.
    try {
        if (auto text = context.statement.text(utf8Name))
            return std::move(*text);
    } catch (const std::exception&) {
    }
    return sjis::Bytes(item);
}

sjis::Bytes fieldOfItem(const ItemContext& context, std::string_view item) {
    // A name with no UTF-8 form cannot name a store field and prints as it is.
    const std::optional<std::string> utf8 = sjis::toUtf8(item);
    return utf8 ? field(context, *utf8, item) : sjis::Bytes(item);
}

// Builds the store's field name from the prefix and slot, e.g. "単価" and 35 give "単価35".
sjis::Bytes slotField(const ItemContext& context, const char* prefix, int slot,
                      std::string_view item) {
    return field(context, prefix + std::to_string(slot), item);
}

// Deletes everything up to and including the prefecture, as far as the address names it.
void removePrefecture(sjis::Bytes& address) {
    // Each word is tried in turn on what is left, so a "県" still present after a named prefecture
    // cuts the text again. Example: "東京都千代田区" becomes "千代田区".
    for (const sjis::Bytes& prefecture : vocabulary().prefectures)
        if (const size_t at = chars::find(address, prefecture); at != npos)
            address.erase(0, at + prefecture.size());
}

// Dates for forms that carry the era and the units: the era name becomes two full-width
// spaces, each unit a gap of width + 2 spaces, full-width digits ASCII ones with a
// leading zero blank. A text with a marker but no full-width digits is left as it was
// (a comment "3月に来店"). Gives the date flag.
int shapeDate(sjis::Bytes& text, const DateOptions& dates) {
    // Pattern prints dates as stored: text unchanged and flag 0.
    if (dates.asStored)
        return 0;
    const Vocabulary& v = vocabulary();
    // Width 3 gives a 5-space gap, and a width of 25 is held at 10, giving 12 spaces.
    const std::string gap(static_cast<size_t>(std::clamp(dates.width, 0, MaxDateWidth) + 2), ' ');
    // Copy to restore when the text turns out to carry a marker but no full-width digits.
    const sjis::Bytes kept = text;
    int flag = 0;
    for (const sjis::Bytes& era : v.eras) {
        if (const size_t at = chars::find(text, era); at != npos) {
            text.replace(at, era.size(), v.eraBlank);
            flag = 1;
        }
    }
    for (const sjis::Bytes& unit : v.dateUnits) {
        if (const size_t at = chars::find(text, unit); at != npos) {
            // Replaces the single character at the unit's position with the gap.
            text.replace(at, chars::charLength(text, at), gap);
            flag = 1;
        }
    }
    if (flag) {
        // When digit conversion changes nothing, the original text comes back, yet the flag stays
        // 1.
        sjis::Bytes digits = CharCheck(text, CharMode::DateDigits);
        text = digits == text ? kept : std::move(digits);
    }
    return flag;
}

// The result of a 32-bit calculation: products and sums wrap, a quotient truncates
// toward zero (the one quotient beyond the range, the smallest number by -1, wraps too).
struct Calculation {
    // Holds one more operand than there are operators; operand i sits left of operator i.
    std::vector<int32_t> operands;
    std::vector<char> operators;

    // One pass folds "*" and "/" into the running term. "+" and "-" close the term; the terms are
    // then summed left to right.
    std::optional<int32_t> result() const {
        std::vector<uint32_t> terms;
        std::vector<char> signs;
        // Unsigned arithmetic makes products and sums wrap modulo 2^32 instead of overflowing a
        // signed type.
        uint32_t term = static_cast<uint32_t>(operands[0]);
        for (size_t i = 0; i < operators.size(); ++i) {
            const int32_t right = operands[i + 1];
            switch (operators[i]) {
            case '*':
                term *= static_cast<uint32_t>(right);
                break;
            case '/':
                if (right == 0)
                    return std::nullopt;
                // A divisor of -1 is done as unsigned negation, which also covers the smallest
                // number. Other quotients use signed division, truncating toward zero: 7 / -2
                // gives -3.
                term = right == -1 ? 0u - term
                                   : static_cast<uint32_t>(static_cast<int32_t>(term) / right);
                break;
            // Only "+" and "-" reach here; they end the current term.
            default:
                terms.push_back(term);
                signs.push_back(operators[i]);
                term = static_cast<uint32_t>(right);
            }
        }
        terms.push_back(term);
        // Example "2+3*4-5": terms 2, 12, 5 with signs +, - give 9.
        uint32_t sum = terms[0];
        for (size_t i = 0; i < signs.size(); ++i)
            sum = signs[i] == '+' ? sum + terms[i + 1] : sum - terms[i + 1];
        return static_cast<int32_t>(sum);
    }
};

// "#": the yes-text and the no-text after "<", split at the first "/".
std::pair<std::string_view, std::string_view> choices(std::string_view body, const sjis::Bytes& m,
                                                      size_t lessThan) {
    // Positions found in the mask index body directly. The slash is searched only after "<", so a
    // "/" in the item part does not split.
    const size_t slash = m.find('/', lessThan + 1);
    // Without a slash the no-text is empty.
    if (slash == npos)
        return {body.substr(lessThan + 1), {}};
    return {body.substr(lessThan + 1, slash - lessThan - 1), body.substr(slash + 1)};
}

// "#" conversion of the piece after its "#": the yes-text or the no-text that replaces
// the piece; nothing when the piece is no conversion and keeps its "#".
std::optional<sjis::Bytes> convert(std::string_view body, const ItemContext& context,
                                   bool& divisionByZero) {
    // Markers are searched in the mask, so bytes of two-byte characters never count as markers.
    const sjis::Bytes m = chars::mask(body);

    // Numeric form: item "=0" or "\0", then "<" somewhere after.
    size_t marker = m.find("\\0");
    if (marker == npos)
        marker = m.find("=0");
    if (marker != npos) {
        // "=0" without a following "<" is not numeric; the text form below then finds the same "="
        // again.
        if (const size_t lessThan = m.find('<', marker + 2); lessThan != npos) {
            const auto [yes, no] = choices(body, m, lessThan);
            const ItemValue item = ItemChange(body.substr(0, marker), context);
            divisionByZero |= item.divisionByZero;
            const bool zero = chars::readWhole(item.text) == 0;
            const bool negated = body[marker] == '\\';
            // "=0" picks the yes-text for zero, and "\0" picks it for non-zero.
            return sjis::Bytes(zero != negated ? yes : no);
        }
    }

    // Text form: item "=" or "\" compare "<".
    marker = m.find('\\');
    if (marker == npos)
        marker = m.find('=');
    if (marker == npos)
        return std::nullopt;
    const size_t lessThan = m.find('<', marker + 1);
    if (lessThan == npos)
        return std::nullopt;
    const auto [yes, no] = choices(body, m, lessThan);
    // The compare text is evaluated too: a field name reads the field, a name the statement lacks
    // stands for itself, and "@" gives a literal.
    const ItemValue compare = ItemChange(body.substr(marker + 1, lessThan - marker - 1), context);
    const ItemValue item = ItemChange(body.substr(0, marker), context);
    divisionByZero |= compare.divisionByZero || item.divisionByZero;
    // An empty compare matches only an empty item. Otherwise the item must contain the compare
    // text.
    const bool matches =
        compare.text.empty() ? item.text.empty() : chars::contains(item.text, compare.text);
    const bool negated = body[marker] == '\\';
    return sjis::Bytes(matches != negated ? yes : no);
}

// "^" item "," split text "," word "," limit.
struct Split {
    // The split text, whether the part after it is kept, and the byte length a text must exceed
    // before it is split.
    sjis::Bytes at;
    bool afterPart = false;
    int32_t limit = 0;
};

// Fewer than two commas is no split: the piece, already without "^", is then evaluated whole.
std::optional<Split> takeSplit(sjis::Bytes& piece) {
    const sjis::Bytes m = chars::mask(piece);
    const size_t first = m.find(',');
    const size_t second = first == npos ? npos : m.find(',', first + 1);
    if (second == npos)
        return std::nullopt;
    const size_t third = m.find(',', second + 1);
    Split split;
    split.at = piece.substr(first + 1, second - first - 1);
    const std::string_view word =
        std::string_view(piece).substr(second + 1, third == npos ? npos : third - second - 1);
    split.afterPart = word == vocabulary().after;
    // Without a third comma the limit is 0, so any non-empty text containing the split text is
    // split.
    split.limit = third == npos ? 0 : chars::readWhole(std::string_view(piece).substr(third + 1));
    // Leaves only the item name to evaluate.
    piece.resize(first);
    return split;
}

// A "," before the last `fromEnd` bytes, unless the text is too short for it or the place
// is inside a two-byte character.
void insertSeparator(sjis::Bytes& text, int64_t fromEnd) {
    // A place at or before the first byte is refused, so no leading comma is made.
    if (fromEnd < 0 || static_cast<uint64_t>(fromEnd) >= text.size())
        return;
    const size_t at = text.size() - static_cast<size_t>(fromEnd);
    // Walks whole characters from the start to see whether the place is a character boundary.
    size_t i = 0;
    while (i < at)
        i += chars::charLength(text, i);
    if (i == at)
        text.insert(at, 1, ',');
}

// Keeps a 64-bit pad within the range of ItemResult::count.
int saturateToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Qt's conversion is the fallback when sjis::toUtf8 gives nothing.
std::string utf8ForQuestion(std::string_view cp932) {
    if (auto utf8 = sjis::toUtf8(cp932))
        return std::move(*utf8);
    return sjis::toQString(cp932).toStdString();
}

} // namespace

ItemValue ChangeItem(std::string_view name, const ItemContext& context) {
    const Vocabulary& v = vocabulary();
    const Workshop& workshop = context.workshop;
    ItemValue out;
    // Company names are checked first, even though they do not start with "@".
    if (const int line = indexIn(v.company, name); line >= 0) {
        out.text = workshop.companyLine(line + 1);
    } else if (!name.starts_with('@')) {
        if (name == v.addressWithoutPrefecture) {
            // With no 住所 field, the name itself goes through removePrefecture.
            out.text = field(context, "住所", name);
            removePrefecture(out.text);
        } else if (name == v.postalWide) {
            out.text = CharCheck(field(context, "郵便番号", name), CharMode::WidenDigits);
        } else if (const int k = indexIn(v.expenses, name); k >= 0) {
            // Expense k prints only when the workshop titles box k; otherwise the text stays
            // empty.
            if (!workshop.expenseBoxTitle(k + 1).empty())
                out.text = field(context, v.expenseFields[static_cast<size_t>(k)], name);
        } else if (const int f = indexIn(v.freeExpenses, name); f >= 0) {
            // F index f reads 単価(35 - f): F1 reads 単価35 and F3 reads 単価33. With two reserved slots
            // F3 is empty.
            if (f < expenseSlots(workshop))
                out.text = slotField(context, "単価", SlotCount - f, name);
        } else if (const int slot = slotOf(name); slot > SlotCount - expenseSlots(workshop)) {
            // A slot given over to expenses is read through the expense names only.
        } else {
            // Every other name, including slots not reserved (e.g. 単価33 when only two are), is a
            // statement field.
            out.text = fieldOfItem(context, name);
        }
    } else if (name == v.atExpense) {
        // The exact name "@諸費用" is the caption; numbered "@" names are matched below.
        out.text = workshop.expenseCaption();
    } else if (const int k = indexIn(v.atExpenses, name); k >= 0) {
        out.text = workshop.expenseBoxTitle(k + 1);
    } else if (const int f = indexIn(v.atFreeExpenses, name); f >= 0) {
        // The description of a reserved slot, e.g. @諸費用F2 reads 作業内容34.
        if (f < expenseSlots(workshop))
            out.text = slotField(context, "作業内容", SlotCount - f, name);
    } else if (name == v.atAdjustment) {
        out.text = workshop.adjustmentCaption();
    } else {
        // Any other "@" text is printed literally without its "@": "@様方" gives "様方".
        out.text = name.substr(1);
    }
    // Shaping runs on every result, company lines and literals included.
    out.dateFlag = shapeDate(out.text, context.dates);
    return out;
}

ItemValue ItemChange(std::string_view expression, const ItemContext& context) {
    // "@" text is never arithmetic, so a literal such as "@1-2" keeps its operators.
    if (expression.starts_with('@'))
        return ChangeItem(expression, context);
    const sjis::Bytes m = chars::mask(expression);
    std::vector<size_t> at;
    // Counting stops one past the limit; that alone tells the expression is over it.
    for (size_t i = 0; i < m.size() && at.size() <= MaxOperators; ++i)
        if (m[i] == '+' || m[i] == '-' || m[i] == '*' || m[i] == '/')
            at.push_back(i);
    if (at.empty() || at.size() > MaxOperators)
        return ChangeItem(expression, context);

    // Operands between the operators; an empty one makes the whole text one name.
    std::vector<std::string_view> operands;
    size_t start = 0;
    for (size_t i = 0; i <= at.size(); ++i) {
        const size_t end = i < at.size() ? at[i] : expression.size();
        // An empty operand, as in "-5", "A--B" or "A+", makes the whole expression one name.
        if (end == start)
            return ChangeItem(expression, context);
        operands.push_back(expression.substr(start, end - start));
        start = end + 1;
    }

    Calculation calc;
    ItemValue out;
    for (const std::string_view operand : operands) {
        const ItemValue value = ChangeItem(operand, context);
        // Each operand is read as a whole number, and its fraction is lost.
        calc.operands.push_back(chars::readWhole(value.text));
        // The flag of the last operand wins.
        out.dateFlag = value.dateFlag;
    }
    for (const size_t i : at)
        calc.operators.push_back(m[i]);
    // A division by zero leaves the text empty and sets the flag.
    if (const std::optional<int32_t> result = calc.result())
        out.text = std::to_string(*result);
    else
        out.divisionByZero = true;
    return out;
}

ItemResult MenuCheckText(std::string_view input, Mode mode, const ItemContext& context) {
    const Vocabulary& v = vocabulary();
    sjis::Bytes piece(input);
    sjis::Bytes m = chars::mask(piece);
    // Keeps piece and mask the same length, so mask positions stay valid for the piece.
    const auto cutAt = [&](size_t at) {
        piece.resize(at);
        m.resize(at);
    };
    const auto rest = [&](size_t from) { return std::string_view(piece).substr(from); };

    // Suffixes, each cut from its marker to the end.
    int32_t partFrom = 0;
    int32_t partLength = 0;
    // An "&" without a comma after it is not a suffix and stays in the piece.
    if (const size_t amp = m.find('&'); amp != npos) {
        if (const size_t comma = m.find(',', amp + 1); comma != npos) {
            partFrom = chars::readWhole(rest(amp + 1).substr(0, comma - amp - 1));
            partLength = chars::readWhole(rest(comma + 1));
            cutAt(amp);
        }
    }
    // Takes the first marker's number and cuts from the marker to the end. Example "金額%2$10": "$"
    // reads 10 and leaves "金額%2", then "%" reads 2. Written the other way round, "$10%2" loses its
    // "%2" with the "$" cut.
    const auto suffix = [&](char marker) {
        const size_t at = m.find(marker);
        if (at == npos)
            return 0;
        const int32_t n = chars::readWhole(rest(at + 1));
        cutAt(at);
        return n;
    };
    const int32_t spacing = suffix('_');
    const int32_t width = suffix('$');
    const int32_t decimals = suffix('%');

    ItemResult out;
    // A piece that is no conversion keeps its "#" and is evaluated as a name.
    if (piece.starts_with('#')) {
        if (std::optional<sjis::Bytes> converted =
                convert(std::string_view(piece).substr(1), context, out.divisionByZero))
            piece = std::move(*converted);
        // A division in either side of the conversion ends the piece with empty text.
        if (out.divisionByZero)
            return out;
    }

    sjis::Bytes honorific;
    // The honorific is taken off before evaluation and put back after, so the name is looked up
    // without it.
    for (const sjis::Bytes& h : v.honorifics) {
        if (chars::endsWith(piece, h)) {
            honorific = h;
            piece.resize(piece.size() - h.size());
            break;
        }
    }

    // "!" is recognised only after any conversion and honorific are gone.
    const bool ask = piece.starts_with('!');
    if (ask)
        piece.erase(0, 1);

    std::optional<Split> split;
    if (piece.starts_with('^')) {
        piece.erase(0, 1);
        split = takeSplit(piece);
    }

    ItemValue value;
    // An empty remainder (e.g. only suffixes) gives empty text.
    if (!piece.empty())
        value = ItemChange(piece, context);
    if (value.divisionByZero) {
        out.divisionByZero = true;
        return out;
    }
    sjis::Bytes result = std::move(value.text);
    // Starts as the date flag; print mode replaces it below.
    out.count = value.dateFlag;

    if (!split) {
        result += honorific;
    } else {
        // Splits only when the text is longer in bytes than the limit and contains the split text.
        // Otherwise the "before" item keeps the whole text with its honorific and the "after" item
        // prints nothing.
        const bool longer = static_cast<int64_t>(result.size()) > split->limit;
        const size_t at = longer ? chars::find(result, split->at) : npos;
        if (at != npos)
            result = split->afterPart ? result.substr(at + split->at.size()) + honorific
                                      : result.substr(0, at);
        else
            result = split->afterPart ? sjis::Bytes() : result + honorific;
    }

    // Bytes taken by the point and fraction; the separators are placed in front of them.
    int64_t decimalWidth = 0;
    if (decimals != 0) {
        const int64_t places = decimals < 0 ? -int64_t{decimals} : decimals;
        decimalWidth = places + 1;
        // Decimals blank an empty or "0" value rather than printing "0.00".
        if (result.empty() || result == "0") {
            result.clear();
        } else {
            const size_t point = chars::find(result, ".");
            const int64_t after =
                point == npos ? 0 : static_cast<int64_t>(result.size() - point - 1);
            // Positive places pad with zeros: with %2, "12" becomes "12.00" and "12.5" becomes
            // "12.50".
            if (decimals > 0) {
                const int64_t zeros = std::min(places - after, MaxDecimalZeros);
                if (zeros > 0) {
                    if (point == npos)
                        result += '.';
                    result.append(static_cast<size_t>(zeros), '0');
                }
            } else {
                // Negative places pad with spaces where the fraction would be: with %-2, "12" gets
                // 3 spaces and "12.5" gets 1.
                const int64_t spaces =
                    std::min(point == npos ? places + 1 : places - after, MaxDecimalSpaces);
                if (spaces > 0)
                    result.append(static_cast<size_t>(spaces), ' ');
            }
        }
    }

    // Print mode has no use for the date flag; the count becomes a pad count.
    if (mode == Mode::Print)
        out.count = 0;

    if (width != 0) {
        // Alignment also blanks an empty or "0" value.
        if (result.empty() || result == "0") {
            result.clear();
        } else {
            const int32_t amount = chars::readWhole(result);
            // Example "1234567.50" with %2 $12: decimalWidth 3 puts commas 9 and then 6 bytes from
            // the end, giving "1,234,567.50".
            if (amount >= 1000000 || amount <= -1000000)
                insertSeparator(result, decimalWidth + 6);
            if (amount >= 1000 || amount <= -1000)
                insertSeparator(result, decimalWidth + 3);
            // May be negative when the value is wider than the width. Print mode hands it on;
            // preview adds at most 40 spaces in front.
            const int64_t pad = int64_t{width} - static_cast<int64_t>(result.size());
            if (mode == Mode::Print)
                out.count = saturateToInt(pad);
            else if (pad > 0)
                result.insert(0, static_cast<size_t>(std::min(pad, MaxAlignSpaces)), ' ');
        }
    }

    if (partFrom != 0 && partLength != 0) {
        // Positions count from 1, as the layouts were written; one before 1 is 1.
        const size_t from = static_cast<size_t>(std::max(partFrom, 1) - 1);
        // A negative length or a start past the end gives nothing. substr cuts a length that runs
        // past the end, so "&3,4" on "ABCDEFG" gives "CDEF".
        if (partLength < 0 || from >= result.size())
            result.clear();
        else
            result = result.substr(from, static_cast<size_t>(partLength));
    }

    // Asked only when printing with prompts set and something to print. The question names the
    // item without its "!", honorific and suffixes.
    if (ask && mode == Mode::Print && context.prompts && !result.empty()) {
        const std::string question = "項目名：" + utf8ForQuestion(piece) + "の" +
                                     utf8ForQuestion(result) + "は印刷しますか？";
        // A "no" blanks the text but keeps the pad count.
        if (!context.prompts->askYesNo(question))
            result.clear();
    }

    // Spacing comes last, so it spreads the final text, alignment spaces included.
    if (spacing > 0)
        result = SpaceSet(result, spacing);

    out.text = std::move(result);
    return out;
}

ItemResult MenuTextCheck(std::string_view expression, Mode mode, const ItemContext& context) {
    const sjis::Bytes m = chars::mask(expression);
    // A single piece returns its own count, the pad or date flag.
    if (m.find(';') == npos)
        return MenuCheckText(expression, mode, context);
    ItemResult out;
    for (size_t start = 0;;) {
        const size_t end = m.find(';', start);
        const ItemResult piece = MenuCheckText(
            expression.substr(start, end == npos ? npos : end - start), mode, context);
        // A division by zero in any piece blanks the whole expression.
        if (piece.divisionByZero)
            return {{}, 0, true};
        // Pieces are placed by leading spaces instead of offsets; a negative pad adds none. In
        // preview the count of several pieces stays 0.
        if (mode == Mode::Print && piece.count > 0)
            out.text.append(static_cast<size_t>(std::min<int64_t>(piece.count, MaxPiecePad)), ' ');
        out.text += piece.text;
        if (end == npos)
            break;
        start = end + 1;
    }
    return out;
}

} // namespace torvane::print
