/*
 * Searches the statement list for a text without filtering it. searchedFields turns a field name
 * into the table's field indexes. containsText matches CP932 bytes only where a character begins.
 * findStatement walks the table from a start row in one direction, tests each record's texts of
 * those fields, and makes the first match current or, when nothing matches, the walk's end. The
 * table's recNo counts from 1, while walkTexts and its result count from 0.
 */
#include "listing/Search.h"

#include "store/Table.h"

namespace torvane::listing {

namespace {

constexpr std::string_view WorkField = "作業内容";
// The work field is searched as the numbered slots 1 to this value.
constexpr int SearchedSlots = 20;

} // namespace

std::vector<std::string> defaultFindFields() {
    return {"作業内容",       "タイトル", "作成日",       "入庫日",       "出庫日",   "受付担当",
            "整備担当",       "ふりがな", "氏名",         "郵便番号",     "住所",     "電話番号",
            "自動車登録番号", "車名",     "走行距離",     "コメント",     "初度登録", "型式",
            "型式指定番号",   "車台番号", "原動機の型式", "類別区分番号", "種別"};
}

std::vector<int> searchedFields(const store::Table& list, std::string_view fieldName) {
    if (fieldName != WorkField)
        return {list.requireField(fieldName)};
    std::vector<int> fields;
    // For example "作業内容" yields twenty indexes, for "作業内容1" to "作業内容20", so a hit in any slot
    // counts.
    for (int slot = 1; slot <= SearchedSlots; ++slot)
        fields.push_back(list.requireField(std::string(WorkField) + std::to_string(slot)));
    return fields;
}

bool containsText(std::string_view text, std::string_view needle) {
    // A needle longer than the text cannot fit in it, and an empty needle never matches.
    if (needle.empty() || needle.size() > text.size())
        return false;
    size_t hit = text.find(needle);
    if (hit == std::string_view::npos)
        return false;
    // Walk the characters up to each hit: a hit inside a double-byte character is none.
    size_t at = 0;
    // Hits come in rising order, so `at` only moves forward. It overshoots a hit that starts on a
    // trail byte: with a lead byte at 0 and a hit at 1, `at` goes from 0 to 2, and the search goes
    // on from 2.
    while (hit != std::string_view::npos) {
        while (at < hit)
            at += sjis::isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at == hit)
            return true;
        hit = text.find(needle, hit + 1);
    }
    return false;
}

bool findStatement(store::Table& list, std::string_view fieldName, std::string_view needle,
                   FindFrom from) {
    if (needle.empty())
        return false;
    // The fields are resolved before the empty test, so an unknown field name fails even on an
    // empty list.
    const std::vector<int> fields = searchedFields(list, fieldName);
    if (list.isEmpty())
        return false;
    // With recNo 5, current is 4, so Next starts at row 5 and Previous at row 3.
    const int current = list.recNo() - 1;
    const int direction = from == FindFrom::Previous ? -1 : 1;
    const int start = from == FindFrom::First ? 0 : current + direction;
    const int found =
        list.walkTexts(start, direction, fields, [&](int, const std::vector<sjis::Bytes>& texts) {
            for (const auto& t : texts)
                if (containsText(t, needle))
                    return true;
            return false;
        });
    if (found >= 0) {
        // The 0-based row goes back to the 1-based record number.
        list.setRecNo(found + 1);
        return true;
    }
    list.setRecNo(direction > 0 ? list.recordCount() : 1);
    return false;
}

std::string notFoundMessage(std::string_view fieldNameUtf8, std::string_view needleUtf8) {
    return std::string(fieldNameUtf8) + " の " + std::string(needleUtf8) +
           "は、見つかりませんでした。";
}

} // namespace torvane::listing
