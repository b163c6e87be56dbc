/*
 * Lets print items read a table field's text by field name, and gives nothing for a field the
 * table does not have.
 */
#include "print/ItemContext.h"

#include "store/Table.h"

namespace torvane::print {

std::optional<sjis::Bytes> TableFields::text(std::string_view field) const {
    const int index = table_.fieldIndex(field);
    if (index < 0)
        return std::nullopt;
    return table_.value(index).textForm();
}

} // namespace torvane::print
