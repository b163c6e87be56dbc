#pragma once

// The statutory fees of a vehicle inspection: 自賠責, 重量税, 印紙代 and 諸費用, taken from
// the fee tables (Expense, WeightTax) for the vehicle of an inspection-ledger record, and
// 諸費用 spread over the workshop's expense names (ReExpense) with their per-class presets.

#include "common/Sjis.h"
#include "statement/Calculation.h"
#include "statement/LedgerCallUp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace torvane::store {
class Table;
}

namespace torvane::statement {

// What a ledger record says about the vehicle, as far as the fees need it.
struct LedgerVehicle {
    sjis::Bytes kind;      // 自動車の種別: 軽自動車, 小型, 普通, 大型, 二輪
    sjis::Bytes use;       // 用途: 乗用, 貨物, 特種, 乗合, 特殊
    sjis::Bytes ownership; // 自家用事業用の別: 事業用 for business use
    int64_t load = 0;      // 最大積載量, kg
    int64_t weight = 0;    // 車両重量, kg
    int64_t gross = 0;     // the larger of 車両総重量 and 総重量, kg
};
// The ledger's current record.
LedgerVehicle readLedgerVehicle(const store::Table& ledger);

// Where a vehicle's fees stand in the fee tables.
struct FeeClass {
    std::string use;    // as classified (UTF-8); names the weight-tax thresholds and rates
    std::string feeRow; // the use whose fee fields apply (a 特種 with a load: 乗合)
    int kind = 0;       // 1 light, 2 small, 3 standard and large, 4 two-wheeled, as adjusted
    int column = 0;     // the fee column c: the kind, plus 4 for business use
    int firstRate = 1;  // the weight-tax rates are firstRate … firstRate + 12
};

struct Classification {
    std::optional<FeeClass> fees;
    // When the kind or the use is not recognised: what the link marker keeps instead of
    // the fees ("　用途　が認識できません！" when both fail).
    sjis::Bytes failure;
};
Classification classifyVehicle(const LedgerVehicle& vehicle);

struct WeightTax {
    int32_t amount = 0;
    // The vehicle weighs more than the weight table reaches and the table gives no step
    // to go on with: the amount is the table's last rate.
    bool beyondTable = false;
};
// 重量税 of a classified vehicle from the first record of the weight table: a flat amount
// for light and two-wheeled vehicles, else the rate of the first threshold that reaches the
// vehicle's weight. Throws the store's field error for a field the table lacks.
WeightTax weightTax(const store::Table& weightTable, const FeeClass& fees,
                    const LedgerVehicle& vehicle);

// The two check boxes of the call-up dialog and the expense list's option.
struct FeeOptions {
    bool temporaryPlate = false;     // 仮ナンバー代を付けます。
    bool insuranceBroughtIn = false; // 自賠責保険は持ち込みです。
    bool spreadOverExpenses = true;  // 車検管理表より計算する。
};

// The amounts of the expense names 1..n (n at most 7) for the fee total F: each name's
// preset, and with `spread` the remainder F − Σ presets added to the first name whose
// preset is 0 (name 1 when none is).
std::vector<int32_t> spreadExpenses(int32_t total, const std::vector<int32_t>& presets,
                                    bool spread);

struct FeeOutcome {
    bool computed = false; // false: the vehicle was not recognised
    sjis::Bytes failure;   // then: the text for the link marker
    bool beyondTable = false;
    int64_t weight = 0; // the weight looked up, for telling the user
};

// What the fee calculation will write: read from the tables first, written in one go.
struct FeePlan {
    struct Write {
        std::string field;
        std::variant<int32_t, sjis::Bytes> value;
    };
    FeeOutcome outcome;
    std::vector<Write> writes;
    bool inspectionStep = false; // the totals follow
};

// Reads the fees of the ledger's current record for the statement without changing
// anything: a field or a record missing from a fee table throws the store's error.
// `classNames` are the vehicle classes (the positions of the presets 諸費用k).
FeePlan planInspectionFees(const store::Table& statement, const store::Table& ledger,
                           const store::Table& feeTable, const store::Table& weightTable,
                           const store::Table& expenseNames,
                           const std::vector<sjis::Bytes>& classNames, const FeeOptions& options);
// Writes the planned fields and ends with the inspection step.
void applyInspectionFees(store::Table& statement, const FeePlan& plan, const LiveSettings& live);

// What the fees of an inspection statement are computed from.
struct FeeSources {
    const store::Table& feeTable;
    const store::Table& weightTable;
    const store::Table& expenseNames;
    const std::vector<sjis::Bytes>& classNames;
    FeeOptions options;
    LiveSettings live;
};

// What calling up a ledger record came to.
struct CallUpResult {
    sjis::Bytes linkMarker; // in force until the statement is saved or cancelled
    std::optional<std::string> checkDateMessage; // 点検日 could not be filled: why
    FeeOutcome fees;                             // of an inspection statement
};

// OK of the call-up dialog: the ledger's current record copied into the statement
// (copyFromLedger) and, for an inspection statement (`fees` given), its fees. The fees are
// read before anything is written: a fee table that lacks a field throws the store's error
// with the statement as it was. The link marker shows the call-up, or why the vehicle's
// fees could not be computed.
CallUpResult callUpLedger(store::Table& statement, const store::Table& ledger,
                          const FeeSources* fees, const std::filesystem::path& kenAll,
                          const CopyOptions& copy, const era::Date& today);

// The message for a weight beyond the weight table.
std::string beyondTableMessage(int64_t weight);

} // namespace torvane::statement
