#include "listing/ui/ListPage.h"

#include "common/ui/DataControls.h"
#include "listing/ui/StatementListModel.h"
#include "store/Table.h"

#include <QHeaderView>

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
                if (current.isValid() && current.row() != model_->currentRow())
                    ui::guarded([&] { link.table().setRecNo(current.row() + 1); });
            });
    connect(&link, &ui::DataLink::recordChanged, this, [this] {
        const int r = model_->currentRow();
        if (r >= 0 && currentIndex().row() != r)
            setCurrentIndex(model_->index(r, std::max(1, currentIndex().column())));
    });
}

void ListPage::sizeColumnsOnce() {
    if (sized_ || !isVisible())
        return;
    sized_ = true;
    resizeColumnsToContents();
}

} // namespace torvane::listing
