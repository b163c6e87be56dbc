/*
 * Holds the editor rules that need no window. It reads the typed scale and maps layout units to
 * the screen. It bounds sheet and font sizes, reporting stored values out of range. It lists the
 * item box entries, picks the pattern the chooser opens and builds the preview's page plan through
 * the print planner. The functions share no state except the item list, which is built once.
 */
#include "print/LayoutEditing.h"

#include <algorithm>
#include <charconv>

namespace torvane::print {
namespace {

// The leading whole number of a text (blanks skipped), or nothing.
std::optional<int64_t> leadingWhole(std::string_view text) {
    // Skips spaces and tabs only; any other leading character means no number.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int64_t v = 0;
    // Accepts a leading minus. An overflowing number is an error and counts as no number.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end == text.data())
        return std::nullopt;
    return v;
}

} // namespace

// "3x" gives 3, "0" or "abc" gives 2, and "120" gives 50.
int previewScale(std::string_view typed) {
    const std::optional<int64_t> v = leadingWhole(typed);
    if (!v || *v < 1)
        return 2;
    return static_cast<int>(std::min<int64_t>(*v, 50));
}

int onScreen(LayoutUnits units, int scale) {
    // A scale below 1 counts as 1; the division truncates toward zero.
    return static_cast<int>(units.value() / std::max(scale, 1));
}

SheetBounds sheetBounds(Millimetres width, Millimetres height) {
    SheetBounds b;
    // Each size out of range adds its own line to the problem and is shown clamped to
    // 1..MaxSheetUnits.
    const auto bound = [&b](Millimetres mm, const char* caption) {
        const int64_t units = toUnits(mm).value();
        if (units >= 1 && units <= MaxSheetUnits)
            return LayoutUnits(units);
        const int64_t maxMm = MaxSheetUnits * 100 / UnitsPer100Mm;
        if (!b.problem.empty())
            b.problem += "\n";
        b.problem +=
            std::string(caption) + "は 1～" + std::to_string(maxMm) + " mm で指定して下さい。";
        return LayoutUnits(std::clamp<int64_t>(units, 1, MaxSheetUnits));
    };
    // Width comes first, so its problem line precedes the height's.
    b.width = bound(width, "印刷横サイズ");
    b.height = bound(height, "印刷縦サイズ");
    return b;
}

LayoutUnits clampPosition(LayoutUnits wanted, LayoutUnits extent) {
    // A negative extent is taken as 0, so the item is held at 0.
    return LayoutUnits(
        std::clamp<int64_t>(wanted.value(), 0, std::max<int64_t>(extent.value(), 0)));
}

int drawableSize(int points) {
    return std::clamp(points, MinFontSize, MaxFontSize);
}

std::string fontSizeProblem(int points) {
    if (points >= MinFontSize && points <= MaxFontSize)
        return {};
    return "文字サイズは " + std::to_string(MinFontSize) + "～" + std::to_string(MaxFontSize) +
           " で指定して下さい。";
}

const std::vector<std::string>& itemBoxEntries() {
    // Built once on first call and shared afterwards.
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> e = {
            "自住所",         "自社名",         "自社名付",       "自電話番号",   "自社情報追加１",
            "自社情報追加２", "自社情報追加３", "種別",           "作成日",       "入庫日",
            "出庫日",         "タイトル",       "ふりがな",       "氏名",         "郵便番号",
            "郵便番号全角",   "住所",           "住所都道府県無", "電話番号",     "自動車登録番号",
            "車名",           "走行距離",       "コメント",       "初度登録",     "型式",
            "型式指定番号",   "車台番号",       "原動機の型式",   "類別区分番号", "車検",
            "自賠責",         "重量税",         "印紙代",         "諸費用"};
        for (int k = 1; k <= 6; ++k)
            e.push_back("諸費用" + std::to_string(k));
        for (int k = 1; k <= 3; ++k)
            e.push_back("諸費用F" + std::to_string(k));
        e.push_back("車検合計");
        e.push_back("お預り");
        // 210 slot entries, slot by slot, with the six fields in the order of each slot.
        for (int n = 1; n <= 35; ++n)
            for (const char* field : {"作業内容", "数量", "単価", "部品代", "時間", "作業工賃"})
                e.push_back(field + std::to_string(n));
        for (const char* name :
             {"部品代合計", "作業工賃合計", "消費税", "調整額", "請求額", "受付担当", "整備担当",
              "!    （確認モード）", "#項目=確認内容<変換内容/否定内容 （変換モード）",
              "#項目\\確認内容<変換内容/否定内容 （変換否定モード）", "_数値 （間隔モード）",
              "&位置,桁数 （文字列指定モード）", "%桁数（小数点モード）", "$桁数（右揃えモード）",
              "@文字（ダイレクトモード）", "^項目,分割文字,前または後,判定長（分割モード）"})
            e.push_back(name);
        return e;
    }();
    return entries;
}

int chosenPattern(const std::vector<PrintName>& list, std::optional<size_t> picked,
                  int patternCount) {
    // A picked index outside the list counts as nothing picked.
    if (picked && *picked < list.size())
        return list[*picked].number;
    if (!list.empty())
        return list.back().number;
    // An empty list opens a new pattern after the stored ones.
    return patternCount + 1;
}

PagePlan previewPlan(const Pattern& pattern,
                     const std::array<sjis::Bytes, ItemCount>& previewTexts) {
    // A copy: the caller's pattern keeps its expressions, sizes and form setting.
    Pattern shown = pattern;
    shown.printForm = false;
    for (size_t i = 0; i < shown.items.size(); ++i) {
        shown.items[i].expression = previewTexts[i];
        shown.items[i].size = drawableSize(shown.items[i].size);
    }
    // Preview scale in dots, with no offsets and no pad width.
    CalibrationSet set;
    set.numerator = PreviewDotsNumerator;
    set.denominator = PreviewDotsDenominator;
    set.horizontal = 0;
    set.vertical = 0;
    set.padWidth = 0;
    // The texts are evaluated already; in preview mode right alignment is spaces.
    return planPage(shown, set, std::nullopt, [](const sjis::Bytes& text) {
        return PrintedItem{text, 0};
    });
}

} // namespace torvane::print
