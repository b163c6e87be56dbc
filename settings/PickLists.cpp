#include "settings/PickLists.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include <algorithm>

namespace torvane::settings {

const std::array<PickListInfo, PickListCount> PickLists{{
    {PickList::Titles, "”タイトル”の修正", files::Title, "TitleListItem"},
    {PickList::Staff, "”担当者”の修正", files::Charge, "ChargeListItem"},
    {PickList::Classes, "”種別”の修正", files::Class, "ClassListItem"},
    {PickList::ExpenseNames, "”諸費用項目”の修正", files::Exp, "ExpListItem"},
}};

const PickListInfo& pickListInfo(PickList list) {
    return PickLists[static_cast<size_t>(list)];
}

std::vector<sjis::Bytes> entriesOfText(std::string_view text) {
    return parse(text).list();
}

sjis::Bytes textOfEntries(const std::vector<sjis::Bytes>& entries) {
    // Every entry ends with its line break, so that an empty last entry is kept.
    sjis::Bytes text;
    for (const sjis::Bytes& e : entries)
        text += e + '\n';
    return text;
}

bool classesMove(const std::vector<sjis::Bytes>& before, const std::vector<sjis::Bytes>& after) {
    // A class kept under its name must keep its position; a renamed one counts as kept in
    // place, one added or dropped at the end moves nothing.
    for (size_t i = 0; i < before.size(); ++i) {
        const bool kept = std::find(after.begin(), after.end(), before[i]) != after.end();
        if (kept && (i >= after.size() || after[i] != before[i]))
            return true;
    }
    return false;
}

} // namespace torvane::settings
