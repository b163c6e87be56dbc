#pragma once

// The calibration sets: how layout units become printer dots on a given printer, whose
// resolution and paper start differ from the next one's. Three sets are read from
// ToolEdit.INI and ToolEdit1.INI once per run, edited by the calibration dialog and read
// by printing as they stand at that moment.

#include "common/Sjis.h"
#include "print/Units.h"

#include <array>
#include <filesystem>

namespace torvane::print {

struct CalibrationSet {
    int numerator = 1000;  // N, 1..1000: dots = units × N div D
    int denominator = 267; // D, 1..1000
    int vertical = 0;      // V, −10..10 mm, added to every Y
    int horizontal = 1;    // H, −10..10 mm, added to every X
    int padWidth = 50;     // P, 0..1000: one pad space in hundredths of the font size
    sjis::Bytes printer;   // the printer the set belongs to

    Scale scale() const { return {numerator, denominator}; }
    bool operator==(const CalibrationSet&) const = default;
};

struct CalibrationRange {
    int lowest;
    int highest;
    int clamp(int value) const {
        return value < lowest ? lowest : value > highest ? highest : value;
    }
};
inline constexpr CalibrationRange NumeratorRange{1, 1000};
inline constexpr CalibrationRange DenominatorRange{1, 1000};
inline constexpr CalibrationRange OffsetRange{-10, 10};
inline constexpr CalibrationRange PadWidthRange{0, 1000};

class CalibrationSets {
public:
    static constexpr int Count = 3;

    // Set k (1..3).
    CalibrationSet& set(int k) { return sets_.at(static_cast<size_t>(k - 1)); }
    const CalibrationSet& set(int k) const { return sets_.at(static_cast<size_t>(k - 1)); }

    // ToolEdit.INI: N, D, V, H of set 1 on lines 1–4; when the file goes on, set 1's
    // printer on line 5 and sets 2 and 3 on lines 6–10 and 11–15 alike. ToolEdit1.INI:
    // the pad widths of sets 1, 2, 3. A line the file does not hold keeps its default; a line
    // that is no whole number reads as the lowest value, and a number out of range is
    // brought into it. Throws FileError when a file cannot be read.
    static CalibrationSets read(const std::filesystem::path& dataDirectory);
    // Both files, whole (15 lines and 3 lines). Throws FileError.
    void write(const std::filesystem::path& dataDirectory) const;

    // The set a print on this printer uses (1..3): set 1, unless there are several
    // printers and set 1 names one; then the set whose printer is the chosen one, set 3
    // before set 2, else set 1.
    int choose(bool multiPrinter, const sjis::Bytes& printerName) const;

private:
    std::array<CalibrationSet, Count> sets_{};
};

} // namespace torvane::print
