#pragma once

// 検索, 次を検索 and 前を検索: a walk over the statement list in its present order and
// filter to the next statement whose chosen field contains a text. The walk is no
// filter: the list stays as it is and only the current statement changes. Only the
// fields tested are read.

#include "common/Sjis.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {
namespace store {
class Table;
}
} // namespace torvane

namespace torvane::listing {

// The default 検索項目 list (without ReFind.INI), UTF-8.
std::vector<std::string> defaultFindFields();

// The fields a search on `fieldName` (UTF-8) tests: "作業内容" stands for the item names of
// slots 1 to 20; any other name is that field. A name the table lacks throws the data
// layer's "項目 '%s' が見つかりません".
std::vector<int> searchedFields(const store::Table& list, std::string_view fieldName);

// Whether `text` (CP932) contains `needle`, compared byte for byte. A hit must begin on a
// character, so a trail byte and the next lead byte never make up a character of the
// needle.
bool containsText(std::string_view text, std::string_view needle);

enum class FindFrom {
    First,   // 検索: the first statement of the list is tested first
    Next,    // 次を検索: from the statement after the current one
    Previous // 前を検索: from the statement before the current one, backwards
};

// Walks the list and makes the match current; returns whether there was one. Without a
// match the walk's end is current (the last statement, or the first going backwards).
// An empty needle finds nothing and moves nothing.
bool findStatement(store::Table& list, std::string_view fieldName, std::string_view needle,
                   FindFrom from);

// "検索項目 の 検索内容は、見つかりませんでした。" (UTF-8).
std::string notFoundMessage(std::string_view fieldNameUtf8, std::string_view needleUtf8);

} // namespace torvane::listing
