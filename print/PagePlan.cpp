/*
 * Computes where everything on one printed statement goes, with no printer involved. The sheet
 * size is scaled to dots, and the form image is kept only when the pattern prints its form. Each
 * item is evaluated once; items with no expression or no text are dropped. The rest are placed
 * with the calibration offsets and a pad shift for right alignment. The ItemContext overload
 * copies the context with the pattern's date options and evaluates through MenuTextCheck in print
 * mode.
 */
#include "print/PagePlan.h"

#include "print/ItemText.h"

#include <algorithm>

namespace torvane::print {

PagePlan planPage(const Pattern& pattern, const CalibrationSet& set,
                  const std::optional<std::filesystem::path>& formImage,
                  const ItemEvaluator& evaluate) {
    const Scale scale = set.scale();
    PagePlan plan;
    plan.sheetWidth = pattern.sheetWidth();
    plan.sheetHeight = pattern.sheetHeight();
    plan.width = scale.toDots(plan.sheetWidth);
    plan.height = scale.toDots(plan.sheetHeight);
    if (pattern.printForm)
        plan.background = formImage;

    // The offsets are whole millimetres turned into units, then scaled on their own.
    const Dots left = scale.toDots(toUnits(Millimetres(set.horizontal)));
    const Dots top = scale.toDots(toUnits(Millimetres(set.vertical)));
    std::optional<int> lastSize;
    for (const PrintItem& item : pattern.items) {
        if (item.expression.empty())
            continue;
        PrintedItem printed = evaluate(item.expression);
        if (printed.text.empty())
            continue;
        // A pad count far beyond any sheet (a width of millions) is held where the
        // arithmetic stays exact; the text lands off the sheet either way.
        const int64_t padCount = std::clamp<int64_t>(printed.pad, -100'000, 100'000);
        // The shift in layout units is pad count × padWidth × font size / 100, rounded half up for
        // positive values: pad 3, padWidth 50, size 10 give (1500 + 50) / 100 = 15.
        const int64_t pad = (padCount * set.padWidth * item.size + 50) / 100;
        PlacedText t;
        t.text = std::move(printed.text);
        t.x = scale.toDots(item.x + LayoutUnits(pad)) + left;
        t.y = scale.toDots(item.y) + top;
        t.size = item.size;
        // lastSize starts empty, so the first placed text always sets the size; skipped items do
        // not count.
        t.sizeChanges = lastSize != item.size;
        lastSize = item.size;
        plan.texts.push_back(std::move(t));
    }
    return plan;
}

ItemEvaluator printEvaluator(const ItemContext& context) {
    // Captures the context by reference, so the evaluator must not outlive it; in the overload
    // below, withDates lives until planPage returns.
    return [&context](const sjis::Bytes& expression) {
        ItemResult r = MenuTextCheck(expression, Mode::Print, context);
        return PrintedItem{std::move(r.text), r.count};
    };
}

PagePlan planPage(const Pattern& pattern, const CalibrationSet& set,
                  const std::optional<std::filesystem::path>& formImage,
                  const ItemContext& context) {
    ItemContext withDates = context;
    withDates.dates = pattern.dates;
    return planPage(pattern, set, formImage, printEvaluator(withDates));
}

} // namespace torvane::print
