/*
 * Reads the column numbers from PostData.INI and loads a CP932 CSV file into PostData. PostalRow
 * splits each line and takes the code and the joined address from the configured columns.
 * importPostData replaces the table row by row inside one transaction. postalColumnsGiveNothing
 * runs the same extraction over the first lines, so the user can be warned before an import that
 * would store only empty values.
 */
#include "input/PostalImport.h"

#include "common/Prompts.h"
#include "common/SettingsFile.h"
#include "common/Sjis.h"
#include "input/Cp932Search.h"
#include "input/CsvLines.h"
#include "store/Database.h"

#include <string_view>
#include <vector>

namespace torvane::input {
namespace {

// Columns kept per line; later ones are dropped.
constexpr size_t MaxColumns = 50;

// The UTF-8 form is bound when the bytes convert.
void bindCp932(store::Statement& st, int index, std::string_view cp932) {
    if (auto utf8 = sjis::toUtf8(cp932))
        st.bindText(index, *utf8);
    else
        st.bindBlob(index, cp932); // kept as its bytes, as the table keeps such text
}

} // namespace

PostalColumns readPostalColumns(const std::filesystem::path& dataDirectory) {
    PostalColumns c;
    const auto lines = settings::read(dataDirectory / PostalColumnsFile);
    if (!lines)
        return c;
    c.code = settings::leadingInteger(lines->line(1));
    for (size_t i = 0; i < c.address.size(); ++i)
        c.address[i] = settings::leadingInteger(lines->line(i + 2));
    return c;
}

namespace {

// The code and the address a line gives under the columns.
class PostalRow {
public:
    explicit PostalRow(const PostalColumns& columns)
        : columns_(columns) {}

    void read(std::string_view line) {
        // One more than kept, to tell whether the fiftieth column is the line's last.
        splitColumns(line, cols_, MaxColumns + 1);
        // E.g. a line with 51 columns: the split yields 51, cutOff_ is set, and the 50th column is
        // then handled like any inner column, quotes stripped.
        cutOff_ = cols_.size() > MaxColumns;
        if (cutOff_)
            cols_.resize(MaxColumns);
        code_ = column(columns_.code);
        address_.clear();
        // The three parts are joined with no separator; a part naming no column adds nothing.
        for (int n : columns_.address)
            address_.append(column(n));
    }

    std::string_view code() const { return code_; }
    const sjis::Bytes& address() const { return address_; }

private:
    std::string_view column(int number) const {
        // Numbers are 1-based: 0, negatives and numbers past the line's end give an empty column.
        if (number < 1 || static_cast<size_t>(number) > cols_.size())
            return {};
        const std::string_view raw = cols_[static_cast<size_t>(number - 1)];
        // Because this returns early, the last column also skips the place-holder checks and the
        // quote stripping below.
        if (static_cast<size_t>(number) == cols_.size() && !cutOff_)
            return raw; // the last column as it is
        // The 一円 search goes by whole CP932 characters, so the trail byte of another character
        // cannot start a false match.
        if (raw == quotedNotListed_ || cp932::contains(raw, wholeArea_))
            return {};
        // E.g. "ABC" in quotes gives ABC, and a lone quote gives empty. The first and last bytes
        // are dropped whatever the last byte is.
        if (!raw.empty() && raw.front() == '"')
            return raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : std::string_view();
        return raw;
    }

    const PostalColumns columns_;
    const sjis::Bytes quotedNotListed_ = "\"" + sjis::lit("以下に掲載がない場合") + "\"";
    const sjis::Bytes wholeArea_ = sjis::lit("一円");
    // The columns and code_ are views of the line given to read, valid only while that line is.
    std::vector<std::string_view> cols_;
    bool cutOff_ = false;
    std::string_view code_;
    sjis::Bytes address_;
};

} // namespace

int importPostData(store::Database& db, const std::filesystem::path& csv,
                   const PostalColumns& columns) {
    CsvLines lines(csv);
    // The transaction opens before the DELETE, so an exception from reading or inserting leaves
    // the old rows in place.
    store::Database::Transaction transaction(db);
    db.exec("DELETE FROM \"PostData\"");
    store::Statement insert =
        db.prepare("INSERT INTO \"PostData\" (\"郵便番号７桁\", \"住所\") VALUES (?, ?)");

    PostalRow row(columns);
    int rows = 0;
    std::string_view line;
    while (lines.next(line)) {
        row.read(line);
        bindCp932(insert, 1, row.code());
        bindCp932(insert, 2, row.address());
        insert.step();
        // reset lets the one prepared statement run again for the next line.
        insert.reset();
        // Every line counts as a row, even one with an empty code and address.
        ++rows;
    }
    transaction.commit();
    return rows;
}

bool postalColumnsGiveNothing(const std::filesystem::path& csv, const PostalColumns& columns) {
    CsvLines lines(csv);
    PostalRow row(columns);
    int read = 0;
    std::string_view line;
    // Reads at most PostalColumnsCheckLines lines and stops at the first one that gives both a
    // code and an address.
    while (read < PostalColumnsCheckLines && lines.next(line)) {
        ++read;
        row.read(line);
        if (!row.code().empty() && !row.address().empty())
            return false;
    }
    // An empty file gives false, so there is no warning when nothing was read.
    return read > 0;
}

std::optional<int> importPostData(store::Database& db, const std::filesystem::path& csv,
                                  const PostalColumns& columns, Prompts& prompts) {
    // The check opens the file once and the import reads it again from the start.
    if (postalColumnsGiveNothing(csv, columns) &&
        !prompts.askYesNo("郵便番号と住所が空です。PostData.INI の列番号を確認してください。"
                          "続けますか？"))
        return std::nullopt;
    return importPostData(db, csv, columns);
}

} // namespace torvane::input
