#pragma once

// Taking over a data directory of the old data store: the Paradox tables (Request.DB,
// ReqItem.db, ReqLen.DB, ReExpense.db, RePrtData.DB, RePrtPosX.DB, RePrtPosY.db,
// RePrtSize.DB, PostData.db, INDATA.db, Expense.DB, WeightTax.DB), the settings files and
// the form images, into a new or empty data directory of ours.
//
// Every table that is there (its name matched without regard to case) goes into the
// table of ours of the same name, field by field by name, in one transaction; texts keep
// their Shift-JIS bytes. A statement's 項番 is computed again from its 作成日 as every
// save does, and its 平成 dates from 2019-05-01 on become 令和 as the CSV restore makes
// them. Print patterns keep their record numbers (table order). A table that is absent is
// listed and skipped; one that cannot be read (cut short, a wrong header) is reported and
// skipped, and the others go in. A target whose database holds statements is refused.

#include "common/EraDate.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace torvane::data {

// The import cannot start or cannot be finished; nothing of ours was changed. what() is
// the message for the user (Japanese, UTF-8).
class MigrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What became of one table.
struct MigratedTable {
    // Damaged: cut short, a wrong header, or none of its fields is one of ours.
    enum class Outcome { Imported, Absent, Damaged };
    std::string file;  // the file found, or the usual name of an absent one
    std::string table; // our table
    Outcome outcome = Outcome::Absent;
    std::string problem; // why a damaged table was skipped
    int read = 0;
    int imported = 0;
    int skipped = 0;
    std::vector<std::string> skipReasons;   // "n 件目: why", one per skipped record
    std::vector<std::string> missingFields; // ours, absent from the file (left empty)
    std::vector<std::string> ignoredFields; // the file's, which we have no place for
    int datesConverted = 0;
};

struct MigrationReport {
    std::vector<MigratedTable> tables; // in the order of the table list above
    std::vector<std::string> copiedFiles;
    // Set when the report file could not be written (the import itself stands).
    std::string reportFileProblem;
    int datesConverted() const;
};

struct MigrationOptions {
    era::Date today = era::today(); // for a 作成日 that names no year
    // Called now and then with the records read so far and the records of every table.
    std::function<void(long long done, long long total)> progress;
    // Called when a table is done (or found absent or damaged).
    std::function<void(const MigratedTable&)> tableDone;
};

// The name of the report file written into the new data directory.
inline constexpr const char* MigrationReportFile = "移行記録.txt";

// Imports `oldDir` into `newDir` (created when missing). Throws MigrationError when the
// old folder is none, both are the same folder, the new database holds statements or
// cannot be opened, or writing fails (everything then rolled back).
MigrationReport migrate(const std::filesystem::path& oldDir, const std::filesystem::path& newDir,
                        const MigrationOptions& options = {});

// One line for a table, as the tool prints it and the report begins each table with.
std::string summaryLine(const MigratedTable& t);
// The whole report as text (UTF-8, LF line ends): what 移行記録.txt holds.
std::string reportText(const MigrationReport& report);

} // namespace torvane::data
