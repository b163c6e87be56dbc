#include "data/Restore.h"

#include "common/EraDate.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <cstdio>

namespace torvane::data {

bool toReiwa(sjis::Bytes& text) {
    static const sjis::Bytes heisei = sjis::lit("平成");
    // rfind at position 0 matches only a prefix, so a text that has 平成 further in is left as it
    // is.
    if (text.rfind(heisei, 0) != 0)
        return false;
    // The text is changed only if it equals the form rebuilt from the date read; if the given
    // 2000-01-01 is what comes back, the year check refuses it.
    const era::Date d = era::CharToDate(text, era::Date{2000, 1, 1});
    // Only the canonical form 平成ｙｙ年ｍｍ月ｄｄ日, which the date reads back to.
    char digits[32];
    // Example: 平成31年05月01日 reads as 2019-05-01, 2019 - 1988 gives 31, and 100 + 5 gives "105",
    // whose substr(1) is "05".
    std::snprintf(digits, sizeof digits, "%02d", d.year - 1988);
    const sjis::Bytes canonical =
        heisei + era::changeChar(digits) + sjis::lit("年") +
        era::changeChar(std::to_string(100 + d.month).substr(1)) + sjis::lit("月") +
        era::changeChar(std::to_string(100 + d.day).substr(1)) + sjis::lit("日");
    // A day before 2019-05-01, such as 平成31年04月30日, fails the date check and stays as written.
    if (canonical != text || d.year < 2019 || (d.year == 2019 && d.month < 5))
        return false;
    text = era::dateText(d);
    return true;
}

bool isDateField(std::string_view name) {
    return name == "作成日" || name == "入庫日" || name == "出庫日" || name == "車検期限" ||
           name == "点検日";
}

namespace {

// A name that does not convert to UTF-8 is kept as its raw bytes.
std::string utf8(const sjis::Bytes& cp932) {
    return sjis::toUtf8(cp932).value_or(cp932);
}

} // namespace

bool CsvLines::next(std::vector<sjis::Bytes>& values) {
    const size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos)
        return false;
    // Starting with one empty value means an empty line yields one empty value, and n commas yield
    // n + 1 values.
    values.assign(1, {});
    for (size_t i = at_; i < end; ++i) {
        const char c = bytes_[i];
        if (c == ',')
            values.emplace_back();
        else if (c != '\r')
            values.back() += c;
    }
    at_ = end + 1;
    ++line_;
    return true;
}

std::vector<sjis::Bytes> firstLine(std::string_view bytes) {
    const size_t end = bytes.find('\n');
    std::vector<sjis::Bytes> names(1);
    for (char c : bytes.substr(0, end)) {
        if (c == ',')
            names.emplace_back();
        else if (c != '\r')
            names.back() += c;
    }
    return names;
}

bool hasHeader(const std::vector<sjis::Bytes>& line, const store::Table& table) {
    return !line.empty() && table.hasField(utf8(line.front()));
}

bool isAddressBook(const std::filesystem::path& chosen) {
    return chosen.stem().string().find("住所録") != std::string::npos;
}

std::filesystem::path restoreFile(const std::filesystem::path& chosen) {
    std::filesystem::path file = chosen;
    file.replace_extension(".CSV");
    return file;
}

bool appendsTo(const std::filesystem::path& chosen) {
    return chosen.stem().string().find("分割") != std::string::npos;
}

RestoreResult restore(store::Table& list, std::string_view bytes,
                      const std::vector<sjis::Bytes>& columns, bool header, bool append) {
    if (bytes.find('\n') == std::string_view::npos)
        throw store::StoreError("リストアする行がありません（改行のないファイルです）。");
    if (columns.size() > MaxColumns)
        throw store::StoreError("列が多すぎます（" + std::to_string(columns.size()) + " 列、" +
                                std::to_string(MaxColumns) + " 列まで）。");
    list.checkBrowseMode(); // a pending edit is saved first, as any move saves it
    RestoreResult result;
    std::vector<std::string> names;
    std::vector<int> fields;
    for (const sjis::Bytes& c : columns) {
        names.push_back(utf8(c));
        // A negative index marks a name the table lacks; it is refused only when a line reaches
        // that column.
        fields.push_back(list.fieldIndex(names.back()));
    }

    try {
        // Declared inside the try, the transaction is destroyed during unwinding before the catch
        // block runs, so it has ended before refresh there reads the table.
        store::Database::Transaction all(list.database());
        list.setFiltered(false);
        if (!append)
            list.database().exec("DELETE FROM " + store::Database::quote(list.name()));
        list.refresh();
        // The month tabs and the window follow once, at the end.
        store::Table::AppendRun run(list);
        CsvLines lines(bytes);
        std::vector<sjis::Bytes> values;
        if (header)
            lines.next(values);
        while (lines.next(values)) {
            list.append();
            for (size_t c = 0; c < values.size(); ++c) {
                // A value past the mapped columns is named by its number, e.g. the sixth value
                // under five names as 6列目.
                if (c >= fields.size() || fields[c] < 0)
                    throw store::StoreError::unknownField(
                        c < names.size() ? names[c] : std::to_string(c + 1) + "列目");
                if (values[c].empty())
                    continue;
                if (isDateField(names[c]) && toReiwa(values[c]))
                    ++result.converted;
                try {
                    list.setText(names[c], values[c]);
                } catch (const store::StoreError& e) {
                    throw store::StoreError(std::string(e.what()) + "\n" +
                                            std::to_string(lines.lineNumber()) + " 行目 " +
                                            std::to_string(c + 1) + " 列目");
                }
            }
            try {
                list.post();
                ++result.restored;
            } catch (const store::Abort&) {
                list.cancel();
                ++result.skipped;
            }
        }
        all.commit();
    } catch (...) {
        // Rolled back: the list reads the table as it was.
        list.cancel();
        list.refresh();
        list.first();
        throw;
    }
    list.refresh();
    list.first();
    return result;
}

} // namespace torvane::data
