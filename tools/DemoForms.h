#pragma once

// The demo workshop's print patterns: an A4 「修理明細書」 and a 「車検整備明細書」, each with
// the image of its blank form (frames, pre-printed captions, the 令和 年 月 日 boxes) drawn
// here, and the items placed into the boxes of that image.

#include <filesystem>

namespace torvane {

namespace store {
class Database;
}

namespace sample {

// Appends the two patterns to the pattern tables, writes their form images (JPEG) into
// the folder, the print-name list that shows both and pad widths that right-align the
// amounts at the default scale. Needs a QGuiApplication for the fonts.
void makeDemoPatterns(store::Database& db, const std::filesystem::path& dir);

} // namespace sample
} // namespace torvane
