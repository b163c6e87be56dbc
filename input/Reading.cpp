/*
 * Converts a captured reading to hiragana and writes it after the shown ふりがな, putting the
 * statement into editing only when there is something to add.
 */
#include "input/Reading.h"

#include "input/Kana.h"
#include "store/Table.h"

namespace torvane::input {

sjis::Bytes appendReading(store::Table& statement, std::string_view shownFurigana,
                          std::string_view reading) {
    sjis::Bytes hiragana = KanaToHiragana(reading);
    if (hiragana.empty())
        return hiragana;
    statement.ensureEditing();
    statement.setText("ふりがな", sjis::Bytes(shownFurigana) + hiragana);
    return hiragana;
}

} // namespace torvane::input
