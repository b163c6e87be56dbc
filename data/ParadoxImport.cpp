/*
 * Imports the old Paradox tables into a new data directory's database and writes a report of what
 * happened. migrate checks the two folders, opens the target database and refuses it when Request
 * has rows. It then opens every old table found, with names matched in lower case, so the progress
 * total covers all records. Inside one outer transaction an Importer runs each opened table: it
 * maps old fields to ours by name, deletes our table's rows and appends every record. A record
 * that fails is skipped on its own; a table with no usable field or a broken structure counts as
 * damaged. Settings and image files are then copied, the transaction committed and the report
 * written.
 */
#include "data/ParadoxImport.h"

#include "common/AtomicFile.h"
#include "common/FileError.h"
#include "common/Numbers.h"
#include "common/SettingsCatalogue.h"
#include "data/ParadoxTable.h"
#include "data/Restore.h"
#include "statement/SaveSteps.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace torvane::data {
namespace {

namespace fs = std::filesystem;

// The old tables in the order they are taken over: our table is named after the file.
const char* const OldTables[] = {
    "Request.DB",   "ReqItem.db",   "ReqLen.DB",   "ReExpense.db", "RePrtData.DB", "RePrtPosX.DB",
    "RePrtPosY.db", "RePrtSize.DB", "PostData.db", "INDATA.db",    "Expense.DB",   "WeightTax.DB",
};

// Request's 項番 is never copied from the old table; run fills it from 作成日 for each record.
constexpr const char* DateKeyField = "項番";
// Progress is reported every 500 records across all tables, since done_ keeps counting from one
// table to the next.
constexpr long long ProgressStep = 500;

// The cast to unsigned char keeps bytes above 0x7F, as in Shift-JIS or UTF-8 names, within the
// range tolower accepts.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The files of the old folder by their names in lower case.
std::map<std::string, fs::path> filesOf(const fs::path& dir) {
    // Keyed by lower-case name so OldTables can be matched whatever case the files carry. When two
    // names differ only in case, emplace keeps the one met first.
    std::map<std::string, fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec))
            files.emplace(lower(entry.path().filename().string()), entry.path());
    // A folder that cannot be listed stops the import before any table is opened.
    if (ec)
        throw MigrationError("旧データのフォルダ " + dir.string() + " を読めません（" +
                             ec.message() + "）。");
    return files;
}

// Files carried over unchanged into the new folder: settings (.ini) and images (.jpg, .jpeg,
// .bmp), by the extension lowerExtension gives.
bool isCarried(const fs::path& file) {
    const std::string ext = lowerExtension(file);
    return ext == ".ini" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// The store value for a value of the old table, in the form our field takes; throws
// StoreError for a value the field cannot hold.
store::Value storeValue(const ParadoxTable::Value& v, store::FieldType type) {
    using store::FieldType;
    using store::Value;
    // Text and Flag fields take a number or logical as its written form; numeric fields take it
    // converted. For example, int 5 into Text becomes numbers::format's text of 5 and into Number
    // becomes 5.0. Double 3.0 into Integer becomes 3, while 2.5 throws. true into Flag becomes
    // "True" and into Integer becomes 1.
    const bool textual = type == FieldType::Text || type == FieldType::Flag;
    if (std::holds_alternative<std::monostate>(v))
        return Value();
    if (const auto* i = std::get_if<int64_t>(&v)) {
        if (textual)
            return Value(numbers::format(*i));
        if (type == FieldType::Number)
            return Value(static_cast<double>(*i));
        return Value(*i);
    }
    if (const auto* d = std::get_if<double>(&v)) {
        if (textual)
            return Value(numbers::format(*d));
        if (type == FieldType::Integer) {
            // A double is accepted as an integer only when converting it to int64 and back gives
            // the same value.
            if (*d != static_cast<double>(static_cast<int64_t>(*d)))
                throw store::StoreError("'" + numbers::format(*d) +
                                        "' は有効な整数値ではありません");
            return Value(static_cast<int64_t>(*d));
        }
        return Value(*d);
    }
    if (const auto* b = std::get_if<bool>(&v)) {
        if (textual)
            return Value(sjis::Bytes(*b ? "True" : "False"));
        return type == FieldType::Number ? Value(*b ? 1.0 : 0.0) : Value(int64_t{*b ? 1 : 0});
    }
    return {}; // text: set through the table, which reads it for a numeric field
}

// One old field's route into ours, built once per table by run and applied to every record.
struct Mapping {
    int from; // field of the old table
    int to;   // field of ours
    // Set only for Request fields isDateField accepts, whose 平成 texts may become 令和.
    bool date;
    bool text; // ours is a text (or flag) field: a text goes in as it stands
};

// migrate shares one Importer across all tables so done_ keeps counting; each run fills one
// MigratedTable.
class Importer {
public:
    Importer(store::Database& db, const MigrationOptions& options, long long total)
        : db_(db)
        , options_(options)
        , total_(total) {}

    void run(ParadoxTable& old, MigratedTable& report) {
        store::Table t(db_, report.table);
        // Only Request gets the 項番 recalculation and the date conversion.
        const bool statements = report.table == "Request";
        std::vector<Mapping> map;
        // taken marks which of our fields some old field feeds, so the rest can be listed as
        // missing.
        std::vector<bool> taken(static_cast<size_t>(t.fieldCount()), false);
        const auto& fields = old.fields();
        for (size_t i = 0; i < fields.size(); ++i) {
            const auto& f = fields[i];
            // A negative index means we have no field of that name; such an old field is listed as
            // ignored.
            const int to = t.fieldIndex(f.name);
            if (statements && f.name == DateKeyField)
                continue; // computed again below
            if (to < 0) {
                report.ignoredFields.push_back(f.name);
                continue;
            }
            // An old field of a type kindOf does not support is ignored even when its name
            // matches, with its raw type number in the report.
            if (f.kind == ParadoxTable::Kind::Unsupported) {
                report.ignoredFields.push_back(f.name + "（扱えない型 " + std::to_string(f.type) +
                                               "）");
                continue;
            }
            taken[static_cast<size_t>(to)] = true;
            const store::FieldType type = t.field(to).type;
            map.push_back({static_cast<int>(i), to, statements && isDateField(f.name),
                           type == store::FieldType::Text || type == store::FieldType::Flag});
        }
        // Our fields that no old field feeds stay empty and are reported, except Request's 項番,
        // which is filled anyway.
        for (int i = 0; i < t.fieldCount(); ++i)
            if (!taken[static_cast<size_t>(i)] && !(statements && t.field(i).name == DateKeyField))
                report.missingFields.push_back(t.field(i).name);
        // A table none of whose fields is one of ours is not the table its name says:
        // taking it would make records without a value.
        if (map.empty())
            throw ParadoxError(report.file + " には取り込める項目がありません。");
        // Both are -1 outside Request, which switches off the 項番 step below.
        const int dateKey = statements ? t.fieldIndex(DateKeyField) : -1;
        const int created = statements ? t.fieldIndex("作成日") : -1;

        // The table's own rows go, and a table that turns out damaged leaves ours as it was.
        store::Database::Transaction table(db_);
        // The DELETE runs through the database rather than the Table, so t is refreshed before
        // appending. Being inside the table's transaction, it goes with the new rows when the
        // table turns out damaged.
        db_.exec("DELETE FROM " + store::Database::quote(report.table));
        t.refresh();
        {
            store::Table::AppendRun appending(t);
            // forEach hands over the same values vector for every record, and each record is
            // written into t before the next arrives.
            old.forEach([&](const std::vector<ParadoxTable::Value>& values) {
                // read is counted first, so a skip reason names the record by its 1-based position
                // in the file.
                ++report.read;
                t.append();
                int converted = 0;
                try {
                    for (const Mapping& m : map) {
                        const auto& v = values[static_cast<size_t>(m.from)];
                        if (const auto* text = std::get_if<sjis::Bytes>(&v)) {
                            sjis::Bytes s = *text;
                            // toReiwa rewrites the text in place and reports whether it changed
                            // it. The count reaches the report only once the record is posted.
                            if (m.date && toReiwa(s))
                                ++converted;
                            if (m.text)
                                t.setValue(m.to, store::Value(std::move(s)));
                            else // read as our own field entry reads a typed number
                                t.setValue(m.to, t.parseForField(m.to, s));
                        } else {
                            t.setValue(m.to, storeValue(v, t.field(m.to).type));
                        }
                    }
                    // 作成日 is read back from t after the mapped values are set, so 項番 follows the
                    // value just imported. A 作成日 that is empty or not text gives dateKey an empty
                    // text, with options_.today for a missing year.
                    if (dateKey >= 0) {
                        const store::Value c = t.value(created);
                        t.setValue(dateKey,
                                   store::Value(statement::dateKey(
                                       c.isText() ? c.text() : sjis::Bytes(), options_.today)));
                    }
                    // A StoreError from conversion, setValue or post cancels only this record: it
                    // is counted as skipped and the table goes on.
                    t.post();
                    ++report.imported;
                    report.datesConverted += converted;
                } catch (const store::StoreError& e) {
                    t.cancel();
                    ++report.skipped;
                    report.skipReasons.push_back(std::to_string(report.read) +
                                                 " 件目: " + e.what());
                }
                // done_ counts every record read, skipped or not, matching a total built from
                // recordCount.
                if (++done_ % ProgressStep == 0 && options_.progress)
                    options_.progress(done_, total_);
            });
        }
        // Reached only when forEach finished without ParadoxError. A table with no usable field
        // has already thrown, before its rows were deleted.
        table.commit();
        report.outcome = MigratedTable::Outcome::Imported;
    }

    long long done_ = 0;

private:
    store::Database& db_;
    const MigrationOptions& options_;
    long long total_;
};

// Joins names with the Japanese comma 、 for the report; an empty list gives an empty text.
std::string fieldList(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : "、") + n;
    return s;
}

} // namespace

// Sums every table's count; only Request maps date fields, so the other tables add zero.
int MigrationReport::datesConverted() const {
    int n = 0;
    for (const auto& t : tables)
        n += t.datesConverted;
    return n;
}

MigrationReport migrate(const fs::path& oldDir, const fs::path& newDir,
                        const MigrationOptions& options) {
    std::error_code ec;
    if (!fs::is_directory(oldDir, ec))
        throw MigrationError("旧データのフォルダ " + oldDir.string() + " がありません。");
    // equivalent is asked only when newDir exists, since it fails on a missing path; an error from
    // it leaves the check false.
    if (fs::exists(newDir, ec) && fs::equivalent(oldDir, newDir, ec))
        throw MigrationError("旧データのフォルダと移行先のフォルダが同じです。");
    if (fs::exists(newDir, ec) && !fs::is_directory(newDir, ec))
        throw MigrationError("移行先 " + newDir.string() + " はフォルダではありません。");
    fs::create_directories(newDir, ec);
    if (ec)
        throw MigrationError("移行先のフォルダ " + newDir.string() + " を作れません（" +
                             ec.message() + "）。");

    std::unique_ptr<store::Database> db;
    try {
        // A new folder gets a new database here; any StoreError while opening becomes
        // MigrationError.
        db = store::Database::open(newDir / files::Database);
    } catch (const store::StoreError& e) {
        throw MigrationError(e.what());
    }
    {
        // Only statements are counted. Other tables of ours may hold rows, which each table's
        // DELETE clears before its import.
        store::Statement count = db->prepare("SELECT COUNT(*) FROM \"Request\"");
        count.step();
        const auto n = sqlite3_column_int64(count.get(), 0);
        if (n > 0)
            throw MigrationError("移行先のデータベースには明細書が既に " + std::to_string(n) +
                                 " 件あります。上書きはしません。空のフォルダを選んで下さい。");
    }

    const auto files = filesOf(oldDir);
    MigrationReport report;
    // Opened first: the progress counts every record there is.
    std::vector<std::unique_ptr<ParadoxTable>> opened;
    long long total = 0;
    for (const char* name : OldTables) {
        MigratedTable t;
        t.file = name;
        // Our table is the file's stem: "ReqItem.db" goes into ReqItem.
        t.table = fs::path(name).stem().string();
        std::unique_ptr<ParadoxTable> table;
        const auto found = files.find(lower(name));
        if (found != files.end()) {
            // The report names the file as found on disk, in its own case.
            t.file = found->second.filename().string();
            try {
                table = std::make_unique<ParadoxTable>(found->second);
                total += table->recordCount();
            } catch (const ParadoxError& e) {
                t.outcome = MigratedTable::Outcome::Damaged;
                t.problem = e.what();
            }
        }
        report.tables.push_back(std::move(t));
        // opened stays index-aligned with report.tables, with a null entry for an absent or
        // damaged file.
        opened.push_back(std::move(table));
    }

    try {
        store::Database::Transaction all(*db);
        Importer importer(*db, options, total);
        for (size_t i = 0; i < report.tables.size(); ++i) {
            MigratedTable& t = report.tables[i];
            // Tables without an opened file skip run but still go through tableDone, so the
            // callback sees every table of OldTables in order.
            if (opened[i]) {
                try {
                    importer.run(*opened[i], t);
                } catch (const ParadoxError& e) {
                    // Its records were rolled back: the counts start again from nothing.
                    MigratedTable damaged;
                    damaged.file = t.file;
                    damaged.table = t.table;
                    damaged.outcome = MigratedTable::Outcome::Damaged;
                    damaged.problem = e.what();
                    t = std::move(damaged);
                }
                // Each table file is closed as soon as it is done.
                opened[i].reset();
            }
            if (options.tableDone)
                options.tableDone(t);
        }
        // Carried files are copied in the map's lower-case name order, under their own names,
        // replacing any file of the same name in newDir.
        for (const auto& [name, file] : files) {
            if (!isCarried(file))
                continue;
            const fs::path to = newDir / file.filename();
            // A failed copy throws MigrationError, which passes the StoreError handler below
            // unchanged.
            if (!fs::copy_file(file, to, fs::copy_options::overwrite_existing, ec))
                throw MigrationError(file.filename().string() + " を移行先にコピーできません（" +
                                     ec.message() + "）。");
            report.copiedFiles.push_back(file.filename().string());
        }
        all.commit();
    } catch (const store::StoreError& e) {
        throw MigrationError(std::string("取込を中止しました。何も取り込んでいません。\n") +
                             e.what());
    }
    // A final call with done equal to total, since the per-record calls come only every 500
    // records.
    if (options.progress)
        options.progress(total, total);

    try {
        // The report is written after the commit. A FileError is kept in reportFileProblem rather
        // than thrown, so the committed import stands.
        AtomicFile out(newDir / MigrationReportFile);
        out.write(reportText(report));
        out.commit();
    } catch (const FileError& e) {
        report.reportFileProblem = e.what();
    }
    return report;
}

std::string summaryLine(const MigratedTable& t) {
    std::string line = t.file + " → " + t.table + ": ";
    // Absent and Damaged return early without counts; only Imported falls through to the read,
    // imported and skipped figures.
    switch (t.outcome) {
    case MigratedTable::Outcome::Absent:
        return line + "ファイルがありません（取り込みません）";
    case MigratedTable::Outcome::Damaged:
        return line + "読めないため取り込みません（" + t.problem + "）";
    case MigratedTable::Outcome::Imported:
        break;
    }
    line += "読込 " + std::to_string(t.read) + " 件、取込 " + std::to_string(t.imported) +
            " 件、スキップ " + std::to_string(t.skipped) + " 件";
    if (t.table == "Request")
        line += "、令和に直した日付 " + std::to_string(t.datesConverted) + " 件";
    return line;
}

std::string reportText(const MigrationReport& report) {
    // Each table's summary line is followed by its missing and ignored fields and one line per
    // skipped record, then the totals of converted dates and copied files.
    std::string s = "旧データの取込 記録\n\n";
    for (const auto& t : report.tables) {
        s += summaryLine(t) + "\n";
        if (!t.missingFields.empty())
            s += "  ファイルにない項目（空のまま）: " + fieldList(t.missingFields) + "\n";
        if (!t.ignoredFields.empty())
            s += "  取り込まない項目: " + fieldList(t.ignoredFields) + "\n";
        for (const auto& why : t.skipReasons)
            s += "  スキップ " + why + "\n";
    }
    s += "\n令和に直した日付: " + std::to_string(report.datesConverted()) + " 件\n";
    s += "コピーしたファイル: " +
         (report.copiedFiles.empty() ? std::string("なし") : fieldList(report.copiedFiles)) + "\n";
    return s;
}

} // namespace torvane::data
