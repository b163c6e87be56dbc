#pragma once

// A print run of one pattern: the current statement, or every statement of the list for a
// continuous pattern, each statement a print job of its own.

#include "common/Sjis.h"
#include "print/PagePlan.h"

#include <filesystem>
#include <optional>

namespace torvane {

namespace store {
class Table;
}

namespace print {

// Where printed statements go: a printer, a PDF file.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // The printer's name as the system lists it, for the choice of the calibration set.
    virtual sjis::Bytes printerName() const = 0;
    // Prints one page as one job. False when the printing system failed: the output has
    // aborted the job and told the user why.
    virtual bool printPage(const PagePlan& plan) = 0;
    // The run is over (an output that gathers pages into one file closes it now); false
    // when that failed.
    virtual bool finish() { return true; }
};

struct RunResult {
    int printed = 0;     // statements printed
    bool failed = false; // the printing system failed; the run stopped there
};

// Prints with the pattern: the current statement of the list, or, when the pattern is
// continuous, every statement of the list from its first (moving through the list saves
// a pending edit, as any move does; the list then stands on its last statement). The
// evaluator reads the statement the list stands on; every item is evaluated anew for
// every statement, questions included. When the printing system fails, the run stops
// and the list goes back to the statement it stood on before.
RunResult printStatements(store::Table& list, const Pattern& pattern, const CalibrationSet& set,
                          const std::optional<std::filesystem::path>& formImage,
                          const ItemEvaluator& evaluate, PrintOutput& output);

} // namespace print
} // namespace torvane
