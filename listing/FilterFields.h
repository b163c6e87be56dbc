#pragma once

// The statement fields a filter entry of the statement list can name, in the order the
// filter dialog offers them, and the date fields among them whose value is picked from
// the calendar.

#include <array>
#include <string_view>

namespace torvane::listing {

// Field names of the Request table (UTF-8).
inline constexpr std::array<std::string_view, 22> FilterFields = {
    "種別",         "作成日",       "入庫日",   "出庫日",   "タイトル",       "ふりがな",
    "氏名",         "郵便番号",     "住所",     "電話番号", "自動車登録番号", "車名",
    "走行距離",     "コメント",     "初度登録", "型式",     "型式指定番号",   "車台番号",
    "原動機の型式", "類別区分番号", "受付担当", "整備担当"};

// Whether a double click on the filter value opens the calendar for this field (UTF-8):
// 作成日, 入庫日 and 出庫日, written exactly so.
bool opensCalendar(std::string_view field);

} // namespace torvane::listing
