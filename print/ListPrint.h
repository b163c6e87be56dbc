#pragma once

// 一覧印刷: the statement list as lines of plain text, one line per statement, the chosen
// fields in fixed-width columns (widths in bytes of Shift-JIS text), with the settings of
// 一覧印刷設定 (RePrint.INI and RePrintPat.INI). The lines are made here; a print job then
// draws them one under another in the print font, a new page when a page is full.

#include "common/EraDate.h"
#include "common/Sjis.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace torvane {
namespace store {
class Table;
}
} // namespace torvane

namespace torvane::print {

// The window-text colour, the colour of the print font by default.
inline constexpr int WindowTextColour = -16777208;
// The character set number of a Shift-JIS font.
inline constexpr int ShiftJisCharset = 128;

struct ListPrintSettings {
    // RePrint.INI
    int charset = ShiftJisCharset;
    int colour = WindowTextColour;
    int height = -12;
    sjis::Bytes fontName = sjis::lit("ＭＳ 明朝");
    int fontSize = 9;
    int howMany = 1; // 出力件数: 0 the current statement only, 1 every statement of the list
    int what = 0;    // 出力方法: 0 the chosen fields, 1 the list page as on screen
    sjis::Bytes perJob = "5";          // statements per print job, as typed
    sjis::Bytes border = "40";         // length of the border line in characters, as typed
    std::vector<sjis::Bytes> unchosen; // 出力しない項目
    std::vector<sjis::Bytes> chosen;   // 出力する項目, in print order
    // RePrintPat.INI
    sjis::Bytes title;
    sjis::Bytes titlePosition;
    sjis::Bytes titleSize;
    sjis::Bytes datePosition;
    sjis::Bytes dateSize;
    bool grouping = false; // 位取り点の付加

    bool currentOnly() const { return howMany == 0; }
    bool screenOutput() const { return what == 1; }
};

inline constexpr int PrintableFieldCount = 244;
// The 244 field names of the statement table's standard order (CP932): every field a list
// can print, the first list of a new dialog.
std::vector<sjis::Bytes> printableFields();

// The settings from the two files; an absent file keeps the defaults. Throws FileError.
ListPrintSettings readListPrintSettings(const std::filesystem::path& dataDirectory);
// Rewrites both files. Throws FileError.
void writeListPrintSettings(const std::filesystem::path& dataDirectory,
                            const ListPrintSettings& settings);

// One column of the printed list.
struct ListColumn {
    sjis::Bytes name; // field name (CP932)
    int width = 0;    // bytes
    bool text = true; // text column (left-aligned) or numeric column (right-aligned)
};

// Whether a field prints as a text column (CP932 name).
bool isTextColumn(std::string_view name);
// The text left-aligned in `width` bytes: padded with spaces, cut to the width. A cut
// through a double-byte character prints its first half as a space.
sjis::Bytes leftAligned(std::string_view text, int width);
// The text right-aligned in `width` bytes: spaces in front, the last `width` bytes kept; a
// double-byte character cut in half leaves a space.
sjis::Bytes rightAligned(std::string_view text, int width);
// Digit grouping of a numeric text: commas before the last six and the last three digits
// of its whole part, when the whole number at its start reaches a million or a thousand
// (either sign).
sjis::Bytes grouped(std::string_view text);

// The columns of the chosen fields with their widths, from the current record of the
// length table. A name the length table lacks throws "項目 '%s' が見つかりません".
std::vector<ListColumn> chosenColumns(const store::Table& lengths,
                                      const std::vector<sjis::Bytes>& names);

// One line of a print job; `pointSize` 0 is the print font's size.
struct PrintLine {
    sjis::Bytes text;
    int pointSize = 0;
    bool operator==(const PrintLine&) const = default;
};
using PrintJob = std::vector<PrintLine>;

// The print jobs of the list: date, title, header and border lines at the top of the first
// job, then a line and a border line per statement, a new job after every `perJob`
// statements (0, or no number: one job). With currentOnly just the current statement. The
// statements are read without moving the cursor (a pending edit is saved first). A column
// the statement table lacks throws "項目 '%s' が見つかりません" before anything is made.
std::vector<PrintJob> listPrintJobs(store::Table& list, const ListPrintSettings& settings,
                                    const std::vector<ListColumn>& columns, const era::Date& today);

// The list page as on screen: its columns in display order with their widths, a header
// line, a border line as long as the row, then one line per statement, in one job.
std::vector<PrintJob> screenListJobs(store::Table& list, const std::vector<ListColumn>& columns,
                                     bool grouping);

} // namespace torvane::print
