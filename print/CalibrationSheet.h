#pragma once

// The calibration sheet: a test page that shows how a printer places the layout. Crosses
// stand every 20 mm of the layout, each labelled with its position in millimetres, and a
// 100 mm ruler with millimetre ticks runs along the top and along the left. Everything is
// placed exactly as printed items are, through the calibration set, so that what the
// clerk measures on paper is what the form items will do.

#include "print/Calibration.h"
#include "print/PagePlan.h"
#include "print/Units.h"

#include <vector>

namespace torvane::print {

struct SheetLine {
    Dots x1;
    Dots y1;
    Dots x2;
    Dots y2;
};

// A cross at a layout position: its centre in printer dots.
struct SheetCross {
    Millimetres x;
    Millimetres y;
    Dots centreX;
    Dots centreY;
};

struct CalibrationSheet {
    std::vector<SheetCross> crosses;
    // The arms of the crosses, the two rulers and their ticks.
    std::vector<SheetLine> lines;
    // The labels of the crosses ("20,40": x and y in mm), of the rulers' centimetres and
    // the caption with the set's values, placed like printed items; `texts.size` points.
    PagePlan plan;
};

// Where the rulers begin on the layout: 10 mm in from the top and left edges, clear of
// the strip most printers cannot reach.
inline constexpr int RulerStartMm = 10;
inline constexpr int RulerLengthMm = 100;
inline constexpr int CrossSpacingMm = 20;
inline constexpr int LabelPoints = 8;

// The sheet for a paper of the given size (crosses only where they fit on it), drawn with
// set k's values.
CalibrationSheet planCalibrationSheet(const CalibrationSet& set, int setNumber,
                                      Millimetres paperWidth, Millimetres paperHeight);

// A layout position in millimetres as a printed item lands: units × N div D plus the
// set's offset, itself turned into units and scaled.
Dots sheetX(const CalibrationSet& set, Millimetres x);
Dots sheetY(const CalibrationSet& set, Millimetres y);

} // namespace torvane::print
