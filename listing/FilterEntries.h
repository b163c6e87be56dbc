#pragma once

// The filter entries of the statement list: three parallel lists kept in ReFilter1.INI
// (display names), ReFilter2.INI (fields) and ReFilter3.INI (values), line k of each
// belonging to entry k.

#include "common/Sjis.h"

#include <filesystem>
#include <vector>

namespace torvane::listing {

struct FilterEntries {
    std::vector<sjis::Bytes> names;
    std::vector<sjis::Bytes> fields;
    std::vector<sjis::Bytes> values;
    bool fromFiles = false; // false: none of the three files exists

    size_t count() const { return names.size(); }
    // The filter box shows the entries, and they narrow the list, from two entries on.
    bool active() const { return count() > 1; }
};

// Reads the three files (a FileError names a file that cannot be read). Files of uneven
// length count up to the shortest, so that every entry has its name, field and value;
// without any of the files there is the one entry 全て, 全て, 全て.
FilterEntries readFilterEntries(const std::filesystem::path& dataDirectory);

} // namespace torvane::listing
