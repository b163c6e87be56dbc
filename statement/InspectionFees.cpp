/*
 * Works out the statutory inspection fees of the ledger's current vehicle and writes them into a
 * statement. classifyVehicle turns the ledger's kind, use, load and ownership into a FeeClass that
 * names a fee column and a first weight-tax rate. planInspectionFees reads 自賠責, 印紙代 and 諸費用 from
 * the fee table's first record and 重量税 from the weight table, and collects every field as a
 * pending write. applyInspectionFees carries out those writes and ends with InspectionStep.
 * callUpLedger plans before it copies anything, so a table that throws leaves the statement
 * untouched.
 */
#include "statement/InspectionFees.h"

#include "common/Numbers.h"
#include "statement/StatementRecord.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <algorithm>
#include <limits>

namespace torvane::statement {
namespace {

constexpr const char* Uses[] = {"乗用", "貨物", "特種", "乗合", "特殊"};

// 0 marks an unrecognised kind, and 普通 and 大型 share 3.
int kindNumber(const sjis::Bytes& kind) {
    if (kind == sjis::lit("軽自動車"))
        return 1;
    if (kind == sjis::lit("小型"))
        return 2;
    if (kind == sjis::lit("普通") || kind == sjis::lit("大型"))
        return 3;
    if (kind == sjis::lit("二輪"))
        return 4;
    return 0;
}

const char* useName(const sjis::Bytes& use) {
    for (const char* name : Uses)
        if (use == sjis::lit(name))
            return name;
    // Null tells classifyVehicle that the use was not recognised. A match returns the entry of
    // Uses itself, so the string outlives the call.
    return nullptr;
}

int32_t clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The one record of a fee table, read once; a table without it has no fees to give.
class FirstRecord {
public:
    FirstRecord(const store::Table& table, const char* caption)
        : table_(table) {
        if (table.isEmpty())
            throw store::StoreError(std::string(caption) + "（" + table.name() +
                                    "）にデータがありません。");
        row_ = table.readRow(0);
    }
    // A missing field throws the store's field error.
    int64_t whole(const std::string& field) const {
        const auto& value = row_[static_cast<size_t>(table_.requireField(field))];
        // A text that does not parse as a decimal counts as 0.
        return static_cast<int64_t>(numbers::parseDecimal(value.textForm()).value_or(0));
    }
    int32_t yen(const std::string& field) const { return clamp32(whole(field)); }

private:
    const store::Table& table_;
    std::vector<store::Value> row_;
};

using Write = FeePlan::Write;

// Amount r of the expense names goes to 諸費用 (r = 1) or to named amount box r − 1.
std::string expenseAmountTarget(int r) {
    return r == 1 ? std::string("諸費用") : expenseAmountField(r - 1);
}

void planExpenseAmounts(int32_t total, const store::Table& statement,
                        const store::Table& expenseNames,
                        const std::vector<sjis::Bytes>& classNames, bool spread,
                        std::vector<Write>& writes) {
    // Class position 1 is used when there are no class names. A 種別 not among them is overwritten
    // with the first class and also uses position 1.
    int k = 1;
    if (!classNames.empty()) {
        if (const auto position = vehicleClassPosition(statement.text("種別"), classNames))
            k = *position;
        else
            writes.push_back({"種別", classNames.front()});
    }
    // Called with two expense names or more: names 1 to n, each with an amount box, and
    // the amounts of every reserved slot written (two a slot, and 諸費用).
    const ExpenseLayout layout = expenseLayout(expenseNames.recordCount());
    const int n = layout.amountBoxes + 1;
    const int presetField = expenseNames.requireField("諸費用" + std::to_string(k));
    std::vector<int32_t> presets;
    std::vector<sjis::Bytes> text;
    for (int r = 0; r < n; ++r) {
        expenseNames.readTextsAt(r, {presetField}, text);
        presets.push_back(numbers::yen(numbers::parseDecimal(text.front()).value_or(0)));
    }
    std::vector<int32_t> amounts = spreadExpenses(total, presets, spread);
    // With 3 expense slots this gives 7 targets: 諸費用 and boxes 1 to 6. Missing amounts are written
    // as 0 and surplus ones are dropped.
    const int stored = 2 * layout.expenseSlotCount + 1;
    amounts.resize(static_cast<size_t>(stored), 0);
    for (int r = 1; r <= stored; ++r)
        writes.push_back({expenseAmountTarget(r), amounts[static_cast<size_t>(r - 1)]});
}

} // namespace

LedgerVehicle readLedgerVehicle(const store::Table& ledger) {
    LedgerVehicle v;
    v.kind = ledger.text("自動車の種別");
    v.use = ledger.text("用途");
    v.ownership = ledger.text("自家用事業用の別");
    v.load = ledger.integer("最大積載量");
    v.weight = ledger.integer("車両重量");
    // The larger of the two gross-weight fields counts, so one left at zero does not hide the
    // other.
    v.gross = std::max(ledger.integer("車両総重量"), ledger.integer("総重量"));
    return v;
}

Classification classifyVehicle(const LedgerVehicle& v) {
    const int kind = kindNumber(v.kind);
    const char* use = useName(v.use);
    if (!use)
        return {std::nullopt, sjis::lit("　用途　が認識できません！")};
    if (kind == 0)
        return {std::nullopt, sjis::lit("　自動車の種別　が認識できません！")};
    const std::string u = use;
    FeeClass f{u, u, kind, 0, 1};
    // A lorry over two tonnes of load has its own column.
    if (f.kind == 3 && u == "貨物" && v.load > 2000)
        f.kind = 4;
    // Every bus is in the first column.
    if (u == "乗合")
        f.kind = 1;
    // A special-purpose vehicle with a load capacity pays the bus row's fees and the
    // special rates of the weight tax.
    if ((f.kind == 2 || f.kind == 3) && u == "特種" && v.load > 0) {
        f.feeRow = "乗合";
        f.firstRate = 27;
    }
    // A 普通 貨物 with a 3000 kg load for business use ends as kind 4, column 8 and first rate 14. A
    // private 特種 of kind 2 with a load ends as column 2 with rates from 27.
    if (v.ownership == sjis::lit("事業用")) {
        f.column = f.kind + 4;
        f.firstRate += 13;
    } else {
        f.column = f.kind;
    }
    return {f, {}};
}

WeightTax weightTax(const store::Table& weightTable, const FeeClass& f, const LedgerVehicle& v) {
    const FirstRecord record(weightTable, "重量税の表");
    // 貨物 in column 4 or 8 and every 乗合 always go to the threshold table. Other vehicles in columns
    // 1, 5, 4 and 8 take a flat amount, and columns 2, 3, 6 and 7 fall through to the table as
    // well.
    const bool fromTable = (f.use == "貨物" && (f.column == 4 || f.column == 8)) || f.use == "乗合";
    if (!fromTable) {
        const char* flat = f.column == 1   ? "重量税軽"
                           : f.column == 5 ? "重量税軽貨物"
                           : f.column == 4 ? "重量税二輪"
                           : f.column == 8 ? "重量税二輪事業用"
                                           : nullptr;
        if (flat)
            return {record.yen(flat), false};
    }
    // Kilograms: 32 bits are plenty and keep the step arithmetic below from overflowing.
    const int64_t weight = std::clamp<int64_t>(f.feeRow == "乗用" ? v.weight : v.gross, 0,
                                               std::numeric_limits<int32_t>::max());
    const std::string base = "重量税" + f.use;
    // Rate i is field 重量税<use><firstRate+i−1>, so with firstRate 14, threshold 3 reads 重量税貨物16.
    const auto rate = [&](int i) { return record.yen(base + std::to_string(f.firstRate + i - 1)); };
    int last = 1;
    int64_t lastThreshold = 0;
    for (int i = 1; i <= 12; ++i) {
        const int64_t threshold = record.whole(base + "数値" + std::to_string(i));
        // Thresholds run from 数値1 to 数値12. A zero after the first ends the table early, while 数値1
        // itself may be zero.
        if (i >= 2 && threshold == 0)
            break;
        // The first threshold at or above the weight picks its rate. A weight of 1500 against
        // thresholds 1000 and 2000 selects rate 2.
        if (threshold >= weight)
            return {rate(i), false};
        last = i;
        lastThreshold = threshold;
    }
    // Heavier than the table reaches: the last rate, raised by the steps of s kilograms
    // beyond the last threshold, where the range's thirteenth entry gives s.
    const int32_t r = rate(last);
    const int64_t s = rate(13);
    // A step size of zero or less gives no step, so the last rate stands and beyondTable is set.
    if (s <= 0)
        return {r, true};
    // The weight is divided by s and rounded up, so 12300 kg with s = 1000 gives 13 steps.
    const int64_t steps = weight / s + (weight % s != 0 ? 1 : 0);
    const int64_t amount = r + (s * steps - lastThreshold) / s;
    return {clamp32(amount), false};
}

std::vector<int32_t> spreadExpenses(int32_t total, const std::vector<int32_t>& presets,
                                    bool spread) {
    std::vector<int32_t> amounts = presets;
    if (!spread || amounts.empty())
        return amounts;
    int32_t remainder = total;
    for (int32_t p : presets)
        remainder = sub32(remainder, p);
    // A total of 30000 over presets 5000, 0, 2000 leaves 23000 for the second name, giving 5000,
    // 23000, 2000. With no zero preset, the first name takes the remainder, even when it is
    // negative.
    const auto zero = std::find(amounts.begin(), amounts.end(), 0);
    auto& target = zero == amounts.end() ? amounts.front() : *zero;
    target = add32(target, remainder);
    return amounts;
}

FeePlan planInspectionFees(const store::Table& statement, const store::Table& ledger,
                           const store::Table& feeTable, const store::Table& weightTable,
                           const store::Table& expenseNames,
                           const std::vector<sjis::Bytes>& classNames, const FeeOptions& options) {
    FeePlan plan;
    FeeOutcome& out = plan.outcome;
    std::vector<Write>& writes = plan.writes;
    const LedgerVehicle vehicle = readLedgerVehicle(ledger);
    const Classification c = classifyVehicle(vehicle);
    // Only two or more expense-name records are spread over. One record or none means a single 諸費用
    // field.
    const bool named = expenseNames.recordCount() > 1;
    if (!c.fees) {
        out.failure = c.failure;
        // The expense names still get their presets when the fees are not spread.
        if (options.spreadOverExpenses || !named)
            return plan;
        planExpenseAmounts(0, statement, expenseNames, classNames, false, writes);
        plan.inspectionStep = true;
        return plan;
    }
    const FeeClass& f = *c.fees;
    out.computed = true;
    const FirstRecord fees(feeTable, "法定費用表");
    // Fee fields are named by row and column, for instance 自賠責貨物8 or 検査印紙乗用1.
    const std::string column = f.feeRow + std::to_string(f.column);
    writes.push_back({"自賠責", options.insuranceBroughtIn ? 0 : fees.yen("自賠責" + column)});
    const WeightTax tax = weightTax(weightTable, f, vehicle);
    out.beyondTable = tax.beyondTable;
    out.weight = f.feeRow == "乗用" ? vehicle.weight : vehicle.gross;
    writes.push_back({"重量税", tax.amount});
    writes.push_back({"印紙代", fees.yen("検査印紙" + column)});
    int32_t total = fees.yen("諸費用" + column);
    if (options.temporaryPlate) {
        const int32_t plate = fees.yen("仮ナンバー");
        // Without expense names, the plate cost joins the 諸費用 total. With them, it becomes its own
        // priced and named line in the first free row.
        if (!named) {
            total = add32(total, plate);
        } else {
            const int slot = expenseFreeRowSlot(1);
            writes.push_back({slotFieldName(SlotField::UnitPrice, slot), plate});
            writes.push_back({slotFieldName(SlotField::Name, slot), sjis::lit("仮ナンバー")});
        }
    }
    if (named)
        planExpenseAmounts(total, statement, expenseNames, classNames, options.spreadOverExpenses,
                           writes);
    else
        writes.push_back({"諸費用", total});
    plan.inspectionStep = true;
    return plan;
}

void applyInspectionFees(store::Table& statement, const FeePlan& plan, const LiveSettings& live) {
    if (!plan.inspectionStep)
        return;
    // Writes go in plan order, so a later write to the same field wins.
    statement.ensureEditing();
    for (const Write& w : plan.writes) {
        if (const auto* yen = std::get_if<int32_t>(&w.value))
            statement.setInteger(w.field, *yen);
        else
            statement.setText(w.field, std::get<sjis::Bytes>(w.value));
    }
    // InspectionStep runs only after every planned field is in place.
    InspectionStep(statement, live);
}

CallUpResult callUpLedger(store::Table& statement, const store::Table& ledger,
                          const FeeSources* fees, const std::filesystem::path& kenAll,
                          const CopyOptions& copy, const era::Date& today) {
    FeePlan plan;
    // Fees are planned before copyFromLedger writes anything, so a fee table that throws stops the
    // call-up with the statement unchanged.
    if (fees)
        plan = planInspectionFees(statement, ledger, fees->feeTable, fees->weightTable,
                                  fees->expenseNames, fees->classNames, fees->options);
    CallUpResult result;
    result.checkDateMessage = copyFromLedger(statement, ledger, kenAll, copy, today);
    result.linkMarker = ledgerLinkMarker();
    if (fees) {
        // For an unrecognised vehicle, the link marker shows the failure text instead of 車検.
        if (!plan.outcome.computed)
            result.linkMarker = plan.outcome.failure;
        applyInspectionFees(statement, plan, fees->live);
        result.fees = plan.outcome;
    }
    return result;
}

std::string beyondTableMessage(int64_t weight) {
    return "重量税の表は車両の重量（" + std::to_string(weight) +
           " kg）まで届いていません。\n表の最後の税額を重量税にしました。";
}

} // namespace torvane::statement
