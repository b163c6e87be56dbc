#pragma once

// Paradox tables for the import tests, written by pxlib's own writing functions: fields of
// the given names (UTF-8 here, Shift-JIS in the file) and types, records of the given
// values (texts as raw Shift-JIS bytes, which may be invalid).

#include "common/Sjis.h"

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace torvane::test {

struct PxField {
    std::string name; // UTF-8
    char type;        // pxfAlpha, pxfShort, pxfLong, pxfNumber, pxfLogical, …
    int length;       // bytes (alpha: the text's room; others: their fixed size)
};

inline PxField pxText(std::string name, int length = 40) {
    return {std::move(name), pxfAlpha, length};
}
inline PxField pxLong(std::string name) {
    return {std::move(name), pxfLong, 4};
}
inline PxField pxShort(std::string name) {
    return {std::move(name), pxfShort, 2};
}
inline PxField pxNumber(std::string name) {
    return {std::move(name), pxfNumber, 8};
}
inline PxField pxLogical(std::string name) {
    return {std::move(name), pxfLogical, 1};
}

// A value of a record: nothing (an empty field), Shift-JIS text bytes, a whole number, a
// number, a logical.
using PxValue = std::variant<std::monostate, sjis::Bytes, long, double, bool>;
using PxRecord = std::vector<PxValue>;

// Writes a table a record at a time (the benchmark's 100,000 statements are never held).
class ParadoxWriter {
public:
    ParadoxWriter(const std::filesystem::path& file, std::vector<PxField> fields)
        : fields_(std::move(fields))
        , doc_(PX_new()) {
        // pxlib takes the field list over and frees it with the document.
        auto* defs = static_cast<pxfield_t*>(std::calloc(fields_.size(), sizeof(pxfield_t)));
        for (size_t i = 0; i < fields_.size(); ++i) {
            defs[i].px_fname = strdup(sjis::fromUtf8(fields_[i].name).c_str());
            defs[i].px_ftype = fields_[i].type;
            defs[i].px_flen = fields_[i].length;
            defs[i].px_fdc = 0;
        }
        if (PX_create_file(doc_, defs, static_cast<int>(fields_.size()), file.c_str(),
                           pxfFileTypNonIndexDB) < 0)
            throw std::runtime_error("PX_create_file failed: " + file.string());
        buffer_.resize(static_cast<size_t>(PX_get_recordsize(doc_)));
    }
    ~ParadoxWriter() {
        PX_close(doc_);
        PX_delete(doc_);
    }
    ParadoxWriter(const ParadoxWriter&) = delete;
    ParadoxWriter& operator=(const ParadoxWriter&) = delete;

    void add(const PxRecord& r) {
        std::fill(buffer_.begin(), buffer_.end(), 0);
        char* at = buffer_.data();
        for (size_t i = 0; i < fields_.size(); ++i) {
            const PxField& f = fields_[i];
            const PxValue v = i < r.size() ? r[i] : PxValue{};
            if (const auto* s = std::get_if<sjis::Bytes>(&v))
                std::memcpy(at, s->data(),
                            std::min<size_t>(s->size(), static_cast<size_t>(f.length)));
            else if (const auto* l = std::get_if<long>(&v)) {
                if (f.type == pxfShort)
                    PX_put_data_short(doc_, at, f.length, static_cast<short>(*l));
                else
                    PX_put_data_long(doc_, at, f.length, static_cast<int>(*l));
            } else if (const auto* d = std::get_if<double>(&v))
                PX_put_data_double(doc_, at, f.length, *d);
            else if (const auto* b = std::get_if<bool>(&v))
                PX_put_data_byte(doc_, at, f.length, *b ? 1 : 0);
            at += f.length;
        }
        if (PX_put_record(doc_, buffer_.data()) < 0)
            throw std::runtime_error("PX_put_record failed");
    }

private:
    std::vector<PxField> fields_;
    pxdoc_t* doc_;
    std::vector<char> buffer_;
};

inline void writeParadoxTable(const std::filesystem::path& file, const std::vector<PxField>& fields,
                              const std::vector<PxRecord>& records) {
    ParadoxWriter w(file, fields);
    for (const PxRecord& r : records)
        w.add(r);
}

} // namespace torvane::test
