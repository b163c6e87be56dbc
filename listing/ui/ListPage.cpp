/*
 * Shows the statement model as a read-only grid with single-row selection. It keeps the grid's
 * current row and the table's current record in step both ways. applyDisplaySettings hides, orders
 * and sizes the columns from stored settings, where widths count in characters. shownColumnWidths
 * reads those back in characters. sizeColumnsOnce sizes columns to their contents only on the
 * first visible call, and not at all once stored widths were applied.
 */
#include "listing/ui/ListPage.h"

#include "common/ui/DataControls.h"
#include "listing/ui/StatementListModel.h"
#include "store/Table.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace torvane::listing {

ListPage::ListPage(ui::DataLink& link, QWidget* parent)
    : QTableView(parent)
    , model_(new StatementListModel(link, this)) {
    setObjectName("DBGrid1");
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Sizing a column to its contents looks at the rows in view and a hundred more, never
    // at the whole list; a long address does not take the whole page.
    verticalHeader()->setResizeContentsPrecision(100);
    horizontalHeader()->setMaximumSectionSize(400);
    // A click on a row makes its statement current.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, &link](const QModelIndex& current) {
                // The row is compared with the table's current row, so a row the grid selected in
                // response to recordChanged does not set the record again. setRecNo counts from 1.
                if (current.isValid() && current.row() != model_->currentRow())
                    ui::guarded([&] { link.table().setRecNo(current.row() + 1); });
            });
    connect(&link, &ui::DataLink::recordChanged, this, [this] {
        const int r = model_->currentRow();
        // Column 0 is the id column, so the current cell stays at column 1 or to its right.
        if (r >= 0 && currentIndex().row() != r)
            setCurrentIndex(model_->index(r, std::max(1, currentIndex().column())));
    });
}

void ListPage::sizeColumnsOnce() {
    // sized_ is also set by applyDisplaySettings, so stored widths are never replaced by the
    // contents.
    if (sized_ || !isVisible())
        return;
    sized_ = true;
    resizeColumnsToContents();
}

int ListPage::characterWidth() const {
    // At least 1, so the divisions in shownColumnWidths never divide by zero.
    return std::max(fontMetrics().averageCharWidth(), 1);
}

void ListPage::applyDisplaySettings(const std::vector<bool>& shown,
                                    const listing::ColumnArrangement& arrangement) {
    QHeaderView* header = horizontalHeader();
    const int columns = model_->columnCount();
    // The view is told once, at the end, not at each of the 244 moves and sizes.
    const QSignalBlocker quiet(header);
    // Starting at 1 leaves the id column's visibility alone. Flags beyond the model's columns are
    // ignored.
    for (int c = 1; c < columns && c < static_cast<int>(shown.size()); ++c)
        setColumnHidden(c, !shown[static_cast<size_t>(c)]);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, widths are capped at 4000 pixels.
    const int widest = screen ? screen->availableGeometry().width() : 4000;
    const int perCharacter = characterWidth();
    const int n = std::min(columns, static_cast<int>(arrangement.order.size()));
    for (int v = 0; v < n; ++v) {
        const int column = arrangement.order[static_cast<size_t>(v)];
        // A stored column index outside the model is skipped.
        if (column < 0 || column >= columns)
            continue;
        // For example, with order [0, 5, 3], at v = 1 the section of column 5 moves to display
        // position 1 unless it is already there.
        if (header->visualIndex(column) != v)
            header->moveSection(header->visualIndex(column), v);
        if (const int chars = arrangement.widths[static_cast<size_t>(column)]; chars > 0) {
            sized_ = true; // stored widths are not sized again
            // For example, 30 characters at 7 pixels each gives 210 pixels. The product is taken
            // in 64 bits, so a huge stored width cannot overflow before the screen cap.
            header->resizeSection(
                column, static_cast<int>(std::min<int64_t>(int64_t{chars} * perCharacter, widest)));
        }
    }
    updateGeometries();
    viewport()->update();
}

std::vector<listing::ColumnWidth> ListPage::shownColumnWidths() const {
    const QHeaderView* header = horizontalHeader();
    const int perCharacter = characterWidth();
    std::vector<listing::ColumnWidth> out;
    for (int v = 0; v < header->count(); ++v) {
        const int column = header->logicalIndex(v);
        // The id column and hidden columns are left out.
        if (column <= 0 || header->isSectionHidden(column))
            continue;
        out.push_back(
            {column, std::max(1, (header->sectionSize(column) + perCharacter / 2) / perCharacter)});
    }
    return out;
}

} // namespace torvane::listing
