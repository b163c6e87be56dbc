/*
 * Tests that Database::open builds the whole schema in a new file, reopens its own files, and
 * refuses files it did not make, with a message that names the file and leaves its bytes
 * unchanged. The helpers read a file whole, run SQL through the raw SQLite API so Database's
 * checks are bypassed, and turn a StoreError from open into its message text. accessProblem is
 * first checked directly against SQLite result codes. Real obstacles follow: a file where the
 * folder should be, folders in place of the -wal and -shm files, and read-only permission bits,
 * which are skipped when running as root.
 */
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace torvane;
using namespace torvane::store;

namespace {
// Reads the file's bytes so that a before/after comparison shows any change an open made; a
// missing file reads as the empty string, because the iterator starts at its end.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// sqlite3_open creates the file when it is missing, so this can build a database from nothing as
// well as alter one that Database made.
void rawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives the message of the StoreError that open throws, or an empty string when open succeeds. The
// returned Database is discarded at once, so a successful open is closed before the caller
// inspects the file. Exceptions of other types are not caught here.
std::string openError(const std::filesystem::path& file) {
    try {
        Database::open(file);
    } catch (const StoreError& e) {
        return e.what();
    }
    return {};
}
} // namespace

// Each table listed in schema::tables must exist in a new file, with as many fields as its
// definition and no records.
TEST(Database, CreatesEveryTableWhenMissing) {
    TempDir dir;
    auto db = Database::open(dir / "zedaviz.sqlite3");
    for (const auto& def : schema::tables()) {
        Table t(*db, def.name);
        EXPECT_EQ(t.fieldCount(), static_cast<int>(def.fields.size())) << def.name;
        EXPECT_TRUE(t.isEmpty());
    }
    Table request(*db, "Request");
    // Request has 248 fields. Indices 0 and 243 are checked by name, and 247, the last, is 項番.
    EXPECT_EQ(request.fieldCount(), 244 + 3 + 1);
    EXPECT_EQ(request.field(0).name, "種別");
    EXPECT_EQ(request.field(243).name, "整備担当");
    EXPECT_EQ(request.field(247).name, "項番");
    // Creating a database must leave no file with the .new suffix beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "zedaviz.sqlite3.new"));
}

TEST(Database, ReopensItsOwnFile) {
    TempDir dir;
    {
        // The scope closes this Database before the second open, so the reopen reads only what
        // reached the file.
        auto db = Database::open(dir / "z.sqlite3");
        Table t(*db, "Request");
        t.append();
        t.setText("氏名", sjis::lit("山田"));
        t.post();
    }
    auto db = Database::open(dir / "z.sqlite3");
    Table t(*db, "Request");
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.text("氏名"), sjis::lit("山田"));
}

// Each case builds a file that open must refuse. The message must contain the case's phrase and
// the file's full path. The file's bytes must be unchanged, and no write-ahead log may appear
// beside it.
TEST(Database, RefusesFilesThatAreNotOursAndLeavesThemAlone) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    } cases[] = {
        {"text file", [](auto& p) { std::ofstream(p) << "これはデータベースではありません\n"; },
         "データベースではない"},
        {"empty file", [](auto& p) { std::ofstream{p}; }, "Torvane のデータベースではありません"},
        {"foreign database",
         [](auto& p) { rawSql(p, "CREATE TABLE x(a); INSERT INTO x VALUES(1);"); },
         "Torvane のデータベースではありません"},
        {"newer version",
         [](auto& p) {
             // Our application_id with user_version 99 marks a file from a newer version. This is
             // the only case whose message may say 新しい版.
             rawSql(p, "CREATE TABLE x(a); PRAGMA application_id=" +
                           std::to_string(schema::ApplicationId) + "; PRAGMA user_version=99;");
         },
         "新しい版"},
        {"no version",
         [](auto& p) {
             // With user_version never set, SQLite reports 0, and the message shows that as
             // version 0.
             rawSql(p, "CREATE TABLE x(a); PRAGMA application_id=" +
                           std::to_string(schema::ApplicationId) + ";");
         },
         "版の記録がないデータベースです (版 0)"},
        {"missing tables",
         [](auto& p) {
             // Only Request exists, though the id and version are ours. The message must name
             // ReqItem as a missing table.
             rawSql(p, "CREATE TABLE Request(ID INTEGER PRIMARY KEY, 氏名 TEXT); "
                       "PRAGMA application_id=" +
                           std::to_string(schema::ApplicationId) + "; PRAGMA user_version=1;");
         },
         "テーブル 'ReqItem' がありません"},
    };
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.name) + ".sqlite3");
        c.make(file);
        const std::string before = slurp(file);
        const std::string message = openError(file);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        // Other refusals must not mention a newer version, so that a foreign or damaged file is
        // not blamed on the version.
        if (std::string(c.name) != "newer version") {
            EXPECT_EQ(message.find("新しい版"), std::string::npos) << c.name;
        }
        // The path must appear in full, so the user knows which file was refused.
        EXPECT_NE(message.find(file.string()), std::string::npos) << c.name;
        // Comparing whole contents catches any write, including a header change that leaves the
        // table data readable.
        EXPECT_EQ(slurp(file), before) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal")) << c.name;
    }
}

// Open accepts a Request table without 受付番号, 車検期限 and 点検日, which are dropped here by raw SQL after
// the file was created. Other fields still read and write. Reading a dropped field throws
// StoreError with the exact missing-field message.
TEST(Database, RequestTableWithoutTheOptionalFieldsWorks) {
    TempDir dir;
    const auto file = dir / "old.sqlite3";
    Database::open(file);
    rawSql(file, "ALTER TABLE Request DROP COLUMN 受付番号; ALTER TABLE Request DROP COLUMN "
                 "車検期限; ALTER TABLE Request DROP COLUMN 点検日;");
    auto db = Database::open(file);
    Table t(*db, "Request");
    EXPECT_FALSE(t.hasField("受付番号"));
    t.append();
    t.setText("氏名", sjis::lit("佐藤"));
    t.post();
    EXPECT_EQ(t.text("氏名"), sjis::lit("佐藤"));
    try {
        (void)t.text("受付番号");
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), "項目 '受付番号' が見つかりません");
    }
}

// accessProblem maps a path, a SQLite result code and whether the file was being created to an
// optional message. The path never has to exist, so the cases run without touching the disk. Every
// phrase in says must appear.
TEST(Database, AccessProblemsSayWhatCannotBeWritten) {
    const std::filesystem::path file = "/data/shop/zedaviz.sqlite3";
    struct Case {
        int rc;
        bool creating;
        std::vector<const char*> says; // all of these
    } cases[] = {
        {SQLITE_READONLY_DIRECTORY,
         false,
         {"フォルダ '/data/shop' に書き込めない", "'/data/shop/zedaviz.sqlite3'"}},
        {SQLITE_CANTOPEN,
         false,
         {"'/data/shop/zedaviz.sqlite3'", "zedaviz.sqlite3-wal", "フォルダ '/data/shop'"}},
        {SQLITE_READONLY, false, {"'/data/shop/zedaviz.sqlite3' は読み取り専用"}},
        {SQLITE_READONLY_DBMOVED, false, {"'/data/shop/zedaviz.sqlite3' は読み取り専用"}},
        {SQLITE_PERM, false, {"'/data/shop/zedaviz.sqlite3' に書き込む権限がありません"}},
        {SQLITE_CANTOPEN,
         true,
         {"フォルダ '/data/shop' に書き込めない", "'/data/shop/zedaviz.sqlite3' を作成できません"}},
    };
    for (const auto& c : cases) {
        const auto message = accessProblem(file, c.rc, c.creating);
        ASSERT_TRUE(message.has_value()) << c.rc;
        for (const char* part : c.says)
            EXPECT_NE(message->find(part), std::string::npos) << c.rc << ": " << *message;
        // An access problem is never described as a damaged file (壊れて).
        EXPECT_EQ(message->find("壊れて"), std::string::npos) << c.rc;
    }
    // Faults of the contents, or none at all, are no access problem.
    for (int rc : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_FULL, SQLITE_OK})
        EXPECT_FALSE(accessProblem(file, rc).has_value()) << rc;
    // A bare file name is in the current folder.
    EXPECT_NE(accessProblem("z.sqlite3", SQLITE_READONLY_DIRECTORY)->find("フォルダ '.'"),
              std::string::npos);
}

namespace {

// A database of ours with one statement in it, closed again (no working files left).
void makeDatabase(const std::filesystem::path& file) {
    auto db = Database::open(file);
    Table t(*db, "Request");
    t.append();
    t.setText("氏名", sjis::lit("山田"));
    t.post();
}

// Permission bits do not stop root; those cases are left to runs as a user.
bool writesIgnorePermissions() {
    // An effective user id of 0 is root.
    return ::geteuid() == 0;
}

} // namespace

// A regular file sits where the data folder belongs, so open cannot create the database inside it.
TEST(Database, AFolderThatIsAFileIsNamedAsTheFolderThatCannotBeWritten) {
    TempDir dir;
    std::ofstream(dir / "data") << "a file where the data folder should be\n";
    const auto file = dir / "data" / "zedaviz.sqlite3";
    const std::string message = openError(file);
    // The message names the blocking path as the folder that cannot be written, and it also names
    // the database file.
    EXPECT_NE(message.find("フォルダ '" + (dir / "data").string() + "' に書き込めない"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    // The file in the folder's place is left exactly as it was.
    EXPECT_EQ(slurp(dir / "data"), "a file where the data folder should be\n");
}

TEST(Database, WorkingFilesThatCannotBeMadeAreNotCalledADamagedFile) {
    TempDir dir;
    const auto file = dir / "zedaviz.sqlite3";
    makeDatabase(file);
    const std::string before = slurp(file);
    // A folder in the place of the write-ahead log: SQLite cannot open it, as in a folder
    // that cannot be written.
    std::filesystem::create_directory(file.string() + "-wal");
    // The message must call the failure a working file problem (作業ファイル) and name the database. It
    // must not call the database damaged, because only the -wal path is blocked.
    const std::string message = openError(file);
    EXPECT_NE(message.find("作業ファイル"), std::string::npos) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_EQ(message.find("壊れて"), std::string::npos) << message;
    EXPECT_EQ(slurp(file), before);
    // Once the way is clear the data is all there.
    std::filesystem::remove(file.string() + "-wal");
    auto db = Database::open(file);
    EXPECT_EQ(Table(*db, "Request").text("氏名"), sjis::lit("山田"));
}

TEST(Database, AWriteRefusedWhileRunningNamesTheFile) {
    TempDir dir;
    const auto file = dir / "zedaviz.sqlite3";
    makeDatabase(file);
    // A folder in the place of the shared-memory file: SQLite falls back to reading only,
    // and the first save is refused.
    std::filesystem::create_directory(file.string() + "-shm");
    // Open still succeeds here. The refusal comes only at the first save, so the test writes
    // before asserting.
    auto db = Database::open(file);
    Table t(*db, "Request");
    t.edit();
    t.setText("氏名", sjis::lit("佐藤"));
    try {
        t.post();
        FAIL() << "the save went through";
    } catch (const StoreError& e) {
        // The runtime error carries the database path, just as errors at open do.
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(Database, ReadOnlyFolderOrFileIsNamedAndLeftAlone) {
    if (writesIgnorePermissions())
        GTEST_SKIP() << "running as root, which writes to read-only files and folders; "
                        "the messages are covered by AccessProblemsSayWhatCannotBeWritten";
    TempDir dir;
    const auto folder = dir / "data";
    std::filesystem::create_directory(folder);
    const auto file = folder / "zedaviz.sqlite3";
    makeDatabase(file);
    const std::string before = slurp(file);
    using std::filesystem::perms;
    // The folder keeps owner_exec so that the file inside can still be reached while creating
    // files in the folder is refused.
    struct Case {
        const char* name;
        std::filesystem::path target;
        perms mode;
        std::string says;
    } cases[] = {
        {"read-only folder", folder, perms::owner_read | perms::owner_exec,
         "フォルダ '" + folder.string() + "' に書き込めない"},
        {"read-only file", file, perms::owner_read, "'" + file.string() + "' は読み取り専用"},
    };
    for (const auto& c : cases) {
        // The old mode is restored right after the open and before any expectation. The next case
        // and TempDir's cleanup then work on a writable tree, even when this case fails.
        const auto old = std::filesystem::status(c.target).permissions();
        std::filesystem::permissions(c.target, c.mode);
        const std::string message = openError(file);
        std::filesystem::permissions(c.target, old);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find("壊れて"), std::string::npos) << c.name;
        EXPECT_EQ(slurp(file), before) << c.name;
    }
}
