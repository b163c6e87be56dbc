/*
 * Sums the amounts of a statement list, splits optional tax-inclusive expenses and formats amounts
 * as text. gatherSums makes one pass over the table, skipping rows whose title equals excluded,
 * and adds in wrapping 32-bit arithmetic. partsShare takes a rounded percentage of the parts sum.
 * compute turns the sums and choices into the shown figures, and amountText groups digits with
 * commas.
 */
#include "profit/Profit.h"

#include "store/Table.h"

#include <vector>

namespace torvane::profit {
namespace {

// 32-bit arithmetic that wraps, as the statement sums do.
int32_t wrap(int64_t v) {
    // Keeps the low 32 bits and reads them as signed: 2147483648 becomes −2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Integer division dropping the fraction, on the wrapped 32-bit value.
int32_t div(int64_t numerator, int32_t denominator) {
    // C++ division truncates toward zero, so −7 over 2 gives −3; callers pass only 100 or 105.
    return wrap(numerator) / denominator;
}

// The fields of the expense rows: 諸費用, then the amounts of the named expense boxes 1..4.
constexpr std::array<const char*, ExpenseRows> ExpenseFields{"諸費用", "部品代35", "作業工賃35",
                                                             "部品代34", "作業工賃34"};

} // namespace

// Expense 0 is always summed; expenses 1 to 4 only where shown[k] is true, and the rest stay at
// their initial value.
Sums gatherSums(store::Table& list, const sjis::Bytes& excluded,
                const std::array<bool, ExpenseRows>& shown) {
    // One pass over the list reading the fields a statement needs.
    std::vector<int> fields{list.requireField("タイトル"), list.requireField("部品代合計"),
                            list.requireField("作業工賃合計"), list.requireField("消費税")};
    for (const char* f : ExpenseFields)
        fields.push_back(list.requireField(f));
    Sums s;
    list.readValuesAnyOrder(fields, [&](std::vector<store::Value>& v) {
        if (v[0].textForm() == excluded)
            return;
        s.parts = wrap(int64_t{s.parts} + v[1].whole());
        s.labour = wrap(int64_t{s.labour} + v[2].whole());
        s.tax = wrap(int64_t{s.tax} + v[3].whole());
        for (size_t k = 0; k < ExpenseFields.size(); ++k)
            if (k == 0 || shown[k])
                s.expenses[k] = wrap(int64_t{s.expenses[k]} + v[4 + k].whole());
    });
    list.last();
    return s;
}

int32_t partsShare(const Sums& sums, int percent) {
    // Rounds by adding 50 before dividing by 100: 30 % of 12345 gives (370350+50)/100 = 3704.
    return div(wrap(int64_t{percent} * sums.parts) + int64_t{50}, 100);
}

// With taxIncluded each expense x is split into a 5/105 tax part and a 100/105 net, each rounded
// separately. x = 10500 gives tax (52500+50)/105 = 500 and net (1050000+50)/105 = 10000. Expenses
// not included count as 0. Partial sums are held in 64 bits and wrapped only at the end.
Shown compute(const Sums& sums, const Choices& choices, int32_t share) {
    Shown out;
    out.partsShare = share;
    out.labour = sums.labour;
    int64_t taxParts = 0;
    int64_t nets = 0;
    for (size_t k = 0; k < sums.expenses.size(); ++k) {
        const int32_t x = choices.included[k] ? sums.expenses[k] : 0;
        int32_t taxPart = 0;
        int32_t net = x;
        if (choices.taxIncluded) {
            taxPart = div(wrap(int64_t{x} * 5) + int64_t{50}, 105);
            net = div(wrap(int64_t{x} * 100) + int64_t{50}, 105);
        }
        out.expenses[k] = net;
        taxParts += taxPart;
        nets += net;
    }
    out.tax = wrap(sums.tax + taxParts);
    out.billed = wrap(int64_t{share} + sums.labour + sums.tax + nets + taxParts);
    return out;
}

// The sign offset keeps the minus out of the digit count, and at most two commas are inserted:
// 1234567 gives "1,234,567", −123456 gives "-123,456", −123 stays "-123". The result is prefixed
// with a backslash byte.
sjis::Bytes amountText(int32_t amount) {
    std::string digits = std::to_string(amount);
    const size_t sign = amount < 0 ? 1 : 0;
    if (digits.size() >= 7 + sign)
        digits.insert(digits.size() - 6, ",");
    if (digits.size() >= 4 + sign)
        digits.insert(digits.size() - 3, ",");
    return "\\" + digits;
}

} // namespace torvane::profit
