/*
 * Tests the title colour names: the fixed catalogue ColourNames, which findColour searches by
 * exact bytes, and the two-line file that gives a title name and a border name, with defaults for
 * what is missing. Reading reports problems through a Prompts object; the tests pass
 * ScriptedPrompts and count its errors. The last test covers a folder in the file's place, odd
 * bytes and a long line, then a write followed by a read.
 */
#include "settings/TitleColours.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include "../app/ScriptedPrompts.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace torvane;
using namespace torvane::settings;

namespace {

void put(const std::filesystem::path& p, const std::string& s) {
    // Binary mode lets each test control the bytes and line endings exactly.
    std::ofstream(p, std::ios::binary) << s;
}

} // namespace

TEST(TitleColours, NamesAreFoundExactlyWithTheirLeadingSpace) {
    struct Case {
        const char* name;
        std::optional<int> rgb; // 0xRRGGBB of a fixed colour
        int desktopColour;      // 1..24, 0 for a fixed colour or no colour
        bool found;
    } cases[] = {
        {"　黒　色", 0x000000, 0, true},
        {"　空　色", 0x00ffff, 0, true},
        {"　黄　色", 0xffff00, 0, true},
        {"　灰色（暗）", 0x808080, 0, true},
        {"　Windows デスクトップの背景色", {}, 1, true},
        {"アクティブでないウィンドウのタイトルバーの色", {}, 3, true},
        {"　ボタン面の色", {}, 15, true},
        {"　ツールチップコントロールの背景色", {}, 24, true},
        {"黒　色", {}, 0, false},    // without its leading space
        {"　黒　色 ", {}, 0, false}, // a trailing space
        {"", {}, 0, false},
        {"black", {}, 0, false},
    };
    for (const auto& c : cases) {
        // findColour gives a pointer into the catalogue, or null when no name matches byte for
        // byte.
        const ColourName* found = findColour(sjis::lit(c.name));
        ASSERT_EQ(found != nullptr, c.found) << c.name;
        if (!found)
            continue;
        EXPECT_EQ(found->desktopColour, c.desktopColour) << c.name;
        ASSERT_EQ(found->rgb.has_value(), c.rgb.has_value()) << c.name;
        if (c.rgb) {
            // Red, green and blue are packed into one integer to compare with the case's 0xRRGGBB.
            EXPECT_EQ(found->rgb->red << 16 | found->rgb->green << 8 | found->rgb->blue, *c.rgb)
                << c.name;
        }
    }
    // Eighteen fixed colours first, then the desktop's in their order.
    for (size_t k = 0; k < ColourNames.size(); ++k) {
        EXPECT_EQ(ColourNames[k].rgb.has_value(), k < 18) << k;
        // Entry 18 is desktop colour 1, so desktop colour 24, the tooltip background, sits at
        // index 41.
        EXPECT_EQ(ColourNames[k].desktopColour, k < 18 ? 0 : static_cast<int>(k) - 17) << k;
    }
}

TEST(TitleColours, TheFileGivesTwoNamesWithDefaults) {
    const sjis::Bytes inactiveTitle = sjis::lit("アクティブでないウィンドウのタイトルバーの色");
    const sjis::Bytes buttonFace = sjis::lit("　ボタン面の色");
    struct Case {
        const char* what;
        std::optional<std::string> file; // nothing: no file
        sjis::Bytes title, border;
    } cases[] = {
        {"absent", {}, inactiveTitle, buttonFace},
        {"one line", sjis::lit("　赤　色") + "\r\n", sjis::lit("　赤　色"), buttonFace},
        {"two lines", sjis::lit("　黒　色\r\n　白　色\r\n"), sjis::lit("　黒　色"),
         sjis::lit("　白　色")},
        // A name that is no colour is kept as it stands; it colours nothing.
        {"typed by hand", "pink\r\n\r\n", "pink", ""},
        {"empty", "", "", buttonFace},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.file)
            put(dir / files::TitleColor, *c.file);
        ScriptedPrompts prompts;
        const TitleColourNames names = readTitleColours(dir.path(), prompts);
        EXPECT_EQ(names.title, c.title) << c.what;
        EXPECT_EQ(names.border, c.border) << c.what;
        // None of these cases reports an error, not even the hand-typed name.
        EXPECT_TRUE(prompts.errors.empty()) << c.what;
    }
}

TEST(TitleColours, BadFilesReadAsAbsentAndTheWritingRoundTrips) {
    TempDir dir;
    ScriptedPrompts prompts;
    // A folder in the file's place: said once, the defaults stand.
    std::filesystem::create_directory(dir / files::TitleColor);
    TitleColourNames names = readTitleColours(dir.path(), prompts);
    EXPECT_EQ(names.title, sjis::lit("アクティブでないウィンドウのタイトルバーの色"));
    // A directory where the file should be is reported once, and the title default still stands.
    EXPECT_EQ(prompts.errors.size(), 1u);
    std::filesystem::remove(dir / files::TitleColor);

    // Invalid Shift-JIS and a 100 KB line are names like any other: no colour, no crash.
    put(dir / files::TitleColor, std::string("\x81\xff\x82\r\n") + std::string(100000, 'x'));
    names = readTitleColours(dir.path(), prompts);
    EXPECT_EQ(findColour(names.title), nullptr);
    EXPECT_EQ(findColour(names.border), nullptr);

    writeTitleColours(dir.path(), {sjis::lit("　黒　色"), sjis::lit("　銀　色")});
    std::ifstream in(dir / files::TitleColor, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // The write puts CR LF after each of the two names, and reading the file back gives them
    // unchanged.
    EXPECT_EQ(written, sjis::lit("　黒　色\r\n　銀　色\r\n"));
    names = readTitleColours(dir.path(), prompts);
    EXPECT_EQ(names.title, sjis::lit("　黒　色"));
    EXPECT_EQ(names.border, sjis::lit("　銀　色"));
}
