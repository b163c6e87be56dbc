/*
 * Tests the CSV backup of the Request table held in a temporary SQLite database. It covers the
 * header, how values are written, which statements a split name or a period selects, how commas,
 * line breaks and odd bytes are carried, the names the save dialog proposes, and that a failed
 * write leaves the previous file as it was. The Backups fixture opens the database and table for
 * each test and adds statements through add. The helpers slurp, lines and columns split a written
 * file back into CR LF lines and comma-separated columns.
 */
#include "data/Backup.h"
#include "common/FileError.h"
#include "store/Database.h"
#include "store/Table.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace torvane;

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Splits only on CR LF. Text left after the last CR LF fails the expectation, so the file must
    // end with a line break.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return out;
}

// A plain comma split with no quoting, which is enough because the backup replaces commas inside
// values, as the comma test shows.
std::vector<std::string> columns(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = line.find(',', start)) != std::string::npos; start = end + 1)
        out.push_back(line.substr(start, end - start));
    // The last column has no comma after it, so it is taken after the loop; an empty line gives
    // one empty column.
    out.push_back(line.substr(start));
    return out;
}

struct Backups : ::testing::Test {
    TempDir dir;
    // Member order matters: dir is built before db, and db before list, because each initializer
    // uses the one above it.
    std::unique_ptr<store::Database> db = store::Database::open(dir / "zedaviz.sqlite3");
    store::Table list{*db, "Request"};

    void add(const char* name, const char* created, int64_t order) {
        list.append();
        list.setText("氏名", sjis::lit(name));
        list.setText("作成日", sjis::lit(created));
        list.setInteger("項番", order);
        list.post();
    }
    // Skips the header row and returns column 6 of each row, the name, decoded to UTF-8 for
    // comparison.
    std::vector<std::string> namesIn(const std::filesystem::path& file) {
        std::vector<std::string> names;
        const auto all = lines(slurp(file));
        for (size_t i = 1; i < all.size(); ++i)
            names.push_back(*sjis::toUtf8(columns(all[i])[6]));
        return names;
    }
};

} // namespace

TEST_F(Backups, TheHeaderNamesEveryColumnInOrder) {
    const std::string standard = *sjis::toUtf8(data::headerLine(false));
    const std::string all = *sjis::toUtf8(data::headerLine(true));
    // The optional form adds the three columns named at the end.
    EXPECT_EQ(columns(standard).size(), 244u);
    EXPECT_EQ(columns(all).size(), 247u);
    EXPECT_TRUE(standard.starts_with("種別,作成日,入庫日,出庫日,タイトル,"));
    EXPECT_NE(standard.find(",お預り,作業内容1,数量1,単価1,部品代1,時間1,作業工賃1,作業内容2,"),
              std::string::npos);
    EXPECT_TRUE(standard.ends_with(",作業工賃35,部品代合計,作業工賃合計,消費税,調整額,請求額,"
                                   "受付担当,整備担当"));
    EXPECT_EQ(all, standard + ",受付番号,車検期限,点検日");
}

TEST_F(Backups, ValuesAreWrittenAsTheirTextsAndEmptyTablesAsTheHeaderAlone) {
    const auto empty = data::backup(list, {dir / "empty.csv", false, {}});
    // The chosen extension is replaced by an upper-case .CSV.
    EXPECT_EQ(empty.file, dir / "empty.CSV");
    EXPECT_EQ(slurp(empty.file), data::headerLine(false) + "\r\n");

    list.append();
    list.setText("車検", "True");
    list.setText("作成日", sjis::lit("令和０８年１２月１２日"));
    list.setNumber("数量1", 1.5);
    list.setInteger("単価1", 980);
    list.setInteger("調整額", -500);
    list.post();
    list.append(); // a new, empty statement
    list.setText("氏名", "x");
    list.post();
    for (const bool optional : {false, true}) {
        const auto r = data::backup(list, {dir / "all", optional, {}});
        EXPECT_EQ(r.statements, 2);
        const auto all = lines(slurp(r.file));
        ASSERT_EQ(all.size(), 3u);
        for (const std::string& l : all)
            EXPECT_EQ(std::count(l.begin(), l.end(), ','), optional ? 246 : 243);
        const auto first = columns(all[1]);
        EXPECT_EQ(first[20], "True");
        EXPECT_EQ(first[1], sjis::lit("令和０８年１２月１２日"));
        EXPECT_EQ(first[28], "1.5");
        EXPECT_EQ(first[29], "980");
        EXPECT_EQ(first[240], "-500");
        // A number that was never set is written as an empty column, not as 0.
        EXPECT_EQ(first[30], ""); // 部品代1: no value
    }
}

TEST_F(Backups, TheRangeFollowsThePeriodAndTheSplitName) {
    add("A", "令和０８年１０月０１日", 20261001);
    add("B", "令和０８年１１月０１日", 20261101);
    add("C", "令和０８年１２月０１日", 20261201);
    list.setIndexName("降順");
    // Passing false stores the filter text without turning it on; the backup must leave both the
    // text and its off state unchanged.
    list.applyFilter(sjis::lit("(氏名 = 'C')"), false); // a filter that is off stays off
    list.first();
    list.next(); // on B

    // With a split name, the backup starts at the current statement in the current index order, so
    // only B and A are written from the descending list.
    data::backup(list, {dir / "分割1.txt", false, {}});
    EXPECT_EQ(namesIn(dir / "分割1.CSV"), (std::vector<std::string>{"B", "A"}));
    // "～" makes it a whole backup again.
    list.first();
    list.next();
    // A name containing ～ is not a split backup, so all three statements are written even though B
    // is current.
    data::backup(list, {dir / "2003～分割.csv", false, {}});
    EXPECT_EQ(namesIn(dir / "2003～分割.CSV"), (std::vector<std::string>{"C", "B", "A"}));
    // A period: its statements, whatever the name says.
    const sjis::Bytes november = sjis::lit("(作成日 = '令和０８年１１月*')");
    // A period filter alone decides which statements are written; the split name and the current
    // position are ignored.
    data::backup(list, {dir / "分割2", false, november});
    EXPECT_EQ(namesIn(dir / "分割2.CSV"), (std::vector<std::string>{"B"}));
    // The list is as it was, its first statement current.
    EXPECT_FALSE(list.filtered());
    EXPECT_EQ(list.filter(), sjis::lit("(氏名 = 'C')"));
    EXPECT_EQ(list.recNo(), 1);
}

TEST_F(Backups, CommasAndLineBreaksAreCarriedAndOddBytesKept) {
    const sjis::Bytes odd = "\x81\xff\xa0\x80" + sjis::lit("山");
    list.append();
    list.setText("氏名", sjis::lit("山田,太郎"));
    list.setText("住所", "1\r\n2");
    list.setText("コメント", odd);
    list.post();
    const auto r = data::backup(list, {dir / "b", false, {}});
    // Two values had to be changed to fit the format, the comma and the line break; the odd bytes
    // are written unchanged and are not counted.
    EXPECT_EQ(r.changedValues, 2);
    const auto row = columns(lines(slurp(r.file)).at(1));
    ASSERT_EQ(row.size(), 244u);
    // A comma in a value becomes a full-width comma and CR LF becomes two spaces, so the row keeps
    // its 244 columns.
    EXPECT_EQ(row[6], sjis::lit("山田，太郎"));
    EXPECT_EQ(row[8], "1  2");
    EXPECT_EQ(row[13], odd);
}

TEST_F(Backups, NamesOfTheSaveDialog) {
    EXPECT_EQ(data::todayText({2026, 12, 12}), sjis::lit("令和08年12月12日"));
    EXPECT_EQ(data::todayText({2002, 12, 9}), sjis::lit("平成14年12月09日"));
    data::BackupNames names;
    EXPECT_EQ(data::defaultBackupName(names, data::todayText({2002, 12, 9})),
              sjis::lit("修理平成14年12月09日.CSV"));
    names.folder = "/mnt/usb/";
    names.suffix = "_A";
    // periodText joins the two texts with ～; the folder goes in front and the suffix comes before
    // .CSV.
    EXPECT_EQ(data::defaultBackupName(names, data::periodText(sjis::lit("平成１４年０１月"),
                                                              sjis::lit("平成１４年１２月"))),
              "/mnt/usb/" + sjis::lit("修理平成１４年０１月～平成１４年１２月_A.CSV"));
    for (const auto& [chosen, written] :
         {std::pair{"x.txt", "x.CSV"}, {"x", "x.CSV"}, {"a.b.csv", "a.b.CSV"}})
        EXPECT_EQ(data::backupFile(dir / chosen), dir / written) << chosen;
    // Only the file name decides a split backup: a folder named 分割 does not count, and ～ in the
    // name cancels it.
    EXPECT_TRUE(data::isSplitBackup("/x/分割1.CSV"));
    EXPECT_FALSE(data::isSplitBackup("/x/2003～分割.CSV"));
    EXPECT_FALSE(data::isSplitBackup("/分割/x.CSV"));
}

TEST_F(Backups, AFullDiskLeavesThePreviousBackupAsItWas) {
    // Enough statements that the writing fails while the store is still being read.
    {
        // The thousand inserts are grouped into a single commit.
        store::Database::Transaction all(*db);
        for (int i = 0; i < 1000; ++i)
            add("山田", "令和０８年１２月０１日", 20261201);
        all.commit();
    }
    const auto file = dir / "keep.CSV";
    data::backup(list, {file, false, {}});
    const std::string before = slurp(file);
    // The earlier backup must be larger than the child's 16 kB limit, or the child's write could
    // succeed.
    ASSERT_GT(before.size(), 20000u); // more than the child may write
    add("鈴木", "令和０８年１２月０２日", 20261202);

    // The child may write 16 kB per file: the backup cannot be written whole.
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process, so backup can throw FileError.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The child opens its own connection instead of using the database handle copied from the
        // parent.
        auto own = store::Database::open(dir / "zedaviz.sqlite3");
        store::Table t(*own, "Request");
        try {
            data::backup(t, {file, false, {}});
        } catch (const FileError&) {
            // Exit code 3 means FileError was thrown; _exit skips the destructors of the state
            // copied from the parent.
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // The earlier file must be byte for byte unchanged, and no keep.CSV.tmp may remain afterwards.
    EXPECT_EQ(slurp(file), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "keep.CSV.tmp"));
}
