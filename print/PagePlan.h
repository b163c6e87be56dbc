#pragma once

// The page plan of one statement: the sheet, the form's image under the items (or none)
// and every text to draw, with its top-left corner in printer dots and its font size.
// Computing it needs no printer; drawing it is the printing side's work.

#include "common/Sjis.h"
#include "print/Calibration.h"
#include "print/ItemContext.h"
#include "print/PrintPattern.h"
#include "print/Units.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace torvane::print {

struct PlacedText {
    sjis::Bytes text;
    Dots x;
    Dots y;
    int size = 0;             // points
    bool sizeChanges = false; // the font size is set here (the first text always)
};

struct PagePlan {
    LayoutUnits sheetWidth;
    LayoutUnits sheetHeight;
    // The sheet in printer dots: the rectangle the form's image is stretched into.
    Dots width;
    Dots height;
    std::optional<std::filesystem::path> background;
    std::vector<PlacedText> texts;
};

// An item expression evaluated for print: its text and its pad count.
struct PrintedItem {
    sjis::Bytes text;
    int pad = 0;
};
using ItemEvaluator = std::function<PrintedItem(const sjis::Bytes& expression)>;

// Plans the page: items 1 to 240 in order, each evaluated once (a question it asks is
// asked now); an item whose text is empty is left out. `formImage` is the pattern's
// image file, drawn only when the pattern prints its form. A right-aligned item moves
// right by its pad count times P hundredths of its font size, so that its right end
// stays put whatever its length.
PagePlan planPage(const Pattern& pattern, const CalibrationSet& set,
                  const std::optional<std::filesystem::path>& formImage,
                  const ItemEvaluator& evaluate);

// Item expressions evaluated for print against the statement the context reads.
ItemEvaluator printEvaluator(const ItemContext& context);

// The plan of the statement the context reads, its date options the pattern's.
PagePlan planPage(const Pattern& pattern, const CalibrationSet& set,
                  const std::optional<std::filesystem::path>& formImage,
                  const ItemContext& context);

} // namespace torvane::print
