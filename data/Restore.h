#pragma once

// Reading statements back from a CSV file: a backup, or any comma-separated text of
// statement values. The file is read byte by byte: a comma ends a value, an LF ends a
// value and a line, a CR is dropped wherever it stands; there is no quoting. Only lines
// ended by LF count. A restore is all or nothing: every statement goes in within one
// transaction, and a column or value the table cannot take leaves the table exactly as it
// was, with the data layer's message, the line and the column.

#include "common/Sjis.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

namespace store {
class Table;
}

namespace data {

// The most columns a line may name.
inline constexpr size_t MaxColumns = 250;

// The values of each LF-ended line, one line at a time.
class CsvLines {
public:
    explicit CsvLines(std::string_view bytes)
        : bytes_(bytes) {}
    // The next line's values; false at the end (a last line without LF is no line).
    bool next(std::vector<sjis::Bytes>& values);
    // The number of the line last given, from 1.
    int lineNumber() const { return line_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    int line_ = 0;
};

// The names of line 1 (up to its LF, or the end of the file).
std::vector<sjis::Bytes> firstLine(std::string_view bytes);
// Whether line 1 is a header: its first name is a field of the table.
bool hasHeader(const std::vector<sjis::Bytes>& firstLine, const store::Table& table);

// 住所録 files cannot be restored.
bool isAddressBook(const std::filesystem::path& chosen);
// The file a chosen name reads: its extension, whatever it is, becomes ".CSV".
std::filesystem::path restoreFile(const std::filesystem::path& chosen);
// A file that is added to the statements there: a name with "分割".
bool appendsTo(const std::filesystem::path& chosen);

// A restored era date text of the old calendar that names a day of 令和: 平成31年05月01日
// and later (in the canonical form 平成ｙｙ年ｍｍ月ｄｄ日 only) become their 令和 form, so
// that they fall into their month tab. True when the text was changed.
bool toReiwa(sjis::Bytes& text);
// The statement fields holding era date texts (UTF-8 names): 作成日, 入庫日, 出庫日,
// 車検期限, 点検日.
bool isDateField(std::string_view name);

struct RestoreResult {
    int restored = 0;
    int skipped = 0;   // refused at their save (a check, a question answered No)
    int converted = 0; // 平成 dates from 2019-05-01 on stored as 令和
};

// Restores the file's statements into the list's table: with `columns` as the column map
// (CP932 field names; with a header, its names, and line 1 is not a statement), replacing
// every statement unless `append`. Each statement is saved through the table's own save
// steps (its checks and questions); one refused is skipped. Throws store::StoreError (the
// table as it was) for a column that is no field, a value a field cannot take, more than
// MaxColumns columns or a file without any line. At the end the list holds every
// statement, unfiltered, its first one current.
RestoreResult restore(store::Table& list, std::string_view bytes,
                      const std::vector<sjis::Bytes>& columns, bool header, bool append);

} // namespace data
} // namespace torvane
