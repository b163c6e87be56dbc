#pragma once

// The reading of a name typed into 氏名 fills ふりがな: each captured reading, in
// hiragana, goes after what ふりがな shows.

#include "common/Sjis.h"

#include <string_view>

namespace torvane::store {
class Table;
}

namespace torvane::input {

// Appends the reading (half-width katakana, as captured) in hiragana to the ふりがな shown,
// editing the statement if needed. Returns the reading in hiragana; empty when there was
// nothing to append (then nothing is written).
sjis::Bytes appendReading(store::Table& statement, std::string_view shownFurigana,
                          std::string_view reading);

} // namespace torvane::input
