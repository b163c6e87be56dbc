#pragma once

// The rules of the print layout editor that need no window: the preview scale, where a
// label sits on the scaled sheet, how far an item may be moved, the bounds that keep a
// damaged pattern from making the sheet or a font absurd, which pattern the chooser
// opens, and the page plan the sheet view draws with the routine that prints.

#include "common/Sjis.h"
#include "print/PagePlan.h"
#include "print/PrintNames.h"
#include "print/PrintPattern.h"
#include "print/Units.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace torvane::print {

// The scale box: 1 to 5 offered, any whole number typed; below 1 (or no number) it
// counts as 2. Above 50 the sheet would be a few pixels: it is held at 50.
int previewScale(std::string_view typed);

// A layout position or extent on the sheet view: units div scale.
int onScreen(LayoutUnits units, int scale);

// The sheet as the editor shows and bounds it. A sheet of up to 16,000 units a side
// (about 4.2 m) is shown as it is; 0, a negative size or a larger one is shown at the
// nearest bound and reported, so that no image beyond 16,000 × 16,000 pixels is made.
inline constexpr int64_t MaxSheetUnits = 16'000;
struct SheetBounds {
    LayoutUnits width;
    LayoutUnits height;
    std::string problem; // empty, or what is wrong with the stored size (UTF-8)
};
SheetBounds sheetBounds(Millimetres width, Millimetres height);

// Where a moved item may go: 0 up to the sheet's extent. The stored layouts never hold a
// position beyond the sheet, and a negative one would put the item off the paper.
LayoutUnits clampPosition(LayoutUnits wanted, LayoutUnits extent);

// A font size the sheet view can draw: 1 to 1000 points. Outside that the label is drawn
// at the bound and the problem is named (UTF-8; empty when the size is sound).
inline constexpr int MinFontSize = 1;
inline constexpr int MaxFontSize = 1000;
int drawableSize(int points);
std::string fontSizeProblem(int points);

// The entries of the item box, in its order (UTF-8): the company lines, the statement's
// fields and the derived names, the 35 slots field by field, the totals, then nine
// reminder lines of the expression syntax. The "@" names are typed, not listed.
const std::vector<std::string>& itemBoxEntries();

// The pattern the chooser opens: the picked entry's number; otherwise (a typed text, the
// preset 新規追加) the last pair's, the add-new entry; without any list (no
// RePrintName.INI yet) the pattern after the last stored one, a new pattern.
int chosenPattern(const std::vector<PrintName>& list, std::optional<size_t> picked,
                  int patternCount);

// The labels of the sheet view: each item's preview text (evaluated by the caller) put
// where the item prints, in printer dots of the default calibration without offsets, so
// that the printing routine draws them; a painter scaled by 267 / (1000 × scale) shows
// them at units div scale. A label without text is left out; its size is bounded.
PagePlan previewPlan(const Pattern& pattern,
                     const std::array<sjis::Bytes, ItemCount>& previewTexts);

// The preview's dots per layout unit and the painter's factor from dots to screen pixels.
inline constexpr int PreviewDotsNumerator = 1000;
inline constexpr int PreviewDotsDenominator = 267;
inline double previewPixelsPerDot(int scale) {
    return double(PreviewDotsDenominator) / (double(PreviewDotsNumerator) * scale);
}

} // namespace torvane::print
