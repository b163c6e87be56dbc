#pragma once

// The list page "一覧": a grid of the statements under the current filter, one row each,
// the current statement selected; a click on a row makes its statement current. The
// first column (the record's id) is hidden.

#include "common/ui/DataLink.h"
#include "listing/ColumnLayout.h"

#include <QTableView>

namespace torvane::listing {

class StatementListModel;

class ListPage : public QTableView {
    Q_OBJECT
public:
    explicit ListPage(ui::DataLink& link, QWidget* parent = nullptr);
    // Without stored column widths each column is as wide as its title and what it
    // shows, once, when the page is first looked at (a date column shows the whole date).
    void sizeColumnsOnce();

    // The display settings at start: the columns `shown` (one flag per field) stay, the
    // others are hidden; then the stored order and widths (in characters), widths kept
    // within the screen.
    void applyDisplaySettings(const std::vector<bool>& shown,
                              const listing::ColumnArrangement& arrangement);
    // The columns on the page (not hidden) in display order, with their widths in
    // characters: what RequestLen.INI keeps.
    std::vector<listing::ColumnWidth> shownColumnWidths() const;

private:
    int characterWidth() const;

    StatementListModel* model_;
    bool sized_ = false;
};

} // namespace torvane::listing
