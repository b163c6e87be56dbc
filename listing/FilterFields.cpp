/*
 * Compares the field name byte for byte with three date field names, without trimming.
 */
#include "listing/FilterFields.h"

namespace torvane::listing {

bool opensCalendar(std::string_view field) {
    return field == "作成日" || field == "入庫日" || field == "出庫日";
}

} // namespace torvane::listing
