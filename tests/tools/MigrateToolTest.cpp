/*
 * Runs the built migration tool as a child process through the shell and checks its exit status
 * and combined output. The test builds one Paradox table, Request.DB, in a temporary source
 * directory. It runs the tool twice against the same target: the first run must succeed, and the
 * second must be refused. A run with a single argument checks the usage status. The helper count
 * tallies occurrences of a marker in the captured text.
 */
#include "data/ParadoxFixture.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

using namespace torvane;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status;
    std::string out;
};

// Runs the tool with the arguments (shell-quoted here), stdout and stderr together.
ToolRun migrateTool(const std::string& args) {
    // The tool path is single-quoted here, and args must already be quoted by the caller. The 2>&1
    // sends stderr into the same pipe, so out holds both streams.
    const std::string command = std::string("'") + TORVANE_MIGRATE + "' " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // Reads in 4096-byte chunks until fread returns 0 at end of stream.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
        out.append(buffer, n);
    const int status = pclose(p);
    // A child that did not exit normally, for example one killed by a signal, yields -1, so it
    // matches none of the expected statuses 0, 1 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Each search restarts one byte past the last match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(MigrateTool, PrintsALinePerTableAndRefusesASecondRun) {
    TempDir old;
    TempDir target;
    test::writeParadoxTable(old.path() / "Request.DB",
                            {test::pxText("作成日"), test::pxText("氏名"), test::pxLong("請求額")},
                            {{sjis::lit("令和０６年０１月０５日"), sjis::lit("佐藤"), 1000L}});
    // Both directories are single-quoted so that paths with spaces reach the tool as two
    // arguments.
    const std::string args = "'" + old.path().string() + "' '" + target.path().string() + "'";

    const ToolRun first = migrateTool(args);
    EXPECT_EQ(first.status, 0) << first.out;
    // Twelve arrow lines are expected even though the source directory holds only Request.DB.
    EXPECT_EQ(count(first.out, " → "), 12u) << first.out;
    EXPECT_NE(first.out.find("Request.DB → Request: 読込 1 件、取込 1 件"), std::string::npos)
        << first.out;
    EXPECT_TRUE(fs::exists(target.path() / "移行記録.txt"));

    // Same arguments again: the target now holds the migrated statement, so the tool must stop
    // with status 1 and report the existing count.
    const ToolRun second = migrateTool(args);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find("明細書が既に 1 件"), std::string::npos) << second.out;

    // With only one argument the tool exits with status 2.
    EXPECT_EQ(migrateTool("only-one").status, 2);
}

} // namespace
