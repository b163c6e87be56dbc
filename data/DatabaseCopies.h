#pragma once

// Copies of the whole database kept by the program itself: one a day in the folder
// "バックアップ" of the data directory (zedaviz-YYYYMMDD.sqlite3, the newest 30 kept), and
// the database as it was before a copy was put back in its place
// (zedaviz-before-restore-YYYYMMDD-HHMMSS.sqlite3). Every copy is made with SQLite's
// online backup, checked with PRAGMA integrity_check under a temporary name and only then
// given its name, so that a name of ours always stands for a sound copy.

#include "common/EraDate.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace torvane {

namespace store {
class Database;
}

namespace data {

inline constexpr const char* CopyFolder = "バックアップ";
inline constexpr size_t CopiesKept = 30;

std::filesystem::path copyFolder(const std::filesystem::path& dataDirectory);

// zedaviz-YYYYMMDD.sqlite3
std::string dailyCopyName(const era::Date& day);

// A checked copy of the open database under `file` (its folder made when missing). Throws
// StoreError or FileError; then nothing new stands under `file` and what was there stays.
void copyDatabase(store::Database& db, const std::filesystem::path& file);

// A file whose first page says it is an SQLite database of the size it has: a copy cut
// short or overwritten is not whole. Cheap: it reads 100 bytes.
bool looksWhole(const std::filesystem::path& file);

// The copy of `today`, unless a whole one is there already (true when one was made now).
// Afterwards the newest CopiesKept whole daily copies stay and older ones are deleted;
// copies that are not whole are not counted and left alone. Throws as copyDatabase.
bool makeDailyCopy(store::Database& db, const std::filesystem::path& dataDirectory,
                   const era::Date& today);

// A file the restore takes for a database copy rather than a CSV file.
bool isDatabaseCopy(const std::filesystem::path& file);

// Puts a copy in the place of the open database's contents. The copy is checked first (a
// file that is no database of ours, of a newer version or damaged throws StoreError, and
// nothing changes); then the database as it is now is kept as
// バックアップ/zedaviz-before-restore-`stamp`.sqlite3, whose path is returned.
std::filesystem::path restoreCopy(store::Database& db, const std::filesystem::path& copy,
                                  const std::filesystem::path& dataDirectory,
                                  const std::string& stamp);

} // namespace data
} // namespace torvane
