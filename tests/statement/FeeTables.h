#pragma once

// Fee tables whose every amount tells where it came from: use u (1 乗用 … 5 特殊), fee
// column c, weight-tax rate i; the weight thresholds are 500, 1000, … 6000 kg.

#include "store/Database.h"
#include "store/Table.h"

#include <string>

namespace test {

inline const char* const Uses[] = {"乗用", "貨物", "特種", "乗合", "特殊"};

inline int32_t insuranceOf(int u, int c) {
    return 20000 + u * 100 + c;
}
inline int32_t stampOf(int u, int c) {
    return 1000 + u * 10 + c;
}
inline int32_t feeTotalOf(int u, int c) {
    return 5000 + u * 100 + c;
}
inline int32_t rateOf(int u, int i) {
    return u * 100000 + i;
}
inline constexpr int32_t TemporaryPlate = 750;
inline constexpr int32_t Light = 6600, LightBusiness = 5200, TwoWheeled = 3800,
                         TwoWheeledBusiness = 2500;

inline void fillFeeTables(torvane::store::Database& db) {
    using torvane::store::Table;
    {
        Table fees(db, "Expense");
        fees.append();
        for (int u = 1; u <= 5; ++u)
            for (int c = 1; c <= 8; ++c) {
                const std::string suffix = std::string(Uses[u - 1]) + std::to_string(c);
                fees.setInteger("自賠責" + suffix, insuranceOf(u, c));
                fees.setInteger("検査印紙" + suffix, stampOf(u, c));
                fees.setInteger("諸費用" + suffix, feeTotalOf(u, c));
            }
        fees.setInteger("仮ナンバー", TemporaryPlate);
        fees.post();
    }
    Table w(db, "WeightTax");
    w.append();
    for (int u = 1; u <= 5; ++u) {
        const std::string base = std::string("重量税") + Uses[u - 1];
        // The thirteenth threshold and the thirteenth rate of each range unused.
        for (int i = 1; i <= 12; ++i)
            w.setInteger(base + "数値" + std::to_string(i), 500 * i);
        const int rates = u == 3 ? 52 : 26;
        for (int i = 1; i <= rates; ++i)
            w.setInteger(base + std::to_string(i), i % 13 == 0 ? 0 : rateOf(u, i));
    }
    w.setInteger("重量税軽", Light);
    w.setInteger("重量税軽貨物", LightBusiness);
    w.setInteger("重量税二輪", TwoWheeled);
    w.setInteger("重量税二輪事業用", TwoWheeledBusiness);
    w.post();
}

} // namespace test
