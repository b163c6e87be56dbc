/*
 * Reads and writes the three calibration sets and picks the set a print uses. read starts from the
 * defaults and overlays whatever lines ToolEdit.INI and ToolEdit1.INI hold. write lays the values
 * out in the same order read looks for them, so each value is read back from where it was written.
 */
#include "print/Calibration.h"

#include "common/Numbers.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include <string>

namespace torvane::print {
namespace {

void readValue(const SettingsLines& lines, size_t line, const CalibrationRange& range, int& value) {
    if (line > lines.count())
        return; // not read: the default stays
    // As a spin field takes it: no whole number is the lowest value.
    const auto v = numbers::parseWhole(lines.line(line));
    // For example, "2000" for the numerator becomes 1000, and "abc" becomes 1.
    value = v ? range.clamp(*v) : range.lowest;
}

void readScaleAndOffsets(const SettingsLines& lines, size_t first, CalibrationSet& s) {
    readValue(lines, first, NumeratorRange, s.numerator);
    readValue(lines, first + 1, DenominatorRange, s.denominator);
    readValue(lines, first + 2, OffsetRange, s.vertical);
    readValue(lines, first + 3, OffsetRange, s.horizontal);
}

} // namespace

CalibrationSets CalibrationSets::read(const std::filesystem::path& dataDirectory) {
    CalibrationSets c;
    if (const auto lines = settings::read(dataDirectory / files::ToolEdit)) {
        readScaleAndOffsets(*lines, 1, c.set(1));
        if (lines->count() > 4) {
            c.set(1).printer = lines->line(5);
            for (int k = 2; k <= Count; ++k) {
                const size_t first = 1 + static_cast<size_t>(k - 1) * 5;
                readScaleAndOffsets(*lines, first, c.set(k));
                c.set(k).printer = lines->line(first + 4);
            }
        }
    }
    // Pad widths come from the second file whether or not the first one held anything; set k's
    // width is on line k.
    if (const auto lines = settings::read(dataDirectory / files::ToolEdit1))
        for (int k = 1; k <= Count; ++k)
            readValue(*lines, static_cast<size_t>(k), PadWidthRange, c.set(k).padWidth);
    return c;
}

void CalibrationSets::write(const std::filesystem::path& dataDirectory) const {
    std::vector<sjis::Bytes> lines;
    std::vector<sjis::Bytes> pads;
    for (const CalibrationSet& s : sets_) {
        // Per set the order is N, D, V, H, then printer, which is the five-line block read
        // expects.
        for (int v : {s.numerator, s.denominator, s.vertical, s.horizontal})
            lines.push_back(std::to_string(v));
        lines.push_back(s.printer);
        pads.push_back(std::to_string(s.padWidth));
    }
    settings::write(dataDirectory / files::ToolEdit, lines);
    settings::write(dataDirectory / files::ToolEdit1, pads);
}

int CalibrationSets::choose(bool multiPrinter, const sjis::Bytes& printerName) const {
    if (!multiPrinter || set(1).printer.empty())
        return 1;
    // Set 3 is tested before set 2, so when both name the chosen printer, set 3 is used.
    if (printerName == set(3).printer)
        return 3;
    if (printerName == set(2).printer)
        return 2;
    return 1;
}

} // namespace torvane::print
