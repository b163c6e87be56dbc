/*
 * A grid model over every field of the link's table, built on ui::TableGridModel.
 */
#include "listing/ui/StatementListModel.h"

namespace torvane::listing {

StatementListModel::StatementListModel(ui::DataLink& link, QObject* parent)
    : ui::TableGridModel(link, everyField(link.table()), true, parent) {}

} // namespace torvane::listing
