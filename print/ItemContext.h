#pragma once

// What an item expression reads when it is evaluated: the statement's fields as stored
// text, the workshop's settings in force (company lines, expense titles, captions), the
// date options of the open pattern and, in print mode, where its questions go.

#include "common/Prompts.h"
#include "common/Sjis.h"

#include <optional>
#include <string_view>

namespace torvane {

class Workshop;

namespace store {
class Table;
}

namespace print {

// The fields of one statement by name (UTF-8, as the store names its fields), in their
// stored text form (whole numbers without separators, era date texts, "True"/"False");
// nothing when there is no such field.
class StatementFields {
public:
    virtual ~StatementFields() = default;
    virtual std::optional<sjis::Bytes> text(std::string_view field) const = 0;
};

// The current record of a statement table.
class TableFields final : public StatementFields {
public:
    explicit TableFields(const store::Table& table)
        : table_(table) {}
    std::optional<sjis::Bytes> text(std::string_view field) const override;

private:
    const store::Table& table_;
};

// 日付の表示 and 日付の幅 of the open pattern.
struct DateOptions {
    bool asStored = false; // "True": dates print with their era name and units
    int width = 0;         // 0..10: each blanked unit becomes width + 2 spaces
};

struct ItemContext {
    const StatementFields& statement;
    const Workshop& workshop;
    DateOptions dates;
    // Asked for "!" items in print mode; none: such items print without asking.
    Prompts* prompts = nullptr;
};

} // namespace print
} // namespace torvane
