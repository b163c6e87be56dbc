#pragma once

// Realistic data for a demo data directory and for measuring the program: a workshop's
// settings files, its item master and expense names, and any number of repair statements.
// Everything is made from a seed, so that one seed always gives the same data.

#include "common/Sjis.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace torvane::store {
class Database;
}

namespace torvane::sample {

// The last day of the period makeStatements() spreads its statements over when it is not
// told one: a fixed day, so that the data do not depend on the day they are made.
inline constexpr std::chrono::year_month_day StandardUntil{
    std::chrono::year{2022}, std::chrono::month{12}, std::chrono::day{31}};

// How many years back from `until` the statements reach unless told otherwise.
inline constexpr int YearsOfHistory = 15;

// The demo's workshop started using the program a few months before the demo is made.
inline constexpr int DemoMonthsOfHistory = 5;

// The labour rate and the tax rate the statements are computed with (as in Rate.INI and
// Zei.INI).
inline constexpr int LabourRate = 8000;
inline constexpr int TaxPercent = 10;

// Writes `count` statements into table Request in one transaction, in the order they were
// received: 作成日 spread over the months up to `until` (Sundays skipped), 項番 from
// 作成日, a customer and car each, 5–20 item slots; about one in four is a 車検 with the
// legal fees. Every amount, total, the consumption tax, 車検合計, 調整額 and 請求額 are
// worked out by the editor's own routines (statement/Calculation.h) with the settings
// settingsFiles() and makeExpenseNames() give. The newest two or three are not yet
// delivered (no 出庫日); the newest of all was only just received, has nothing entered
// and 請求額 0, so that the editor opens on it. The newest delivered one is a 車検 that
// fills every item slot the editor offers (1 to 34). Same seed, `until` and months, same
// statements.
void makeStatements(store::Database& db, int count, unsigned seed,
                    std::chrono::year_month_day until = StandardUntil,
                    int monthsOfHistory = YearsOfHistory * 12);

// One settings file: its name in the data directory and its lines (CP932).
struct SettingsFileText {
    std::string name;
    std::vector<sjis::Bytes> lines;
};

// The settings files of a workshop: Rate.INI, User.INI, Zei.INI, ReTitle.INI, ReCharge.INI,
// ReClass.INI, ReExp.INI and PostData.INI (the columns of the national postal-code file).
std::vector<SettingsFileText> settingsFiles();

// Writes settingsFiles() into the folder (CP932, CR LF), replacing files of those names.
void writeSettingsFiles(const std::filesystem::path& dir);

// The work and part names of the item master (ReqItem), about sixty, grouped by 分類名,
// with hours and prices for 軽自動車 (class 1) and 普通自動車 (class 2).
void makeItemMaster(store::Database& db);

// The three expense names of ReExpense (諸費用, 検査手数料, 代行手数料) with their amounts
// for both vehicle classes.
void makeExpenseNames(store::Database& db);

// An inspection ledger (INDATA) of about twenty vehicles (light, small, standard; private
// and business; a lorry of over two tonnes of load; a bus; a special-purpose vehicle with a
// load) and the fee tables Expense and WeightTax with figures of the kind the statutory
// fees have: examples to try the call-up and the fees with, not the fees in force.
void makeInspectionLedger(store::Database& db);

// A demo data directory: makes the folder when missing and, only when it has no database
// yet, writes the settings files, the item master, the expense names, the inspection
// ledger with its fee tables and `count`
// statements over the DemoMonthsOfHistory months up to `until`. Returns false (and touches nothing)
// when the database is already there, so that a second run keeps whatever was changed since.
// `more` adds what else the demo holds (the print patterns) to the database before it is
// moved into place.
bool makeDemoDirectory(
    const std::filesystem::path& dir, int count, unsigned seed, std::chrono::year_month_day until,
    const std::function<void(store::Database&, const std::filesystem::path&)>& more = {});

} // namespace torvane::sample
