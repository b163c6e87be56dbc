/*
 * Prints either the statement the list stands on or, for a continuous pattern, every statement
 * from the first. Each statement gets its own page plan, handed to the output as a separate job.
 * The output's finish is then called exactly once, whether the run succeeded or failed.
 */
#include "print/PrintRun.h"

#include "store/Table.h"

namespace torvane::print {

RunResult printStatements(store::Table& list, const Pattern& pattern, const CalibrationSet& set,
                          const std::optional<std::filesystem::path>& formImage,
                          const ItemEvaluator& evaluate, PrintOutput& output) {
    RunResult result;
    const auto printCurrent = [&] {
        // A plan is made anew for each statement, so every item is evaluated again against the
        // record the list stands on.
        if (!output.printPage(planPage(pattern, set, formImage, evaluate))) {
            result.failed = true;
            return false;
        }
        ++result.printed;
        return true;
    };
    const auto finish = [&] {
        if (!output.finish())
            result.failed = true;
        return result;
    };
    if (!pattern.continuous) {
        printCurrent();
        return finish();
    }
    // The starting statement is remembered only when the list stood on one, so a failure can
    // return there; otherwise the list stays where the failure left it.
    const bool hadCurrent = list.recNo() > 0;
    const int64_t startId = hadCurrent ? list.currentId() : 0;
    list.first();
    // An empty list prints nothing and leaves printed at 0; stopping at eof after next prints each
    // record once.
    while (!list.isEmpty()) {
        if (!printCurrent()) {
            if (hadCurrent)
                list.moveToId(startId);
            break;
        }
        list.next();
        if (list.eof())
            break;
    }
    return finish();
}

} // namespace torvane::print
