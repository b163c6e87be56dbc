/*
 * Makes, checks, prunes and restores whole-database copies through SQLite's online backup API.
 * copyDatabase writes into a ".part" file on a connection of its own, switches it to a rollback
 * journal, runs integrity_check and closes it. Only then does it rename the file onto the target
 * and sync the folder. makeDailyCopy makes today's copy unless looksWhole accepts the file already
 * there, then keeps the newest CopiesKept whole daily copies. restoreCopy opens a duplicate of the
 * chosen file under a temporary name and checks it, saves the live database with copyDatabase,
 * then backs the copy onto the live handle.
 */
#include "data/DatabaseCopies.h"

#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace torvane::data {
namespace {

// isDailyName depends on these exact strings: a daily name is the prefix, eight digits and the
// extension.
constexpr const char* DailyPrefix = "zedaviz-";
constexpr const char* Extension = ".sqlite3";

// Closes a connection of our own when it goes.
struct Connection {
    sqlite3* db = nullptr;
    // sqlite3_close on a null pointer is a no-op, so the destructor also covers an open that never
    // set db.
    ~Connection() { sqlite3_close(db); }
};

// The folder's entry of a renamed file reaches the disk too.
void syncFolder(const std::filesystem::path& folder) {
    // A folder that cannot be opened is skipped silently; the rename has already happened and
    // stands.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Returns the first row of the check: "ok" for a sound database, otherwise the first problem
// reported. Callers compare with "ok" exactly.
std::string integrity(sqlite3* db) {
    store::Statement st(db, "PRAGMA integrity_check");
    if (!st.step())
        return "no answer";
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return text ? text : "";
}

// Copies every page of `from` into `to` in one step.
void backUp(sqlite3* to, sqlite3* from) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    // A failed init leaves its error on the destination handle, so that handle's code is what gets
    // reported.
    if (!b)
        store::check(to, sqlite3_errcode(to));
    // A step count of -1 copies all remaining pages in one call. sqlite3_backup_finish runs
    // whatever the result, so the backup object is released before rc is turned into an error.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        store::check(to, rc);
}

// A database file and the working files SQLite may have left beside it.
void removeWithWorkingFiles(const std::filesystem::path& file) {
    // Errors go into ec and are ignored, since any of the four files may not exist; the empty
    // suffix removes the database file itself.
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ec);
}

bool isDailyName(const std::string& name) {
    // zedaviz-YYYYMMDD.sqlite3
    const std::string prefix = DailyPrefix;
    const std::string ext = Extension;
    // With the 8-character prefix and 8-character extension the length must be 24; rfind at
    // position 0 tests that the name starts with the prefix.
    if (name.size() != prefix.size() + 8 + ext.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()),
                       name.begin() + static_cast<long>(prefix.size() + 8),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Reads `bytes` bytes most significant first, as the SQLite header stores its numbers: 0x10 0x00
// gives 4096.
uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

std::filesystem::path copyFolder(const std::filesystem::path& dataDirectory) {
    return dataDirectory / CopyFolder;
}

std::string dailyCopyName(const era::Date& day) {
    // The modulo keeps each part within its field width, so the name holds eight digits between
    // prefix and extension, the form isDailyName accepts.
    char name[40];
    std::snprintf(name, sizeof name, "%s%04d%02d%02d%s", DailyPrefix, day.year % 10000,
                  day.month % 100, day.day % 100, Extension);
    return name;
}

void copyDatabase(store::Database& db, const std::filesystem::path& file) {
    std::error_code ec;
    // A folder that cannot be made is reported with the folder's path, before any file is touched.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw FileError::fromErrno(ec.value(), file.parent_path().string());
    // The copy is built under file.part, so `file` itself changes only through the rename below. A
    // part file left by an earlier failure is removed first.
    const std::filesystem::path temp = file.string() + ".part";
    std::filesystem::remove(temp, ec);
    try {
        {
            Connection copy;
            store::check(copy.db,
                         sqlite3_open_v2(temp.c_str(), &copy.db,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
            sqlite3_extended_result_codes(copy.db, 1);
            backUp(copy.db, db.handle());
            // A copy stands alone: no working files beside it when it is opened.
            sqlite3_exec(copy.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            const std::string check = integrity(copy.db);
            if (check != "ok")
                throw store::StoreError("写しの検査で誤りが見つかりました (" + check + ")。");
        }
        // rename replaces an existing file at `file` in one step, so a reader sees either the old
        // file or the new one.
        if (::rename(temp.c_str(), file.c_str()) != 0)
            throw FileError::fromErrno(errno, file.string());
        syncFolder(file.parent_path());
    } catch (const std::exception& e) {
        // A failure inside the try, whether from SQLite, the check or the rename, removes the part
        // file and is rethrown as StoreError naming the target. A FileError from the rename
        // therefore also arrives as StoreError.
        std::filesystem::remove(temp, ec);
        throw store::StoreError("データベースの写し '" + file.string() +
                                "' を作れませんでした: " + e.what());
    }
}

bool looksWhole(const std::filesystem::path& file) {
    // Reads the 100-byte SQLite header; a shorter file fails the read and is not whole.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[100];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return false;
    if (std::string_view(reinterpret_cast<const char*>(h), 16) !=
        std::string_view("SQLite format 3\0", 16))
        return false;
    // The page size sits at offset 16; the stored value 1 stands for 65536, which two bytes cannot
    // hold.
    uint64_t pageSize = bigEndian(h + 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    // Offset 28 holds the size in pages, offset 24 the change counter, and offset 92 the counter
    // value at which that size was last valid.
    const uint64_t pages = bigEndian(h + 28, 4);
    // The page count in the header holds when it was written with the change counter.
    if (pageSize < 512 || pages == 0 || bigEndian(h + 24, 4) != bigEndian(h + 92, 4))
        return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A copy cut short or grown past its stated size fails here: with 4096-byte pages and 10
    // pages, only a file of exactly 40960 bytes counts.
    return !ec && size == pageSize * pages;
}

bool makeDailyCopy(store::Database& db, const std::filesystem::path& dataDirectory,
                   const era::Date& today) {
    const std::filesystem::path folder = copyFolder(dataDirectory);
    const std::filesystem::path file = folder / dailyCopyName(today);
    // An existing copy of today that is truncated or overwritten is replaced through copyDatabase.
    // A whole one is kept, so a second start on the same day makes none.
    const bool made = !looksWhole(file);
    if (made)
        copyDatabase(db, file);

    std::vector<std::string> whole;
    std::error_code ec;
    // A folder that cannot be read leaves the loop empty with ec set; nothing is pruned and no
    // error is raised.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (isDailyName(name) && entry.is_regular_file(ec) && looksWhole(entry.path()))
            whole.push_back(name);
    }
    // The names sort by date.
    std::sort(whole.begin(), whole.end(), std::greater<>());
    // Sorted newest first, so the indices from CopiesKept on are the oldest: with 32 whole copies,
    // the two at indices 30 and 31 are removed. Failed removals are ignored.
    for (size_t k = CopiesKept; k < whole.size(); ++k)
        std::filesystem::remove(folder / whole[k], ec);
    return made;
}

bool isDatabaseCopy(const std::filesystem::path& file) {
    // Only the file's extension, as lowerExtension gives it, decides; the contents are not looked
    // at.
    return lowerExtension(file) == Extension;
}

std::filesystem::path restoreCopy(store::Database& db, const std::filesystem::path& copy,
                                  const std::filesystem::path& dataDirectory,
                                  const std::string& stamp) {
    std::error_code same;
    // An error from equivalent, such as a missing file, leaves `same` set and the check false, so
    // copy_file below reports it instead.
    if (std::filesystem::equivalent(copy, db.file(), same))
        throw store::StoreError("ファイル '" + copy.string() +
                                "' は使用中のデータベースそのものです。写しを選んでください。");
    const std::filesystem::path folder = copyFolder(dataDirectory);
    // The copy is opened as a database of ours under a name of its own, so that its
    // checks (and the update of an older version) never touch the chosen file.
    const std::filesystem::path temp = folder / ("zedaviz-restoring" + std::string(Extension));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    removeWithWorkingFiles(temp); // left by a run that was cut off
    // Cleanup is declared before `source`, so on every return or throw the temporary database is
    // closed by source's destructor before its files are removed.
    struct Cleanup {
        std::filesystem::path temp;
        ~Cleanup() { removeWithWorkingFiles(temp); }
    } cleanup{temp};
    // copy_file fails when temp already exists, which the removal above rules out.
    std::filesystem::copy_file(copy, temp, ec);
    if (ec)
        throw FileError::fromErrno(ec.value(), copy.string());

    std::unique_ptr<store::Database> source;
    try {
        // Database::open may refuse the file; its message is rewritten below to name the chosen
        // file.
        source = store::Database::open(temp);
    } catch (const store::StoreError& e) {
        // The message names the temporary file; the user chose the other.
        std::string text = e.what();
        const std::string tempName = temp.string();
        for (size_t at; (at = text.find(tempName)) != std::string::npos;)
            text.replace(at, tempName.size(), copy.string());
        throw store::StoreError(text);
    }
    const std::string check = integrity(source->handle());
    if (check != "ok")
        throw store::StoreError("ファイル '" + copy.string() + "' は壊れています (" + check +
                                ")。");

    const std::filesystem::path before =
        folder / ("zedaviz-before-restore-" + stamp + std::string(Extension));
    // The current contents are saved before anything is overwritten. If saving throws, the live
    // database is left as it was.
    copyDatabase(db, before);
    // The online backup replaces every page of the live database with the checked copy.
    // db.noteChange() follows because the contents changed through the raw handle rather than
    // through db.
    backUp(db.handle(), source->handle());
    db.noteChange();
    return before;
}

} // namespace torvane::data
