/*
 * Reads the three filter files into parallel lists. A file that exists sets fromFiles, and a
 * missing one leaves its list empty.
 */
#include "listing/FilterEntries.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include <algorithm>

namespace torvane::listing {

FilterEntries readFilterEntries(const std::filesystem::path& dataDirectory) {
    FilterEntries e;
    const auto readInto = [&](const char* name, std::vector<sjis::Bytes>& entries) {
        if (auto l = settings::read(dataDirectory / name)) {
            entries = l->list();
            e.fromFiles = true;
        }
    };
    readInto(files::Filter1, e.names);
    readInto(files::Filter2, e.fields);
    readInto(files::Filter3, e.values);
    if (!e.fromFiles) {
        e.names = e.fields = e.values = {sjis::lit("全て")};
        return e;
    }
    // When some files exist but one is missing, the shortest length is 0 and every list ends up
    // empty.
    const size_t entries = std::min({e.names.size(), e.fields.size(), e.values.size()});
    for (auto* list : {&e.names, &e.fields, &e.values})
        list->resize(entries);
    return e;
}

} // namespace torvane::listing
