/*
 * Exercises the daily copies of the store database: makeDailyCopy writes a copy for a given year,
 * month and day into the folder that copyFolder derives from the data directory, looksWhole judges
 * a copy file, and restoreCopy puts a copy in place under the live connection while keeping the
 * replaced file beside it. The fixture opens one database in a temporary directory and appends
 * Request rows through add. names reads rows back from any opened database, and files lists the
 * copy folder, so each test can compare the folder's whole content with a set of expected names.
 */
#include "data/DatabaseCopies.h"
#include "common/FileError.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace torvane;

namespace {

struct Copies : ::testing::Test {
    TempDir dir;
    // Members initialise in declaration order, so the temporary directory exists before the
    // database is opened in it, and the database exists before list binds to its Request table.
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");
    store::Table list{*db, "Request"};
    // Every check of what the copy folder holds goes through this path, via files().
    std::filesystem::path folder = data::copyFolder(dir.path());

    // The row is stored only at post; append and the setters just prepare it.
    void add(const char* name, int64_t order) {
        list.append();
        list.setText("氏名", sjis::lit(name));
        list.setInteger("項番", order);
        list.post();
    }
    // A fresh Table on the given database is used each time, so this reads equally from a
    // separately opened copy and from the live database after a restore.
    std::vector<std::string> names(store::Database& from) {
        store::Table t(from, "Request");
        std::vector<std::string> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back(*sjis::toUtf8(t.text("氏名")));
        return out;
    }
    // A sorted set, so comparisons with the expected names do not depend on the order the
    // directory is iterated in.
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            out.insert(e.path().filename().string());
        return out;
    }
};

} // namespace

TEST_F(Copies, OneCopyADayThirtyKept) {
    add("山田", 1);
    EXPECT_TRUE(data::makeDailyCopy(*db, dir.path(), {2026, 12, 13}));
    const auto copy = folder / "zedaviz-20261213.sqlite3";
    // ASSERT ends the test here, since opening a copy that is not whole would make the following
    // checks meaningless.
    ASSERT_TRUE(data::looksWhole(copy));
    // No leftover file with the .part suffix may stay beside the finished copy.
    EXPECT_FALSE(std::filesystem::exists(copy.string() + ".part"));
    {
        // The scope closes this connection before more copies are made.
        auto opened = store::Database::open(copy);
        EXPECT_EQ(names(*opened), std::vector<std::string>{"山田"});
    }
    // The same day again: the copy made first stays as it was.
    add("鈴木", 2);
    // A second call for the same date returns false and leaves the earlier copy untouched, so 鈴木
    // does not appear in it.
    EXPECT_FALSE(data::makeDailyCopy(*db, dir.path(), {2026, 12, 13}));
    {
        auto opened = store::Database::open(copy);
        EXPECT_EQ(names(*opened), std::vector<std::string>{"山田"});
    }

    // 34 days of copies: the newest 30 stay; other files of the folder are not touched.
    std::ofstream(folder / "メモ.txt") << "keep";
    // Dates run 28 days to a month: d=1 gives 2027-01-01, d=28 gives 2027-01-28, d=29 gives
    // 2027-02-01 and d=33 gives 2027-02-05. With the 2026-12-13 copy that makes 34 copies.
    for (int d = 1; d <= 33; ++d)
        data::makeDailyCopy(*db, dir.path(), {2027, 1 + (d - 1) / 28, 1 + (d - 1) % 28});
    std::set<std::string> expected{"メモ.txt"};
    // The newest 30 are d=4 to 33, so 2026-12-13 and d=1 to 3 must be gone.
    for (int d = 4; d <= 33; ++d)
        expected.insert(data::dailyCopyName({2027, 1 + (d - 1) / 28, 1 + (d - 1) % 28}));
    EXPECT_EQ(files(), expected);
}

TEST_F(Copies, ACopyThatIsNotWholeIsNeitherTodaysNorCounted) {
    add("山田", 1);
    data::makeDailyCopy(*db, dir.path(), {2026, 11, 30});
    const std::string whole = readExistingFile(folder / "zedaviz-20261130.sqlite3");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"garbage", std::string(whole.size(), 'x')},
        {"empty", ""},
        {"a page too many", whole + std::string(4096, '\0')},
    };
    // Each damaged content is written under two names: the older 12/01 copy, which looksWhole must
    // reject, and today's 12/13 copy, which must be replaced.
    for (const auto& c : cases) {
        std::ofstream(folder / "zedaviz-20261201.sqlite3", std::ios::binary) << c.bytes;
        EXPECT_FALSE(data::looksWhole(folder / "zedaviz-20261201.sqlite3")) << c.what;
        // Today's copy damaged: made anew.
        std::ofstream(folder / "zedaviz-20261213.sqlite3", std::ios::binary) << c.bytes;
        // A damaged copy for today does not count as made, so the call writes it anew and returns
        // true.
        EXPECT_TRUE(data::makeDailyCopy(*db, dir.path(), {2026, 12, 13})) << c.what;
        EXPECT_TRUE(data::looksWhole(folder / "zedaviz-20261213.sqlite3")) << c.what;
    }
    // 29 sound copies besides the damaged one of 12/01: all kept, the damaged one too.
    for (int d = 2; d <= 29; ++d)
        data::makeDailyCopy(*db, dir.path(), {2026, 10, d});
    // The sound copies are 11/30, 12/13 and the 28 copies from 10/02 to 10/29, which is 30. With
    // the damaged 12/01 copy that gives 31 files, and none has been removed yet.
    EXPECT_EQ(files().size(), 31u);
    EXPECT_TRUE(files().count("zedaviz-20261130.sqlite3"));
    data::makeDailyCopy(*db, dir.path(), {2026, 12, 14});
    // The 12/14 copy makes 31 sound copies, so the oldest sound one, 10/02, is removed. The
    // damaged 12/01 copy is not counted and stays.
    EXPECT_FALSE(files().count("zedaviz-20261002.sqlite3")); // the oldest sound one went
    EXPECT_TRUE(files().count("zedaviz-20261201.sqlite3"));
}

TEST_F(Copies, ACopyThatCannotBeWrittenLeavesNothingUnderItsName) {
    // 300 rows make the database big enough that its copy cannot fit under the 16384-byte file
    // limit the child sets below.
    for (int k = 0; k < 300; ++k)
        add("山田", k + 1);
    data::makeDailyCopy(*db, dir.path(), {2026, 12, 12});
    // The file-size limit is set only in the forked child, so the parent can still write and then
    // inspect the folder.
    const pid_t child = fork();
    if (child == 0) {
        // A full disk: the child may write 16 kB per file.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            data::makeDailyCopy(*db, dir.path(), {2026, 12, 13});
        } catch (const store::StoreError& e) {
            const std::string text = e.what();
            // Exit 3 means the error named the copy's file, 4 means it did not, and 0 means
            // nothing was thrown. _exit leaves the child without running gtest's or the fixture's
            // teardown.
            _exit(text.find("zedaviz-20261213.sqlite3") != std::string::npos ? 3 : 4);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // Only the earlier copy remains, and nothing is left under the failed copy's name or a .part
    // name.
    EXPECT_EQ(files(), std::set<std::string>{"zedaviz-20261212.sqlite3"});
}

TEST_F(Copies, RestoringACopyKeepsTheReplacedDatabase) {
    add("山田", 1);
    data::makeDailyCopy(*db, dir.path(), {2026, 12, 12});
    add("鈴木", 2);
    const auto before =
        data::restoreCopy(*db, folder / "zedaviz-20261212.sqlite3", dir.path(), "20261213-101500");
    EXPECT_EQ(before.filename(), "zedaviz-before-restore-20261213-101500.sqlite3");
    // The open connection and its tables go on with the copy's statements.
    EXPECT_EQ(names(*db), std::vector<std::string>{"山田"});
    // list was opened before the restore, so it is refreshed before its count reflects the
    // restored content.
    list.refresh();
    EXPECT_EQ(list.recordCount(), 1);
    // Appending through the pre-restore Table writes into the restored database.
    add("佐藤", 3);
    EXPECT_EQ(names(*db), (std::vector<std::string>{"山田", "佐藤"}));
    {
        auto replaced = store::Database::open(before);
        EXPECT_EQ(names(*replaced), (std::vector<std::string>{"山田", "鈴木"}));
    }
    // The chosen copy is left as it was, nothing else stays behind.
    EXPECT_EQ(files(), (std::set<std::string>{"zedaviz-20261212.sqlite3",
                                              "zedaviz-before-restore-20261213-101500.sqlite3"}));
    // And it is in the file: another connection reads what the copy held and the new one.
    auto other = store::Database::open(dir / "zedaviz.sqlite3");
    // A second connection on the same path sees the copy's row and the one added after the
    // restore.
    EXPECT_EQ(names(*other), (std::vector<std::string>{"山田", "佐藤"}));
}

TEST_F(Copies, AFileThatIsNoSoundCopyChangesNothing) {
    add("山田", 1);
    data::makeDailyCopy(*db, dir.path(), {2026, 12, 12});
    const std::string whole = readExistingFile(folder / "zedaviz-20261212.sqlite3");
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"text", "氏名,住所\r\n", "データベースではない"},
        {"cut short", whole.substr(0, whole.size() / 2), "壊れて"},
        {"another program's database", "", "Torvane のデータベースではありません"},
    };
    for (auto& c : cases) {
        const auto file = dir / (std::string("chosen-") + c.what + ".sqlite3");
        // An empty bytes value marks the case that is built as a real database with application_id
        // set to 7, which restoreCopy must refuse as another program's database.
        if (c.bytes.empty()) {
            store::Database::open(dir / "other.sqlite3")->exec("PRAGMA application_id=7");
            std::filesystem::copy_file(dir / "other.sqlite3", file);
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        const std::string chosen = readExistingFile(file);
        try {
            data::restoreCopy(*db, file, dir.path(), "20261213-101500");
            ADD_FAILURE() << c.what << ": restored";
        } catch (const store::StoreError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
            // The error names the chosen file as well as saying what is wrong with it.
            EXPECT_NE(text.find(file.string()), std::string::npos) << c.what << ": " << text;
        }
        // A refused restore leaves the chosen file, the live data and the copy folder exactly as
        // they were.
        EXPECT_EQ(readExistingFile(file), chosen) << c.what;
        EXPECT_EQ(names(*db), std::vector<std::string>{"山田"}) << c.what;
        EXPECT_EQ(files(), std::set<std::string>{"zedaviz-20261212.sqlite3"}) << c.what;
    }
    // The database in use is no copy of itself.
    EXPECT_THROW(data::restoreCopy(*db, dir / "zedaviz.sqlite3", dir.path(), "20261213-101500"),
                 store::StoreError);
    EXPECT_EQ(names(*db), std::vector<std::string>{"山田"});
    // The upper-case extension still counts as a copy, while a CSV file does not.
    EXPECT_TRUE(data::isDatabaseCopy("a/zedaviz-20261212.SQLITE3"));
    EXPECT_FALSE(data::isDatabaseCopy("a/修理.CSV"));
}
