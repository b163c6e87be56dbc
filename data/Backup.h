#pragma once

// The CSV backup of statements: the workshop's exchange format. Shift-JIS text, CR LF at
// the end of every line, a header line of the column names and one line a statement,
// values joined by "," without quoting: 244 columns, or 247 with the optional fields
// (受付番号, 車検期限, 点検日).

#include "common/EraDate.h"
#include "common/Prompts.h"
#include "common/Sjis.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

namespace store {
class Table;
}

namespace data {

// The column names (UTF-8, as the store names the fields), in file order.
const std::vector<std::string>& backupColumns(bool optionalFields);
// The header line without its line end (CP932).
sjis::Bytes headerLine(bool optionalFields);

// Where backups go and what they are called: INIDIR.INI line 1 (the folder, put in front
// of the name as it stands) and TorvaneSave.INI lines 1 and 2 (prefix, "修理" unless
// given, and suffix). Read once at start.
struct BackupNames {
    sjis::Bytes folder;
    sjis::Bytes prefix = sjis::lit("修理");
    sjis::Bytes suffix;
    static BackupNames read(const std::filesystem::path& dataDirectory, Prompts& prompts);
};

// Today as the default name gives it: era name, two-digit year, month and day in ASCII
// digits ("令和08年12月12日").
sjis::Bytes todayText(const era::Date& today);
// A chosen period: "From～To" of the month tabs' captions.
sjis::Bytes periodText(const sjis::Bytes& from, const sjis::Bytes& to);
// The name the save dialog offers: folder + prefix + period + suffix + ".CSV" (CP932).
sjis::Bytes defaultBackupName(const BackupNames& names, const sjis::Bytes& period);

// The file a chosen name writes: its extension, whatever it is, becomes ".CSV".
std::filesystem::path backupFile(const std::filesystem::path& chosen);
// A split backup (from the current statement on): a base name with "分割" and no "～".
bool isSplitBackup(const std::filesystem::path& file);

struct BackupRequest {
    std::filesystem::path chosenFile; // as chosen in the save dialog
    bool optionalFields = false;      // ReceptionSerial at least 1: 247 columns
    // 期間限定: the list's filter for the chosen period; none: no period.
    std::optional<sjis::Bytes> periodFilter;
};

struct BackupResult {
    std::filesystem::path file; // the file written
    int statements = 0;
    // Values holding a comma, CR or LF, which the format cannot carry: written with "，"
    // for the comma and a space for CR or LF.
    int changedValues = 0;
};

// Writes the backup: with a period, its statements; with a split name, the list from its
// current statement to its end; otherwise every statement of the table. The statements go
// in the list's order. The file is replaced only once it is written whole (a failure
// throws FileError and leaves the previous file as it was). The list's filter is put back
// as it was at the end, its first statement current. A pending edit is saved first.
BackupResult backup(store::Table& list, const BackupRequest& request);

// The name of the copy データ整理 keeps of what it deletes: folder + prefix + period +
// "削除分.CSV" (CP932).
sjis::Bytes cleanupCopyName(const BackupNames& names, const sjis::Bytes& period);

// Deletes every statement the list holds (as filtered) in one transaction; returns how
// many. A failure throws the data layer's error and deletes nothing.
int deleteListed(store::Table& list);

} // namespace data
} // namespace torvane
