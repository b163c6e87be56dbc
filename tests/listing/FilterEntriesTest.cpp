/*
 * Checks that readFilterEntries builds one entry list from three files, holding names, fields and
 * values. With no files at all, the list is the single entry 全て and fromFiles is false. Once any
 * file exists, the count is the shortest file's line count, and a missing file counts as empty, so
 * names alone give zero entries. The list is active only with more than one entry.
 */
#include "listing/FilterEntries.h"

#include "common/SettingsCatalogue.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using namespace torvane;

TEST(FilterEntries, ThreeFilesMakeOneListUpToTheShortest) {
    const auto all = sjis::lit("全て");
    struct Case {
        std::optional<std::string> names, fields, values; // file contents; none: no file
        size_t count;
        bool fromFiles;
        const char* why;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 1, false, "no files: the one entry 全て"},
        {"a\r\nb\r\n", "f\r\ng\r\n", "v\r\nw\r\n", 2, true, "even files"},
        {"a\r\nb\r\n", "f\r\ng\r\n", "v\r\nw\r\nx\r\n", 2, true, "more values than names"},
        {"a\r\nb\r\nc\r\n", "f\r\n", "v\r\nw\r\nx\r\n", 1, true, "fewer fields"},
        {"a\r\nb\r\n", std::nullopt, std::nullopt, 0, true, "names without fields or values"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // Writes a file only when the case gives it contents, so that nullopt leaves the file
        // absent.
        const auto put = [&](const char* file, const std::optional<std::string>& contents) {
            if (contents)
                std::ofstream(dir / file, std::ios::binary) << *contents;
        };
        put(files::Filter1, c.names);
        put(files::Filter2, c.fields);
        put(files::Filter3, c.values);
        // Each case uses a fresh TempDir, so no file from an earlier case can be read.
        const listing::FilterEntries e = listing::readFilterEntries(dir.path());
        EXPECT_EQ(e.count(), c.count) << c.why;
        EXPECT_EQ(e.fields.size(), c.count) << c.why;
        EXPECT_EQ(e.values.size(), c.count) << c.why;
        EXPECT_EQ(e.fromFiles, c.fromFiles) << c.why;
        // A lone entry is expected to be 全て, so filtering is active only when there is something
        // besides it.
        EXPECT_EQ(e.active(), c.count > 1) << c.why;
        if (!c.fromFiles) {
            EXPECT_EQ(e.names.front() + e.fields.front() + e.values.front(), all + all + all);
        }
    }
}
