#pragma once

// The four pick lists that 「ﾘｽﾄ修正」 edits as plain text, one entry a line: the titles,
// the staff, the vehicle classes and the names of the free expense rows. Each lives in a
// list file of the data directory and in the settings in force (Workshop).

#include "common/Sjis.h"

#include <array>
#include <string_view>
#include <vector>

namespace torvane::settings {

enum class PickList { Titles, Staff, Classes, ExpenseNames };

struct PickListInfo {
    PickList list;
    const char* heading; // UTF-8, the strip above the text area
    const char* file;    // the list file
    const char* entry;   // the object name of its menu entry
};

inline constexpr size_t PickListCount = 4;
extern const std::array<PickListInfo, PickListCount> PickLists;
const PickListInfo& pickListInfo(PickList list);

// The entries of a text area's text (CP932): one a line, an empty line is an entry too,
// and a line break at the very end adds none (the reading of a list file).
std::vector<sjis::Bytes> entriesOfText(std::string_view text);
// The text a text area shows for the entries: each followed by a line break (read back by
// entriesOfText, an empty last entry stays).
sjis::Bytes textOfEntries(const std::vector<sjis::Bytes>& entries);

// True when a class of the old list that the new one keeps (by its name) stands at another
// position there: a class inserted or removed in the middle, or classes swapped. The
// per-class hours, prices and expense presets are addressed by position and do not move
// with the class. Renaming classes in place, or adding and removing them at the end,
// moves nothing.
bool classesMove(const std::vector<sjis::Bytes>& before, const std::vector<sjis::Bytes>& after);

} // namespace torvane::settings
