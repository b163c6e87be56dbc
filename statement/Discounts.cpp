/*
 * Turns a statement line named with a discount caption into a negative labour amount. ServiceCheck
 * chooses the path only for a line whose parts and labour amounts are both still zero. The
 * ordinary discount asks for a target bill or a cut in the trailing digits and works back to the
 * pre-tax labour. The special discount takes a percentage of the labour total. Both write line n's
 * labour field and rerun DataCalc.
 */
#include "statement/Discounts.h"

#include "common/SettingsFile.h"
#include "statement/StatementRecord.h"
#include "store/Table.h"

namespace torvane::statement {
namespace {

bool isFresh(const store::Table& t, int n) {
    return t.integer(slotFieldName(SlotField::PartsAmount, n)) == 0 &&
           t.integer(slotFieldName(SlotField::LabourAmount, n)) == 0;
}

void ordinaryDiscount(store::Table& t, int n, const LiveSettings& live, DiscountDialogs& dialogs) {
    const std::array<sjis::Bytes, 4> choices = serviceChoices(t.text("請求額"));
    const auto answer = dialogs.askService(choices);

    int64_t discount = 0;
    const int wanted = settings::leadingInteger(answer.typed);
    // A typed figure is the bill wanted, so the discount is the gap to it. Otherwise a picked
    // choice such as 345円 cuts 345.
    if (wanted != 0)
        discount = t.integer("請求額") - wanted;
    else if (answer.choice >= 0 && answer.choice < 4)
        discount = settings::leadingInteger(choices[static_cast<size_t>(answer.choice)]);
    if (discount == 0)
        return;
    // Labour L with tax p adds L(100+p)/100 to the bill, so L = discount·100/(−100−p). A 345
    // discount at 10% gives 34500 / −110 = −313, because integer division drops the fraction.
    const int32_t divisor = sub32(-100, live.taxPercent);
    if (divisor == 0) {
        dialogs.tell("消費税が -100% のため、値引きを計算できません。\n"
                     "消費税の設定を確かめてください。");
        return;
    }
    const std::string labour = slotFieldName(SlotField::LabourAmount, n);
    const int32_t d = static_cast<int32_t>(discount);
    int32_t amount = mul32(d, 100) / divisor;
    t.ensureEditing();
    t.setInteger(labour, amount);
    DataCalc(t, 0, live);

    // One-yen correction: the tax's rounding may leave 1 or 9 at the end.
    const sjis::Bytes after = t.text("請求額");
    const char last = after.empty() ? '0' : after.back();
    if (last == '0')
        return;
    // A last digit of 1 takes a yen off the labour and 9 adds one, and then the statement is
    // calculated again.
    if (last == '1')
        amount = sub32(amount, 1);
    else if (last == '9')
        amount = add32(amount, 1);
    t.setInteger(labour, amount);
    DataCalc(t, 0, live);
}

void specialDiscount(store::Table& t, int n, const LiveSettings& live, DiscountDialogs& dialogs) {
    const int percent = settings::leadingInteger(dialogs.askSpecialPercent());
    if (percent == 0)
        return;
    const int32_t labourTotal = static_cast<int32_t>(t.integer("作業工賃合計"));
    t.ensureEditing();
    t.setInteger(slotFieldName(SlotField::LabourAmount, n),
                 mul32(percent, sub32(0, labourTotal)) / 100);
    DataCalc(t, 0, live);
}

} // namespace

std::array<sjis::Bytes, 4> serviceChoices(const sjis::Bytes& billed) {
    std::array<sjis::Bytes, 4> out;
    // Choice k is the bill's last k bytes plus 円. A bill of 12345 gives 5円, 45円, 345円 and 2345円,
    // and a shorter bill gives its whole text.
    for (size_t k = 1; k <= 4; ++k) {
        const size_t take = std::min(k, billed.size());
        out[k - 1] = billed.substr(billed.size() - take) + sjis::lit("円");
    }
    return out;
}

void ServiceCheck(store::Table& t, int n, const LiveSettings& live,
                  const DiscountCaptions& captions, DiscountDialogs& dialogs) {
    const sjis::Bytes name = t.text(slotFieldName(SlotField::Name, n));
    // A discount word renamed to nothing would make every empty line a discount.
    if (name.empty())
        return;
    if (name == captions.service && isFresh(t, n))
        ordinaryDiscount(t, n, live, dialogs);
    if (name == captions.specialService && isFresh(t, n))
        specialDiscount(t, n, live, dialogs);
}

} // namespace torvane::statement
