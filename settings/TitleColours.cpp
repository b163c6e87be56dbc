/*
 * Holds the colour names the title-colour choice offers, and reads and writes ReTitleColor.INI,
 * which keeps the chosen names for the caption panels and the border line. The file stores names
 * as text, not colours. findColour turns a stored name back into its entry, which is an RGB value
 * for the first eighteen or a desktop colour number 1..24 for the rest.
 */
#include "settings/TitleColours.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

namespace torvane::settings {

// Names compare by exact text, so the leading ideographic spaces belong to each name; three
// desktop entries have none. 灰色（暗） and 灰色 share 128,128,128, and 灰色（明） and 銀色 share 192,192,192.
const std::array<ColourName, 42> ColourNames{{
    {"　空　色", Rgb{0, 255, 255}},
    {"　黒　色", Rgb{0, 0, 0}},
    {"　青　色", Rgb{0, 0, 255}},
    {"　灰色（暗）", Rgb{128, 128, 128}},
    {"　赤紫色", Rgb{255, 0, 255}},
    {"　灰　色", Rgb{128, 128, 128}},
    {"　緑　色", Rgb{0, 128, 0}},
    {"　淡緑色", Rgb{0, 255, 0}},
    {"　灰色（明）", Rgb{192, 192, 192}},
    {"　栗　色", Rgb{128, 0, 0}},
    {"　濃紺色", Rgb{0, 0, 128}},
    {"　黄緑色", Rgb{128, 128, 0}},
    {"　紫　色", Rgb{128, 0, 128}},
    {"　赤　色", Rgb{255, 0, 0}},
    {"　銀　色", Rgb{192, 192, 192}},
    {"　暗青緑色", Rgb{0, 128, 128}},
    {"　白　色", Rgb{255, 255, 255}},
    {"　黄　色", Rgb{255, 255, 0}},
    {"　Windows デスクトップの背景色", std::nullopt, 1},
    {"　アクティブウィンドウのタイトルバーの色", std::nullopt, 2},
    {"アクティブでないウィンドウのタイトルバーの色", std::nullopt, 3},
    {"　メニューの背景色", std::nullopt, 4},
    {"　ウィンドウの背景色", std::nullopt, 5},
    {"　ウィンドウ枠の色", std::nullopt, 6},
    {"　メニュー上の文字の色", std::nullopt, 7},
    {"　ウィンドウ内の文字の色", std::nullopt, 8},
    {"アクティブウィンドウのタイトルバーの文字の色", std::nullopt, 9},
    {"　アクティブウィンドウの境界色", std::nullopt, 10},
    {"　アクティブでないウィンドウの境界色", std::nullopt, 11},
    {"　アプリケーション作業領域の色", std::nullopt, 12},
    {"　選択した文字の背景色", std::nullopt, 13},
    {"　選択した文字の色", std::nullopt, 14},
    {"　ボタン面の色", std::nullopt, 15},
    {"　ボタンのシャドウキャストの色", std::nullopt, 16},
    {"　淡色表示されている文字の色", std::nullopt, 17},
    {"　ボタンの文字の色", std::nullopt, 18},
    {"アクティブでないウィンドウのタイトルバーの文字の色", std::nullopt, 19},
    {"　ボタンの強調表示の色", std::nullopt, 20},
    {"　3次元表示要素の暗い影", std::nullopt, 21},
    {"　3次元表示要素の明るい色（明るい面の縁用）", std::nullopt, 22},
    {"　ツールチップコントロールの文字の色", std::nullopt, 23},
    {"　ツールチップコントロールの背景色", std::nullopt, 24},
}};

// A linear search that converts each UTF-8 name with sjis::lit before comparing; the first match
// wins, and a stored name that is not in the table gives nullptr.
const ColourName* findColour(const sjis::Bytes& name) {
    for (const ColourName& c : ColourNames)
        if (sjis::lit(c.name) == name)
            return &c;
    return nullptr;
}

TitleColourNames readTitleColours(const std::filesystem::path& dir, Prompts& prompts) {
    // The defaults, spelled exactly as their table entries so findColour finds them: a desktop
    // colour for the title and the button face for the border.
    TitleColourNames names{sjis::lit("アクティブでないウィンドウのタイトルバーの色"),
                           sjis::lit("　ボタン面の色")};
    if (const auto lines = readOrReport(dir / files::TitleColor, prompts)) {
        names.title = lines->line(1);
        // A one-line file keeps the default border.
        if (lines->count() >= 2)
            names.border = lines->line(2);
    }
    return names;
}

void writeTitleColours(const std::filesystem::path& dir, const TitleColourNames& names) {
    // Always writes both lines, so a file read with one line is written back with two.
    write(dir / files::TitleColor, {names.title, names.border});
}

} // namespace torvane::settings
