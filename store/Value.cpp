/*
 * Turns a Value into three forms: the text a backup writes, a double for sums, and a whole number
 * built on that double.
 */
#include "store/Value.h"

#include "common/Numbers.h"

namespace torvane::store {

sjis::Bytes Value::textForm() const {
    if (isNull())
        return {};
    if (isInteger())
        return numbers::format(integer());
    if (isReal())
        return numbers::format(real());
    return text();
}

double Value::number() const {
    if (isInteger())
        return static_cast<double>(integer());
    if (isReal())
        return real();
    if (isText())
        return numbers::parseDecimal(text()).value_or(0.0);
    return 0.0;
}

int64_t Value::whole() const {
    // A text that is no decimal, such as "abc", reads as 0.0 in number() and so comes out as
    // numbers::yen(0.0).
    return isInteger() ? integer() : numbers::yen(number());
}

} // namespace torvane::store
