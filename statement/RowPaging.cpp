/*
 * Maps the 20 editor rows to item slots and pixel tops, using the three moved_ flags that scrollTo
 * sets from the scroll position.
 */
#include "statement/RowPaging.h"

namespace torvane::statement {

int RowPaging::slotOfRow(int row) const {
    const int g = groupOfRow(row);
    // For example, row 7 is in group B, and once B has moved it shows slot 27.
    return g >= 0 && moved_[static_cast<std::size_t>(g)] ? row + 20 : row;
}

int RowPaging::groupTop(int group) const {
    return moved_[static_cast<std::size_t>(group)] ? 402 + 100 * group : 100 * group;
}

int RowPaging::rowTop(int row) const {
    const int g = groupOfRow(row);
    // For example, row 7 of an unmoved B gives 100 + 1*20 = 120, and of a moved B gives 522. Fixed
    // row 17 gives 300 + 20 = 320.
    return g >= 0 ? groupTop(g) + (row - 1 - 5 * g) * RowHeight : 300 + (row - 16) * RowHeight;
}

void RowPaging::markEditing(int row, bool on) {
    const int g = groupOfRow(row);
    if (g >= 0)
        editing_[static_cast<std::size_t>(g)] = on;
}

bool RowPaging::anyEditing() const {
    return editing_[0] || editing_[1] || editing_[2];
}

std::vector<int> RowPaging::scrollTo(int p) {
    // The edit marks are cleared only when an edit was pending and the position really changed.
    if (mustLeaveEditFirst(p))
        editing_ = {};
    lastScrollPos_ = p;
    std::vector<int> changed;
    for (int g = 0; g < 3; ++g) {
        // The comparison is strict, so a group moves only once p passes its threshold: p=100
        // leaves A in place and p=101 moves it.
        const bool shouldMove = p > threshold(g);
        if (shouldMove != moved_[static_cast<std::size_t>(g)]) {
            moved_[static_cast<std::size_t>(g)] = shouldMove;
            changed.push_back(g);
        }
    }
    return changed;
}

} // namespace torvane::statement
