#pragma once

// What the main window looks for in the data directory once it is idle for the first
// time: the two companion programs, and whether this is a first start.

#include <filesystem>

namespace torvane {

struct FirstIdleFindings {
    bool inspectionLedger = false; // the inspection ledger's program lies beside the data
    bool viewer = false;           // the statement viewer's program does
    // A first start: nothing else marks it than the missing labour-rate and company
    // files, and their dialogs are shown then.
    bool askLabourRate = false;
    bool askCompany = false;
};

FirstIdleFindings findAtFirstIdle(const std::filesystem::path& dataDirectory);

} // namespace torvane
