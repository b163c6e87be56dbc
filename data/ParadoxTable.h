#pragma once

// Reading a Paradox table (a ".DB" file of the old data store) through pxlib: its fields
// and its records, value by value. The header is read by pxlib; the data blocks are walked
// here along their chain, a block at a time, each checked against the file's size and the
// header's block size, so that a damaged file (cut short, a wrong header, a broken chain)
// is refused with a message instead of being read past its end.
//
// Texts come as the bytes the file holds (Shift-JIS), nothing converted.

#include "common/Sjis.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace torvane::data {

// A table that cannot be read; what() names the file and the fault, in Japanese.
class ParadoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ParadoxTable {
public:
    enum class Kind { Text, Integer, Number, Logical, Unsupported };
    struct Field {
        std::string name; // UTF-8 (from the file's Shift-JIS name)
        Kind kind;
        int type;   // Paradox's field type code
        int length; // bytes in the record
        int offset; // from the record's start
    };
    // A field's value: absent (an empty field), text bytes, a whole number, a number or a
    // logical.
    using Value = std::variant<std::monostate, sjis::Bytes, int64_t, double, bool>;

    // Opens the table; throws ParadoxError for a file that cannot be opened or whose
    // header is not that of a Paradox table.
    explicit ParadoxTable(const std::filesystem::path& file);
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable&) = delete;
    ParadoxTable& operator=(const ParadoxTable&) = delete;

    const std::vector<Field>& fields() const { return fields_; }
    // The number of records the header counts.
    int recordCount() const { return records_; }

    // Walks every record in table order: `row` gets each record's values, one per field
    // (an Unsupported field is always absent). Throws ParadoxError when a data block lies
    // outside the file or the chain is broken; records handed out before stay handed out.
    void forEach(const std::function<void(const std::vector<Value>&)>& row);

private:
    Value decode(const Field& f, const char* record) const;

    std::filesystem::path file_;
    void* doc_ = nullptr; // pxdoc_t
    std::vector<Field> fields_;
    int records_ = 0;
    int recordSize_ = 0;
    int headerSize_ = 0;
    int blockSize_ = 0;
    unsigned fileBlocks_ = 0;
    unsigned firstBlock_ = 0;
    std::uintmax_t fileSize_ = 0;
    std::string errors_; // pxlib's messages while opening
};

} // namespace torvane::data
