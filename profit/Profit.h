#pragma once

// The profit of a period: the sums of the counted statements of the list and what the
// 利益計算 dialog shows of them. Every amount is a 32-bit whole number that wraps as the
// statement sums do.

#include "common/Sjis.h"

#include <array>
#include <cstdint>
#include <string>

namespace torvane {
namespace store {
class Table;
}

namespace profit {

// Expense rows of the dialog: 諸費用, then the four named expense boxes that take part.
constexpr int ExpenseRows = 5;

struct Sums {
    int32_t parts = 0;  // 部品代合計
    int32_t labour = 0; // 作業工賃合計
    int32_t tax = 0;    // 消費税
    std::array<int32_t, ExpenseRows> expenses{};
};

// Visits every statement of the list once (in no set order) and adds up those whose
// タイトル is not exactly `excluded`. Expense row k (2..5) is added only when `shown[k-1]`
// says its box exists; row 1 always is. The last statement is current afterwards.
Sums gatherSums(store::Table& list, const sjis::Bytes& excluded,
                const std::array<bool, ExpenseRows>& shown);

struct Choices {
    int percent = 100;        // of the parts total counted as profit
    bool taxIncluded = false; // 税込み計算: the expenses hold 5 % tax to split off
    std::array<bool, ExpenseRows> included{true, true, true, true, true};
};

struct Shown {
    std::array<int32_t, ExpenseRows> expenses{}; // net of each row
    int32_t partsShare = 0;
    int32_t labour = 0;
    int32_t tax = 0;
    int32_t billed = 0;
};

// The parts share at a percentage: (percent × P + 50) div 100.
int32_t partsShare(const Sums& sums, int percent);

// Every box from the sums; the parts share as given (it changes only with the percentage).
Shown compute(const Sums& sums, const Choices& choices, int32_t partsShare);

// "\" (shown as the yen sign) and the amount with the money grouping rule: a comma before
// the last six digits from seven digits on, then one before the last three from four on;
// at most two (1234567890 -> \1234,567,890).
sjis::Bytes amountText(int32_t amount);

} // namespace profit
} // namespace torvane
