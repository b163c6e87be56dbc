// torvane-migrate OLD_DIR NEW_DIR
//
// Takes over a data directory of the old data store: its Paradox tables, settings files
// and form images go into NEW_DIR (created when missing; refused when its database holds
// statements already). Prints a line per table as it is done, then where the report was
// written. The exit status is 0 when the import was made, 1 when it was refused or failed
// (nothing imported), 2 for a wrong command line.

#include "data/ParadoxImport.h"

#include <cstdio>
#include <exception>

using namespace torvane;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "使い方: torvane-migrate OLD_DIR NEW_DIR\n");
        return 2;
    }
    const std::filesystem::path newDir = argv[2];
    data::MigrationOptions options;
    options.tableDone = [](const data::MigratedTable& t) {
        std::printf("%s\n", data::summaryLine(t).c_str());
        std::fflush(stdout);
    };
    try {
        const data::MigrationReport report = data::migrate(argv[1], newDir, options);
        std::printf("令和に直した日付: %d 件、コピーしたファイル: %zu 件\n",
                    report.datesConverted(), report.copiedFiles.size());
        if (report.reportFileProblem.empty())
            std::printf("記録: %s\n", (newDir / data::MigrationReportFile).c_str());
        else
            std::fprintf(stderr, "torvane-migrate: 記録を書けません: %s\n",
                         report.reportFileProblem.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvane-migrate: %s\n", e.what());
        return 1;
    }
}
