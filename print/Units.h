#pragma once

// The three measures of printing, kept apart by type: layout units (379 to 100 mm, one
// pixel of the layout editor at scale 1), millimetres (sheet sizes and calibration
// offsets) and printer dots. Values are whole numbers; every conversion truncates toward
// zero, as the stored layouts were made with, and lives here.

#include <compare>
#include <cstdint>

namespace torvane::print {

template <class Tag> class Measure {
public:
    constexpr Measure() = default;
    constexpr explicit Measure(int64_t value)
        : value_(value) {}
    constexpr int64_t value() const { return value_; }
    constexpr auto operator<=>(const Measure&) const = default;
    constexpr Measure operator+(Measure other) const { return Measure(value_ + other.value_); }
    constexpr Measure operator-(Measure other) const { return Measure(value_ - other.value_); }

private:
    int64_t value_ = 0;
};

using LayoutUnits = Measure<struct LayoutUnitTag>;
using Millimetres = Measure<struct MillimetreTag>;
using Dots = Measure<struct DotTag>;

// 379 layout units are 100 mm.
inline constexpr int64_t UnitsPer100Mm = 379;

// A sheet extent or a calibration offset: mm × 379 div 100.
constexpr LayoutUnits toUnits(Millimetres mm) {
    return LayoutUnits(mm.value() * UnitsPer100Mm / 100);
}

// A position as the layout editor shows it in millimetres: units × 100 div 379.
constexpr Millimetres toMillimetres(LayoutUnits units) {
    return Millimetres(units.value() * 100 / UnitsPer100Mm);
}

// The scale of a calibration set: printer dots = layout units × N div D. A denominator
// of 0 (which the calibration ranges exclude) maps everything to 0 rather than fault.
struct Scale {
    int64_t numerator = 1000;
    int64_t denominator = 267;

    constexpr Dots toDots(LayoutUnits units) const {
        return denominator == 0 ? Dots(0) : Dots(units.value() * numerator / denominator);
    }
};

} // namespace torvane::print
