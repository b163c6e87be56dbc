#include "settings/Workshop.h"

#include "input/Cp932Search.h"

namespace torvane {

bool Workshop::commentIsReception() const {
    // By characters, not bytes: a trail byte and the next lead byte never make a match.
    return input::cp932::contains(words.comment, sjis::lit("受付番号"));
}

statement::LiveSettings Workshop::live() const {
    return {labourRate_, taxPercent_, words.taxExempt, expenseSlotCount};
}

statement::DiscountCaptions Workshop::discountCaptions() const {
    return {words.service, words.specialService};
}

} // namespace torvane
