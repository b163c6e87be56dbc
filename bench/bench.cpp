// torvane-bench [--count N] [--runs R]: how fast the statement list is with N statements,
// the item texts and the page plan of a print pattern, and the postal codes with Japan Post's
// national file.
//
// Makes a data directory of N sample statements in a temporary folder, then measures the
// work a user waits for, R times each, and prints the median of each measurement on a
// line of its own, "name: value unit", and nothing else on stdout. Progress and details
// go to stderr. The postal lines need ken_all.zip (TORVANE_POSTAL_ZIP), unpacked into the
// temporary folder; without it they are left out.

#include "common/FileError.h"
#include "common/Prompts.h"
#include "common/Sjis.h"
#include "common/ui/DataLink.h"
#include "common/ui/TabStrip.h"
#include "data/Backup.h"
#include "data/ParadoxImport.h"
#include "data/Restore.h"
#include "input/PostalImport.h"
#include "input/PostalScan.h"
#include "input/ui/TPostForm.h"
#include "listing/ColumnLayout.h"
#include "listing/MonthTabs.h"
#include "listing/Search.h"
#include "listing/ui/ListPage.h"
#include "print/ItemText.h"
#include "print/ListPrint.h"
#include "print/PagePlan.h"
#include "print/PrintPattern.h"
#include "print/render/PageRenderer.h"
#include "print/render/PdfExport.h"
#include "print/render/TextLines.h"
#include "print/ui/SheetView.h"
#include "print/ui/TCarPrintForm.h"
#include "profit/Profit.h"
#include "settings/ItemImport.h"
#include "settings/Workshop.h"
#include "statement/LedgerCallUp.h"
#include "statement/NameEntry.h"
#include "statement/SaveSteps.h"
#include "statement/StatementList.h"
#include "statement/ui/TCFormDlg.h"
#include "statement/ui/TFormDlg.h"
#include "store/Database.h"
#include "store/Table.h"
#include "tools/DemoForms.h"
#include "tools/SampleData.h"

#include "data/ParadoxFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QStringList>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace torvane;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A folder of its own under the temporary folder, removed with its contents at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvane-bench-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Options {
    int count = 100000;
    int runs = 5;
    bool migrationOnly = false; // --migration: the import from Paradox alone
};

bool parsePositive(const char* text, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > 100'000'000)
        return false;
    out = static_cast<int>(n);
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--count") == 0 && hasValue) {
            if (!parsePositive(argv[++i], o.count))
                return false;
        } else if (std::strcmp(argv[i], "--migration") == 0) {
            o.migrationOnly = true;
        } else if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
            if (!parsePositive(argv[++i], o.runs))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Positions 1..recordCount spread evenly over the list, `n` of them.
int spread(int k, int n, int recordCount) {
    return 1 + static_cast<int>(static_cast<int64_t>(k) * recordCount / n);
}

constexpr int PostsPerRun = 1000;
constexpr int ReadsPerRun = 200;

struct Figures {
    std::vector<double> open, walk, rawWalk, filter, post, read, profit;
};

void measureOnce(const std::filesystem::path& file, Figures& f, bool reportCount) {
    // Opening the program: the database, the list in its newest-first order, and the
    // editor's statement.
    auto start = Clock::now();
    auto db = store::Database::open(file);
    store::Table list(*db, "Request");
    list.setIndexName("降順");
    statement::goToNewestUnfinished(list);
    f.open.push_back(msSince(start));
    if (list.state() == store::Table::State::Insert)
        list.cancel();

    // Scrolling the whole list with its amounts.
    start = Clock::now();
    int64_t billed = 0;
    list.first();
    while (!list.eof()) {
        billed += list.integer("請求額");
        list.next();
    }
    f.walk.push_back(msSince(start));
    const int records = list.recordCount();

    // The same walk as SQLite itself does it, without the program: the yardstick.
    start = Clock::now();
    int64_t rawBilled = 0;
    {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db->handle(),
                           "SELECT \"請求額\" FROM \"Request\" ORDER BY \"項番\" DESC, \"ID\" DESC",
                           -1, &raw, nullptr);
        while (sqlite3_step(raw) == SQLITE_ROW)
            rawBilled += sqlite3_column_int64(raw, 0);
        sqlite3_finalize(raw);
    }
    f.rawWalk.push_back(msSince(start));
    if (rawBilled != billed)
        std::fprintf(stderr, "walk sums differ: %lld and %lld\n", static_cast<long long>(billed),
                     static_cast<long long>(rawBilled));

    // The profit sums of the whole list, every expense row taking part.
    start = Clock::now();
    const profit::Sums sums =
        profit::gatherSums(list, sjis::lit("見積り"), {true, true, true, true, true});
    f.profit.push_back(msSince(start));
    if (reportCount)
        std::fprintf(stderr, "profit sums: parts %d, labour %d\n", sums.parts, sums.labour);

    // A month tab.
    start = Clock::now();
    list.applyFilter(sjis::lit("(作成日 = '平成２０年０５月*')"), true);
    f.filter.push_back(msSince(start));
    if (reportCount)
        std::fprintf(stderr, "filter 作成日 month: %d of %d statements (billed in all: %lld yen)\n",
                     list.recordCount(), records, static_cast<long long>(billed));
    list.setFiltered(false);

    // Saving an edited statement, each time another one.
    std::vector<double> posts;
    for (int k = 0; k < PostsPerRun; ++k) {
        list.setRecNo(spread(k, PostsPerRun, records));
        start = Clock::now();
        list.edit();
        list.setText("コメント", sjis::lit("再見積り　") + std::to_string(k));
        list.post();
        posts.push_back(msSince(start));
    }
    f.post.push_back(median(posts));

    // Showing a statement in the editor: every field of it.
    std::vector<double> reads;
    size_t bytes = 0;
    for (int k = 0; k < ReadsPerRun; ++k) {
        start = Clock::now();
        list.setRecNo(spread(k, ReadsPerRun, records));
        list.loadCurrent();
        for (int i = 0; i < list.fieldCount(); ++i)
            bytes += list.value(i).textForm().size();
        reads.push_back(msSince(start));
    }
    f.read.push_back(median(reads));
    std::fprintf(stderr,
                 "  run: open %.1f ms, walk %.1f ms, filter %.1f ms, post %.2f ms (slowest "
                 "%.2f), read %.3f ms (%zu bytes)\n",
                 f.open.back(), f.walk.back(), f.filter.back(), f.post.back(),
                 *std::max_element(posts.begin(), posts.end()), f.read.back(), bytes);
}

// Prompts that nobody answers: the benchmark asks nothing.
class SilentPrompts : public Prompts {
public:
    Answer askYesNoCancel(const std::string&) override { return Answer::Cancel; }
    bool askYesNo(const std::string&) override { return false; }
    void error(const std::string& text) override {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    void inform(const std::string&) override {}
    std::optional<std::string> askPassword(const std::string&) override { return {}; }
};

struct PostalFigures {
    double scan = 0, wholeScan = 0, import = 0, dialog = 0;
};

// The postal codes over the national file: a scan for an address, the import into
// PostData, and the window opening positioned at a code near the end of the table.
bool measurePostal(const std::filesystem::path& dir, int runs, PostalFigures& out) {
    const std::filesystem::path zip = TORVANE_POSTAL_ZIP;
    const std::string unzip =
        "unzip -o -q '" + zip.string() + "' KEN_ALL.CSV -d '" + dir.string() + "' >&2";
    const std::filesystem::path csv = dir / "KEN_ALL.CSV";
    if (!std::filesystem::exists(zip) || std::system(unzip.c_str()) != 0 ||
        !std::filesystem::exists(csv)) {
        std::fprintf(stderr, "no national postal-code file at %s: postal lines left out\n",
                     zip.c_str());
        return false;
    }

    const sjis::Bytes address = sjis::lit("北海道札幌市中央区大通西１０丁目");
    std::vector<double> scans;
    sjis::Bytes code;
    for (int k = 0; k < std::max(runs, 9); ++k) {
        const auto start = Clock::now();
        code = input::postalCodeOf(csv, address);
        scans.push_back(msSince(start));
    }
    out.scan = median(scans);
    // That scan stops after its city, the first of the file; a town of the last city
    // reads the whole file.
    std::vector<double> wholeScans;
    sjis::Bytes last;
    for (int k = 0; k < std::max(runs, 9); ++k) {
        const auto start = Clock::now();
        last = input::postalCodeOf(csv, sjis::lit("沖縄県八重山郡与那国町与那国"));
        wholeScans.push_back(msSince(start));
    }
    out.wholeScan = median(wholeScans);
    std::fprintf(stderr, "postal scan: %s; a town of the file's last city: %s\n", code.c_str(),
                 last.c_str());

    const std::filesystem::path postDir = dir / "postal";
    std::filesystem::create_directories(postDir);
    auto db = store::Database::open(postDir / "zedaviz.sqlite3");
    std::vector<double> imports;
    for (int k = 0; k < runs; ++k) {
        const auto start = Clock::now();
        const int rows = input::importPostData(*db, csv, {3, {7, 8, 9}});
        imports.push_back(msSince(start));
        if (k == 0)
            std::fprintf(stderr, "postal import: %d rows\n", rows);
    }
    out.import = median(imports);

    SilentPrompts prompts;
    std::vector<double> opens;
    for (int k = 0; k < std::max(runs, 9); ++k) {
        const auto start = Clock::now();
        TPostForm form(postDir, *db, prompts);
        form.goToCode("9071801");
        opens.push_back(msSince(start));
        if (k == 0)
            std::fprintf(stderr, "postal dialog: row %d of %d\n", form.postData().recNo(),
                         form.postData().recordCount());
    }
    out.dialog = median(opens);
    return true;
}

// The program itself started in the data directory, from the start of its process to its
// main window painted once (TORVANE_EXIT_WHEN_PAINTED ends it there): what a clerk waits.
// Its lock and settings store are the scratch folder's. Negative when it did not end well.
double measureStartup(const std::filesystem::path& dir, int runs) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(dir.c_str()) != 0)
                _exit(126);
            setenv("TORVANE_EXIT_WHEN_PAINTED", "1", 1);
            setenv("TMPDIR", dir.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
            if (!getenv("QT_QPA_PLATFORM"))
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(TORVANE_PROGRAM, TORVANE_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the program's start ended with status %d\n", status);
            return -1;
        }
        times.push_back(msSince(start));
    }
    return median(times);
}

struct ListFigures {
    double tabs = 0, tabChange = 0, save = 0;
};

// The statement list of the main window: rebuilding the month tabs (after every save), a
// change to a month tab, and a save with its date key and the rebuild.
ListFigures measureList(const std::filesystem::path& file, int runs) {
    auto db = store::Database::open(file);
    store::Table list(*db, "Request");
    list.setIndexName("降順");
    const era::Date today = era::today();
    const auto rebuild = [&] {
        if (list.filtered())
            list.applyFilter(list.filter(), false);
        const auto ends = list.primaryEnds("作成日");
        return ends ? listing::buildMonthTabs(ends->first.textForm(), ends->second.textForm(), 0,
                                              today)
                    : std::vector<listing::MonthTab>{};
    };
    ListFigures out;
    std::vector<double> tabs, changes, saves;
    std::vector<listing::MonthTab> monthTabs;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        auto start = Clock::now();
        monthTabs = rebuild();
        tabs.push_back(msSince(start));
        start = Clock::now();
        list.applyFilter(
            listing::tabPeriodText(monthTabs.at(std::min<size_t>(20, monthTabs.size() - 1)), 0),
            true);
        changes.push_back(msSince(start));
        list.applyFilter(list.filter(), false);
    }
    struct NoQuestions : Prompts {
        Answer askYesNoCancel(const std::string&) override { return Answer::No; }
        bool askYesNo(const std::string&) override { return false; }
        void error(const std::string&) override {}
        void inform(const std::string&) override {}
        std::optional<std::string> askPassword(const std::string&) override { return {}; }
    } prompts;
    list.beforePost = [&](store::Table& t) { statement::beforeSave(t, {}, prompts, today); };
    list.afterPost = [&](store::Table&) { monthTabs = rebuild(); };
    for (int k = 0; k < std::max(runs, 50); ++k) {
        list.setRecNo(1 + (k * 37) % list.recordCount());
        const auto start = Clock::now();
        list.edit();
        list.setText("コメント", "save " + std::to_string(k));
        list.post();
        saves.push_back(msSince(start));
    }
    out.tabs = median(tabs);
    out.tabChange = median(changes);
    out.save = median(saves);
    std::fprintf(stderr, "month tabs: %zu\n", monthTabs.size());
    return out;
}

struct TabStripFigures {
    double build = 0, same = 0;
};

// The tab strip of the main window with 1,200 month tabs (a century of statements): built
// from 全て and 個人 alone (the dates changed), and given the same tabs again (a save).
TabStripFigures measureTabStrip(int runs) {
    ui::TabStrip bar;
    bar.resize(1000, 40);
    bar.show();
    QStringList captions{QString::fromUtf8("全て"), QString::fromUtf8("個人")};
    for (int m = 0; m < 1200; ++m)
        captions << sjis::toQString(era::dateText(2026 - m / 12, 12 - m % 12, 1).substr(0, 16));
    TabStripFigures out;
    std::vector<double> builds, sames;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        bar.setTabs(captions.mid(0, 2));
        QCoreApplication::processEvents();
        auto start = Clock::now();
        bar.setTabs(captions);
        QCoreApplication::processEvents();
        builds.push_back(msSince(start));
        start = Clock::now();
        bar.setTabs(captions);
        QCoreApplication::processEvents();
        sames.push_back(msSince(start));
    }
    out.build = median(builds);
    out.same = median(sames);
    return out;
}

struct CallUpFigures {
    double open = 0, filter = 0;
};

// The inspection ledger's call-up dialog over 20,000 vehicles: opened on a statement (no
// filter, positioned, both lists filled and shown), then filtered by a reading prefix as
// the user types it.
CallUpFigures measureCallUp(const std::filesystem::path& dir, int runs) {
    const std::filesystem::path ledgerDir = dir / "ledger";
    std::filesystem::create_directories(ledgerDir);
    auto db = store::Database::open(ledgerDir / "zedaviz.sqlite3");
    const char* const kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ",
                                "さ", "し", "す", "せ", "そ", "た", "ち", "つ", "て", "と",
                                "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ",
                                "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "ら", "り"};
    {
        store::Database::Transaction tx(*db);
        store::Statement insert = db->prepare(
            "INSERT INTO \"INDATA\" (\"使用者ふりがな\", \"使用者\", \"自動車登録番号\", "
            "\"自動車の種別\", \"用途\", \"車両重量\") VALUES (?, ?, ?, '普通', '乗用', ?)");
        for (int i = 0; i < 20000; ++i) {
            insert.bindText(1, std::string(kana[i % 40]) + kana[(i / 40) % 40] + " " +
                                   std::to_string(i));
            insert.bindText(2, "使用者 " + std::to_string(i));
            insert.bindText(3, "品川500あ" + std::to_string(i));
            insert.bind(4, 800 + i % 1500);
            insert.step();
            insert.reset();
        }
        tx.commit();
    }
    store::Table ledger(*db, "INDATA");
    store::Table statement(*db, "Request");
    statement.append();
    statement.setText("ふりがな", sjis::lit("やま"));
    Workshop workshop;
    SilentPrompts prompts;
    TCFormDlg dialog(ledgerDir, *db, ledger, workshop, prompts);
    const statement::LedgerKey key = *statement::ledgerKeyOf("ふりがな");
    std::vector<double> opens, filters;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        auto start = Clock::now();
        dialog.prepare(statement, key);
        dialog.show();
        QApplication::processEvents();
        opens.push_back(msSince(start));
        start = Clock::now();
        dialog.filterBox()->setText(QString::fromUtf8("や"));
        QApplication::processEvents();
        filters.push_back(msSince(start));
        dialog.hide();
    }
    return {median(opens), median(filters)};
}

struct NameFigures {
    double rebuild = 0, open = 0;
};

// An item master of 20,000 names: rebuilding the rows' name lists (after every save to
// the master) and opening the name dialog on a slot.
NameFigures measureNames(const std::filesystem::path& dir, int runs) {
    const std::filesystem::path namesDir = dir / "names";
    std::filesystem::create_directories(namesDir);
    auto db = store::Database::open(namesDir / "zedaviz.sqlite3");
    {
        store::Database::Transaction tx(*db);
        store::Statement insert = db->prepare(
            "INSERT INTO \"ReqItem\" (\"項目名\", \"分類名\", \"コード\", \"引用回数\", "
            "\"時間1\", \"単価1\") VALUES (?, ?, ?, ?, ?, ?)");
        const char* groups[] = {"エンジン", "ブレーキ", "足回り", "電装", "消耗品", "車体"};
        for (int i = 1; i <= 20000; ++i) {
            insert.bindText(1, std::string("部品・作業 ") + std::to_string(i));
            insert.bindText(2, groups[i % 6]);
            insert.bind(3, i);
            insert.bind(4, (i * 7919) % 500);
            insert.bindDouble(5, 0.5);
            insert.bind(6, 1000 + i % 900);
            insert.step();
            insert.reset();
        }
        tx.commit();
    }
    store::Table master(*db, "ReqItem");
    store::Table statement(*db, "Request");
    statement.append();
    NameFigures out;
    std::vector<double> rebuilds;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        const auto start = Clock::now();
        const statement::ItemList list = statement::rebuildItemList(master);
        rebuilds.push_back(msSince(start));
        if (k == 0)
            std::fprintf(stderr, "item list: %zu names\n", list.names.size());
    }
    out.rebuild = median(rebuilds);
    TFormDlg dialog(*db, master);
    std::vector<double> opens;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        const auto start = Clock::now();
        dialog.prepare(statement, 1);
        opens.push_back(msSince(start));
        master.setFiltered(false);
    }
    out.open = median(opens);
    return out;
}

// The 240 items of a full pattern: company lines, customer and car, the inspection fees,
// every item slot with its numbers aligned, the totals, a split address, conversions and
// a calculation.
std::vector<sjis::Bytes> fullPattern() {
    std::vector<std::string> items = {"自住所",
                                      "自社名",
                                      "自社名付",
                                      "自電話番号",
                                      "自社情報追加１",
                                      "作成日",
                                      "入庫日",
                                      "出庫日",
                                      "タイトル",
                                      "氏名　様",
                                      "^住所,　,前,30",
                                      "^住所,　,後,30",
                                      "郵便番号全角",
                                      "住所都道府県無",
                                      "電話番号",
                                      "自動車登録番号",
                                      "車名",
                                      "走行距離$8",
                                      "初度登録",
                                      "型式",
                                      "車台番号",
                                      "#車検=True<@車検整備/@一般整備",
                                      "自賠責$8",
                                      "重量税$8",
                                      "印紙代$8",
                                      "諸費用$8",
                                      "諸費用1$8",
                                      "諸費用2$8",
                                      "@諸費用1",
                                      "@諸費用2",
                                      "車検合計$10",
                                      "部品代合計$10",
                                      "作業工賃合計$10",
                                      "消費税$10",
                                      "#調整額=0<@/@調整額",
                                      "調整額$10",
                                      "請求額$12",
                                      "受付担当",
                                      "整備担当",
                                      "部品代合計+作業工賃合計$10",
                                      "コメント&1,40"};
    for (int slot = 1; slot <= 34; ++slot) {
        const std::string n = std::to_string(slot);
        for (const char* item : {"作業内容", "数量%1$6", "単価$8", "部品代$8", "作業工賃$8"}) {
            std::string text = item;
            const size_t suffix = text.find_first_of("%$");
            text.insert(suffix == std::string::npos ? text.size() : suffix, n);
            items.push_back(text);
        }
        if (items.size() >= 240)
            break;
    }
    while (items.size() < 240)
        items.push_back("数量1*単価1+部品代2%2$12");
    items.resize(240);
    std::vector<sjis::Bytes> out;
    for (const std::string& item : items)
        out.push_back(sjis::lit(item));
    return out;
}

// The full pattern over an A4 sheet: six items a row, sizes 10 and 12.
print::Pattern fullLayout() {
    const std::vector<sjis::Bytes> pattern = fullPattern();
    print::Pattern layout;
    layout.width = print::Millimetres(210);
    layout.height = print::Millimetres(297);
    for (size_t n = 0; n < pattern.size(); ++n)
        layout.items[n] = {pattern[n], print::LayoutUnits(40 + int64_t(n % 6) * 120),
                           print::LayoutUnits(40 + int64_t(n / 6) * 26), n % 3 ? 10 : 12};
    return layout;
}

struct PrintFigures {
    double itemTexts = 0;
    double pagePlan = 0;
};

// The items of a full pattern evaluated in print mode against the newest delivered
// statement (a 車検 with every slot filled), its fields read afresh each time as when it
// is printed; then the page plan of that statement with the same pattern.
PrintFigures measurePrint(const std::filesystem::path& file, int runs) {
    auto db = store::Database::open(file);
    store::Table request(*db, "Request");
    request.setIndexName("降順");
    request.first();
    while (!request.eof() && request.text("出庫日").empty())
        request.next();
    const int64_t id = request.currentId();
    Workshop workshop;
    workshop.keepCompanyLines({sjis::lit("神奈川県横浜市中区山下町１"),
                               sjis::lit("トルヴェイン自動車"),
                               sjis::lit("株式会社トルヴェイン自動車"),
                               sjis::lit("045-000-0000"),
                               sjis::lit("定休日 日曜"),
                               {},
                               {}});
    // The expense names the sample statements were computed with: slot 35 is reserved.
    workshop.setExpenseList(
        {sjis::lit("諸費用"), sjis::lit("検査手数料"), sjis::lit("代行手数料")});
    const print::TableFields fields(request);
    const print::ItemContext context{fields, workshop, {}, nullptr};
    const std::vector<sjis::Bytes> pattern = fullPattern();

    const print::Pattern layout = fullLayout();

    std::vector<double> times;
    std::vector<double> plans;
    for (int k = 0; k < std::max(runs, 21); ++k) {
        request.first();
        request.moveToId(id);
        size_t printed = 0;
        auto start = Clock::now();
        for (const sjis::Bytes& item : pattern)
            printed += !print::MenuTextCheck(item, print::Mode::Print, context).text.empty();
        times.push_back(msSince(start));
        if (k == 0)
            std::fprintf(stderr, "item texts: %zu of %zu items printed\n", printed, pattern.size());

        request.first();
        request.moveToId(id);
        start = Clock::now();
        const print::PagePlan plan =
            print::planPage(layout, print::CalibrationSet{}, std::nullopt, context);
        plans.push_back(msSince(start));
        if (k == 0)
            std::fprintf(stderr, "page plan: %zu texts\n", plan.texts.size());
    }
    return {median(times), median(plans)};
}

struct PdfFigures {
    double single = 0;       // ms for one statement
    double perStatement = 0; // ms a statement in a continuous run
    int statements = 0;
    double peakMb = 0; // the peak resident memory of the continuous run
};

// The peak resident memory since the last reset, in MB (Linux keeps it per process and
// lets it be reset, so that one measurement is not hidden by an earlier one).
void resetPeakMemory() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (f) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double peakMemoryMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024;
}

// A pattern of 240 filled items over the repair form's image, behind the stored ones;
// its number.
int addFullPattern(print::PatternTables& tables) {
    const int full = tables.patternCount() + 1;
    tables.topUp(full);
    tables.layout().edit();
    tables.layout().setText("印刷フォーム", sjis::lit("修理明細書"));
    const print::Pattern layout = fullLayout();
    std::vector<std::pair<int, print::PrintItem>> items;
    for (size_t n = 0; n < layout.items.size(); ++n)
        items.push_back({int(n + 1), layout.items[n]});
    tables.writeItems(items);
    return full;
}

// A workshop for the print measurements in a folder of its own: sample statements, the
// demo's patterns with their form images and the full pattern, the settings in force, and
// the list in the window's order at its first statement.
struct PrintWorkshop {
    std::filesystem::path folder;
    std::unique_ptr<store::Database> db;
    print::PatternTables tables;
    int full;
    Workshop workshop;
    store::Table list;

    PrintWorkshop(std::filesystem::path where, int statements)
        : folder(std::move(where))
        , db(open(folder, statements))
        , tables(*db)
        , full(addFullPattern(tables))
        , list(*db, "Request") {
        SilentPrompts prompts;
        workshop.readAtStart(folder, prompts);
        workshop.readCompanyLines(folder, prompts);
        workshop.readExpenseList(*db);
        list.setIndexName("降順");
        list.first();
    }

    static std::unique_ptr<store::Database> open(const std::filesystem::path& folder,
                                                 int statements) {
        std::filesystem::create_directories(folder);
        auto db = store::Database::open(folder / "zedaviz.sqlite3");
        sample::makeExpenseNames(*db);
        sample::makeStatements(*db, statements, 7);
        sample::makeDemoPatterns(*db, folder);
        return db;
    }
};

// Printing to PDF: a workshop of 1,000 statements with the demo's patterns and form
// images, plus a pattern of 240 filled items over the repair form's image. One statement,
// then the whole list as one continuous run.
PdfFigures measurePdf(const std::filesystem::path& dir, int runs) {
    PrintWorkshop w(dir / "pdf", 1000);
    const std::filesystem::path& folder = w.folder;
    print::PatternTables& tables = w.tables;
    const int full = w.full;
    const Workshop& workshop = w.workshop;
    store::Table& list = w.list;
    while (!list.eof() && list.text("出庫日").empty())
        list.next();
    const int64_t id = list.currentId();

    PdfFigures figures;
    std::vector<double> single;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        list.moveToId(id);
        const auto start = Clock::now();
        const auto r = print::render::exportPdf(folder, tables, list, workshop, nullptr,
                                                {full, false, folder / "one.pdf"});
        single.push_back(msSince(start));
        if (!r.written)
            throw std::runtime_error("PDF not written");
    }
    figures.single = median(single);

    resetPeakMemory();
    const auto start = Clock::now();
    const auto r = print::render::exportPdf(folder, tables, list, workshop, nullptr,
                                            {full, true, folder / "all.pdf"});
    figures.statements = r.pages;
    figures.perStatement = r.pages ? msSince(start) / r.pages : 0;
    figures.peakMb = peakMemoryMb();
    std::fprintf(stderr, "pdf: %d pages, %.0f MB\n", r.pages,
                 double(std::filesystem::file_size(folder / "all.pdf")) / (1024 * 1024));
    return figures;
}

struct MigrationFigures {
    int statements = 0;
    double write = 0;  // ms to make the old table (not the import's)
    double import = 0; // ms for the import of that table into a new data directory
};

// pxlib writes a record in about 3 ms (it reads the block back field by field), too slow for
// 100,000: the first records are written by pxlib and their data blocks repeated, renumbered
// and chained, until the table holds `count` records or more.
int repeatBlocks(const std::filesystem::path& table, int count) {
    std::string bytes = readExistingFile(table);
    const auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    const auto put16 = [](std::string& b, size_t at, unsigned v) {
        b[at] = static_cast<char>(v & 0xff);
        b[at + 1] = static_cast<char>(v >> 8);
    };
    const size_t header = u16(2);
    const size_t blockSize = static_cast<size_t>(static_cast<unsigned char>(bytes[5])) * 0x400;
    const unsigned blocks = u16(0x0C);
    const unsigned records = static_cast<unsigned char>(bytes[6]) |
                             static_cast<unsigned char>(bytes[7]) << 8 |
                             static_cast<unsigned char>(bytes[8]) << 16;
    if (records == 0 || u16(0x0E) != 1 || bytes.size() < header + blocks * blockSize)
        throw std::runtime_error("the template table is not laid out block after block");
    const unsigned copies = (static_cast<unsigned>(count) + records - 1) / records;
    if (copies * blocks > 0xFFFF)
        throw std::runtime_error("too many blocks for one table");
    std::string out = bytes.substr(0, header);
    for (unsigned c = 0; c < copies; ++c)
        for (unsigned b = 1; b <= blocks; ++b) {
            std::string block = bytes.substr(header + (b - 1) * blockSize, blockSize);
            const unsigned number = c * blocks + b;
            put16(block, 0, number == copies * blocks ? 0 : number + 1);
            put16(block, 2, number - 1);
            out += block;
        }
    const unsigned total = copies * records;
    for (int i = 0; i < 4; ++i)
        out[6 + i] = static_cast<char>((total >> (8 * i)) & 0xff);
    put16(out, 0x0A, copies * blocks + 1);
    put16(out, 0x0C, copies * blocks);
    put16(out, 0x10, copies * blocks);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << out;
    return static_cast<int>(total);
}

// The sample's statements written as the old data store's Request.DB (texts as alpha
// fields, whole yen as long integers, numbers as numbers; the first 400 written by pxlib,
// repeated to the sample's count) and taken over into a new data directory: once, as a
// workshop does it once.
MigrationFigures measureMigration(const std::filesystem::path& file,
                                  const std::filesystem::path& dir, int count) {
    MigrationFigures f;
    const std::filesystem::path oldDir = dir / "old-data";
    const std::filesystem::path newDir = dir / "migrated";
    std::filesystem::create_directories(oldDir);
    const auto writing = Clock::now();
    {
        auto db = store::Database::open(file);
        store::Table list(*db, "Request");
        std::vector<test::PxField> fields;
        std::vector<int> columns;
        for (int i = 0; i < list.fieldCount(); ++i) {
            const store::FieldDef& d = list.field(i);
            if (d.name == "項番")
                continue;
            columns.push_back(i);
            if (d.type == store::FieldType::Integer)
                fields.push_back(test::pxLong(d.name));
            else if (d.type == store::FieldType::Number)
                fields.push_back(test::pxNumber(d.name));
            else
                fields.push_back(test::pxText(d.name, 40));
        }
        test::ParadoxWriter writer(oldDir / "Request.DB", fields);
        test::PxRecord record(fields.size());
        const int first = std::max(0, list.recordCount() - 400);
        list.readValues(first, columns, [&](std::vector<store::Value>& row) {
            for (size_t c = 0; c < row.size(); ++c) {
                const store::Value& v = row[c];
                if (v.isText())
                    record[c] = v.text();
                else if (v.isInteger())
                    record[c] = static_cast<long>(v.integer());
                else if (v.isReal())
                    record[c] = v.real();
                else
                    record[c] = {};
            }
            writer.add(record);
        });
    }
    f.statements = repeatBlocks(oldDir / "Request.DB", count);
    f.write = msSince(writing);
    const auto start = Clock::now();
    const data::MigrationReport r = data::migrate(oldDir, newDir);
    f.import = msSince(start);
    std::fprintf(stderr, "import from Paradox: %d of %d statements (write %.0f ms)\n",
                 r.tables.front().imported, f.statements, f.write);
    std::filesystem::remove_all(oldDir);
    std::filesystem::remove_all(newDir);
    return f;
}

struct BackupFigures {
    double backup = 0;
    double sqliteExport = 0;
    double peakMb = 0;
    double restore = 0;
    double restorePeakMb = 0;
    double cleanup = 0;
    double cleanupPeakMb = 0;
};

// The backup of the whole table in the list's order, against the sqlite3 shell's own CSV
// export of the same table into a file (its time includes starting the shell).
BackupFigures measureBackup(const std::filesystem::path& file, const std::filesystem::path& dir,
                            int runs) {
    auto db = store::Database::open(file);
    store::Table list(*db, "Request");
    list.setIndexName("降順");
    BackupFigures f;
    std::vector<double> backups;
    std::vector<double> exports;
    resetPeakMemory();
    for (int k = 0; k < std::max(runs, 3); ++k) {
        auto start = Clock::now();
        data::backup(list, {dir / "backup.CSV", true, {}});
        backups.push_back(msSince(start));
        const std::string command = "sqlite3 -csv '" + file.string() +
                                    "' 'SELECT * FROM Request' > '" + (dir / "shell.csv").string() +
                                    "'";
        start = Clock::now();
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "backup: the sqlite3 shell failed\n");
        exports.push_back(msSince(start));
    }
    f.peakMb = peakMemoryMb();
    f.backup = median(backups);
    // Read the backup back, replacing every statement; then clean up the older half.
    {
        const std::string bytes = readExistingFile(dir / "backup.CSV");
        resetPeakMemory();
        const auto start = Clock::now();
        const auto header = data::firstLine(bytes);
        const auto r = data::restore(list, bytes, header, true, false);
        f.restore = msSince(start);
        f.restorePeakMb = peakMemoryMb();
        std::fprintf(stderr, "restore: %d statements\n", r.restored);
    }
    {
        // About half of the sample: the statements of one vehicle class.
        resetPeakMemory();
        const auto start = Clock::now();
        list.applyFilter(sjis::lit("(種別 = '軽自動車')"), true);
        const int deleted = data::deleteListed(list);
        f.cleanup = msSince(start);
        f.cleanupPeakMb = peakMemoryMb();
        std::fprintf(stderr, "cleanup: %d statements deleted\n", deleted);
    }
    f.sqliteExport = median(exports);
    std::fprintf(stderr, "backup: %.0f MB, shell export %.0f MB\n",
                 double(std::filesystem::file_size(dir / "backup.CSV")) / (1024 * 1024),
                 double(std::filesystem::file_size(dir / "shell.csv")) / (1024 * 1024));
    return f;
}

struct EditorFigures {
    double layOut = 0; // ms to lay the sheet out and draw it
    double step = 0;   // ms to choose an item and move it by one unit
};

// The layout editor on the full pattern over the repair form's image, at scale 2: the
// sheet laid out (240 items evaluated and placed, the image scaled) and drawn; then an
// item chosen and moved by one unit with the arrow key, as the clerk does.
EditorFigures measureEditor(const std::filesystem::path& dir, int runs) {
    PrintWorkshop w(dir / "editor", 20);
    const std::filesystem::path& folder = w.folder;
    print::PatternTables& tables = w.tables;
    const int full = w.full;
    const Workshop& workshop = w.workshop;
    store::Table& list = w.list;
    SilentPrompts prompts;
    sjis::Bytes face = print::readFontFace(folder);
    print_ui::TCarPrintForm editor(folder, tables, face, list, workshop, prompts);
    if (!editor.openPattern(full))
        throw std::runtime_error("editor: pattern not opened");
    editor.show();
    QCoreApplication::processEvents();

    EditorFigures figures;
    std::vector<double> layOuts;
    for (int k = 0; k < std::max(runs, 5); ++k) {
        const auto start = Clock::now();
        editor.layOut();
        editor.sheet()->grab();
        layOuts.push_back(msSince(start));
    }
    figures.layOut = median(layOuts);
    std::vector<double> steps;
    for (int k = 0; k < std::max(runs, 5) * 4; ++k) {
        const int n = 1 + (k * 37) % print::ItemCount;
        const auto start = Clock::now();
        editor.chooseItem(n);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.sheet(), &right);
        steps.push_back(msSince(start));
    }
    figures.step = median(steps);
    editor.reject();
    return figures;
}

struct ListCommandFigures {
    double findWork = 0, findName = 0, printPdf = 0, columnsPlain = 0, columnsStored = 0;
};

// The search over the whole list for a text no statement has (作業内容 1 to 20, and 氏名);
// 一覧印刷 of 10,000 statements with eight columns into a PDF file; the list page made with
// every column in table order, and made again with all 244 placed and sized from the
// stored layout.
ListCommandFigures measureListCommands(const std::filesystem::path& file,
                                       const std::filesystem::path& dir, int runs) {
    ListCommandFigures out;
    auto db = store::Database::open(file);
    store::Table list(*db, "Request");
    list.setIndexName("降順");
    list.first();
    const sjis::Bytes absent = sjis::lit("該当なし文字列");
    std::vector<double> work, name;
    for (int k = 0; k < runs; ++k) {
        auto start = Clock::now();
        listing::findStatement(list, "作業内容", absent, listing::FindFrom::First);
        work.push_back(msSince(start));
        start = Clock::now();
        listing::findStatement(list, "氏名", absent, listing::FindFrom::First);
        name.push_back(msSince(start));
    }
    out.findWork = median(work);
    out.findName = median(name);

    const std::filesystem::path printFolder = dir / "listprint";
    std::filesystem::create_directories(printFolder);
    auto printDb = store::Database::open(printFolder / "zedaviz.sqlite3");
    sample::makeStatements(*printDb, 10000, 3);
    store::Table printList(*printDb, "Request");
    printList.setIndexName("降順");
    std::vector<print::ListColumn> columns;
    for (const char* n :
         {"作成日", "氏名", "住所", "自動車登録番号", "車名", "作業内容1", "部品代合計", "請求額"})
        columns.push_back({sjis::lit(n), 12, print::isTextColumn(sjis::lit(n))});
    print::ListPrintSettings settings;
    settings.grouping = true;
    settings.perJob = "0";
    std::vector<double> pdfs;
    for (int k = 0; k < std::max(1, runs / 2); ++k) {
        const auto start = Clock::now();
        const auto jobs = print::listPrintJobs(printList, settings, columns, era::today());
        QPdfWriter writer(QString::fromStdString((printFolder / "list.pdf").string()));
        QPainter painter(&writer);
        for (const auto& job : jobs)
            print::render::drawTextLines(painter, writer, job, QString::fromUtf8("ＭＳ 明朝"), 9);
        painter.end();
        pdfs.push_back(msSince(start));
    }
    out.printPdf = median(pdfs);

    const int count = list.fieldCount();
    std::vector<bool> shown(static_cast<size_t>(count), true);
    shown[0] = false;
    std::vector<listing::ColumnWidth> pairs;
    for (int c = count - 1; c >= 1; --c)
        pairs.push_back({c, 5 + c % 20});
    std::vector<double> plain, stored;
    for (int k = 0; k < runs; ++k) {
        ui::DataLink link(list);
        auto start = Clock::now();
        {
            listing::ListPage page(link);
            page.setColumnHidden(0, true);
            plain.push_back(msSince(start));
        }
        start = Clock::now();
        {
            listing::ListPage page(link);
            page.applyDisplaySettings(shown, listing::arrangeColumns(count, shown, pairs));
            page.setColumnHidden(0, true);
            stored.push_back(msSince(start));
        }
    }
    out.columnsPlain = median(plain);
    out.columnsStored = median(stored);
    return out;
}

// Importing an item master of 20,000 lines into ReqItem (「作業リストの修正」's import):
// a file of five classes' hours and prices, every tenth line leaving fields empty.
double measureItemImport(const std::filesystem::path& dir, int runs) {
    const std::filesystem::path csv = dir / "ITEMS.CSV";
    {
        std::ofstream out(csv, std::ios::binary);
        out << sjis::lit("項目名,コード,コメント,時間軽,時間小型,時間普通,時間大型,時間特種,"
                         "単価軽,単価小型,単価普通,単価大型,単価特種,分類,回数,在庫\r\n");
        for (int i = 1; i <= 20000; ++i) {
            out << sjis::lit("作業項目") << i << ',' << i << ',' << sjis::lit("備考") << ',';
            if (i % 10 == 0)
                out << ",,,,,,,,,,";
            else
                out << "0.5,0.6,0.7,0.8,0.9,1000,1200,1500,1800,2000,";
            out << sjis::lit("分") << (i % 7) << ",0," << (i % 50) << "\r\n";
        }
    }
    const auto db = store::Database::open(dir / "items.sqlite3");
    store::Table master(*db, "ReqItem");
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const settings::ItemImportCount count = settings::importItems(master, csv);
        times.push_back(msSince(start));
        if (run == 0)
            std::fprintf(stderr, "item import: %d stored, %d skipped\n", count.stored,
                         count.skipped);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: torvane-bench [--count N] [--runs R] [--migration]\n");
        return 2;
    }
    try {
        ScratchDir dir;
        const std::filesystem::path file = dir.path() / "zedaviz.sqlite3";
        {
            const auto start = Clock::now();
            auto db = store::Database::open(file);
            sample::makeStatements(*db, o.count, 1);
            std::fprintf(stderr, "made %d statements in %.1f s (%.0f MB) in %s\n", o.count,
                         msSince(start) / 1000,
                         static_cast<double>(std::filesystem::file_size(file)) / (1024 * 1024),
                         dir.path().c_str());
        }

        Figures f;
        for (int run = 0; run < o.runs; ++run)
            measureOnce(file, f, run == 0);

        if (o.migrationOnly) {
            const MigrationFigures migration = measureMigration(file, dir.path(), o.count);
            std::printf("import of %d statements from Paradox: %.0f ms\n", migration.statements,
                        migration.import);
            return 0;
        }
        const ListFigures listFigures = measureList(file, o.runs);
        const double startup = measureStartup(dir.path(), o.runs);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // After the statements' peak: the old tables are built in memory.
        const MigrationFigures migration = measureMigration(file, dir.path(), o.count);
        // The windows want an application; their positions go to the scratch folder.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir.path().string()));
        PostalFigures postal;
        const bool postalMeasured = measurePostal(dir.path(), o.runs, postal);
        const NameFigures names = measureNames(dir.path(), o.runs);
        const CallUpFigures callUp = measureCallUp(dir.path(), o.runs);
        const double itemImport = measureItemImport(dir.path(), o.runs);
        const TabStripFigures tabStrip = measureTabStrip(o.runs);
        const PrintFigures printing = measurePrint(file, o.runs);
        print::render::registerJapaneseFaces();
        const PdfFigures pdf = measurePdf(dir.path(), o.runs);
        const BackupFigures backup = measureBackup(file, dir.path(), o.runs);
        const EditorFigures editor = measureEditor(dir.path(), o.runs);
        const ListCommandFigures listCommands = measureListCommands(file, dir.path(), o.runs);
        std::printf("open and first show: %.1f ms\n", median(f.open));
        std::printf("walk list 降順 reading 請求額: %.1f ms\n", median(f.walk));
        std::printf("same walk through SQLite alone: %.1f ms\n", median(f.rawWalk));
        std::printf("walk to SQLite ratio: %.2f\n", median(f.walk) / median(f.rawWalk));
        std::printf("filter 作成日 month: %.1f ms\n", median(f.filter));
        std::printf("profit sums over the whole list: %.1f ms\n", median(f.profit));
        std::printf("post one edit: %.2f ms\n", median(f.post));
        std::printf("read all fields of one statement: %.3f ms\n", median(f.read));
        std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
        std::printf("start to main window painted: %.0f ms\n", startup);
        std::printf("month tabs rebuild: %.1f ms\n", listFigures.tabs);
        std::printf("month tab change: %.1f ms\n", listFigures.tabChange);
        std::printf("save with month tabs rebuild: %.2f ms\n", listFigures.save);
        std::printf("tab strip of 1200 month tabs built: %.1f ms\n", tabStrip.build);
        std::printf("tab strip of 1200 month tabs unchanged: %.2f ms\n", tabStrip.same);
        std::printf("item list rebuild 20000 items: %.1f ms\n", names.rebuild);
        std::printf("name dialog open 20000 items: %.1f ms\n", names.open);
        std::printf("call-up dialog open over 20000 vehicles: %.1f ms\n", callUp.open);
        std::printf("call-up filtered by a reading prefix: %.1f ms\n", callUp.filter);
        std::printf("item master import 20000 lines: %.0f ms\n", itemImport);
        std::printf("item texts, 240 items, print mode: %.2f ms\n", printing.itemTexts);
        std::printf("page plan of one statement: %.2f ms\n", printing.pagePlan);
        std::printf("PDF of one statement, 240 items and form image: %.1f ms\n", pdf.single);
        std::printf("PDF continuous, %d statements: %.1f ms a statement\n", pdf.statements,
                    pdf.perStatement);
        std::printf("peak memory of the continuous PDF: %.1f MB\n", pdf.peakMb);
        std::printf("backup of the whole table: %.0f ms\n", backup.backup);
        std::printf("same table through the sqlite3 shell's CSV export: %.0f ms\n",
                    backup.sqliteExport);
        std::printf("backup to sqlite3 export ratio: %.2f\n",
                    backup.sqliteExport > 0 ? backup.backup / backup.sqliteExport : 0);
        std::printf("peak memory of the backup: %.1f MB\n", backup.peakMb);
        std::printf("restore of that backup, replacing all: %.0f ms\n", backup.restore);
        std::printf("import of %d statements from Paradox: %.0f ms\n", migration.statements,
                    migration.import);
        std::printf("peak memory of the restore: %.1f MB\n", backup.restorePeakMb);
        std::printf("cleanup of one vehicle class (about half): %.0f ms\n", backup.cleanup);
        std::printf("peak memory of the cleanup: %.1f MB\n", backup.cleanupPeakMb);
        std::printf("layout editor: sheet laid out and drawn, 240 items: %.1f ms\n", editor.layOut);
        std::printf("layout editor: item chosen and moved one step: %.2f ms\n", editor.step);
        std::printf("search 作業内容1-20 for an absent text: %.1f ms\n", listCommands.findWork);
        std::printf("search 氏名 for an absent text: %.1f ms\n", listCommands.findName);
        std::printf("list print 10000 statements, 8 columns, to PDF: %.0f ms\n",
                    listCommands.printPdf);
        std::printf("list page made, table order: %.1f ms\n", listCommands.columnsPlain);
        std::printf("list page made, 244 columns from the stored layout: %.1f ms\n",
                    listCommands.columnsStored);
        if (postalMeasured) {
            std::printf("postal scan 札幌市中央区大通西１０丁目: %.1f ms\n", postal.scan);
            std::printf("postal scan whole file 与那国町与那国: %.1f ms\n", postal.wholeScan);
            std::printf("postal import national file: %.0f ms\n", postal.import);
            std::printf("postal dialog open at code: %.1f ms\n", postal.dialog);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvane-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
