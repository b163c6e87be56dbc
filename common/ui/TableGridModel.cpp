/*
 * Serves a table's records to a Qt view through a DataLink. rows_ is the row count last announced
 * to the view. data reads whole records by position through row(), which keeps up to 512 of them
 * and drops the earliest read first. While the table is editing, the current row comes from the
 * table's edit buffer instead. The link's record and state signals reach listChanged, and field
 * changes repaint only the current row. followCurrentRecord ties a view's current row to the
 * table's record number in both directions.
 */
#include "common/ui/TableGridModel.h"

#include "common/Numbers.h"
#include "common/Sjis.h"
#include "common/ui/DataControls.h"

#include <QHeaderView>
#include <QTableView>

#include <memory>
#include <numeric>

namespace torvane::ui {
namespace {
// The most rows row() keeps at once.
constexpr size_t CacheRows = 512;
}

TableGridModel::TableGridModel(DataLink& link, std::vector<int> fields, bool idColumn,
                               QObject* parent)
    : QAbstractTableModel(parent)
    , link_(link)
    , fields_(std::move(fields))
    , idColumn_(idColumn)
    , rows_(link.table().recordCount()) {
    connect(&link_, &DataLink::recordChanged, this, &TableGridModel::listChanged);
    // Only the insert row comes and goes with the table's state.
    connect(&link_, &DataLink::stateChanged, this, [this] {
        if (insertRow_)
            listChanged();
    });
    connect(&link_, &DataLink::fieldChanged, this, &TableGridModel::currentFieldChanged);
}

int TableGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size()) + (idColumn_ ? 1 : 0);
}

int TableGridModel::fieldOf(int column) const {
    // With the id column, column 0 maps to -1 and column 1 to fields_[0]. Any column past the last
    // field also gives -1.
    const int i = column - (idColumn_ ? 1 : 0);
    return i < 0 || i >= static_cast<int>(fields_.size()) ? -1 : fields_[static_cast<size_t>(i)];
}

const std::vector<store::Value>& TableGridModel::row(int position) const {
    auto it = cache_.find(position);
    if (it != cache_.end())
        return it->second;
    // Eviction follows the order of first reading: a cache hit does not move a row to the back of
    // order_.
    if (cache_.size() >= CacheRows) {
        cache_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(position);
    return cache_.emplace(position, link_.table().readRow(position)).first->second;
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return {};
    const int field = fieldOf(index.column());
    if (field < 0)
        return {};
    // The row being edited shows its edit, not what is saved.
    const store::Table& table = link_.table();
    // This also covers the insert row, since currentRow is then the last row.
    const bool edited = table.editing() && index.row() == currentRow();
    const store::Value& v =
        edited ? table.value(field) : row(index.row())[static_cast<size_t>(field)];
    // Integer and real values are right-aligned; everything else is left-aligned.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (v.isInteger() || v.isReal() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return sjis::toQString(v.textForm());
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int field = fieldOf(section);
    // Any column without a field is headed "ID".
    if (field < 0)
        return QStringLiteral("ID");
    return QString::fromStdString(link_.table().field(field).name);
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && fieldOf(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_)
        return false;
    const int field = fieldOf(index.column());
    if (field < 0)
        return false;
    store::Table& table = link_.table();
    return guarded([&] {
        if (index.row() != currentRow())
            table.setRecNo(index.row() + 1);
        const store::FieldDef& def = table.field(field);
        sjis::Bytes text = sjis::fromQString(value.toString().trimmed());
        // Digits typed with the input method on count in a number field.
        if (def.type == store::FieldType::Integer || def.type == store::FieldType::Number)
            text = numbers::halfWidthNumber(text);
        // An unchanged value returns before ensureEditing, so leaving a cell as it was never
        // starts an edit.
        if (table.text(def.name) == text)
            return;
        table.ensureEditing();
        table.setText(def.name, text);
    });
}

void TableGridModel::setInsertRow(bool on) {
    insertRow_ = on;
    listChanged();
}

bool TableGridModel::inserting() const {
    // Both conditions are needed: the insert row is enabled and the table is in Insert state.
    return insertRow_ && link_.table().state() == store::Table::State::Insert;
}

int TableGridModel::countRows() const {
    return link_.table().recordCount() + (inserting() ? 1 : 0);
}

int TableGridModel::currentRow() const {
    // A recNo of 0 gives -1, the "no current record" value.
    return inserting() ? rows_ - 1 : link_.table().recNo() - 1;
}

void TableGridModel::listChanged() {
    const int count = countRows();
    // A change in count (100 records growing to 101 with the insert row) cannot be placed in the
    // list, so the whole model is reset.
    if (count != rows_) {
        beginResetModel();
        rows_ = count;
        cache_.clear();
        order_.clear();
        endResetModel();
        return;
    }
    // Same number of rows: a move, or a post that may have changed one row's values.
    cache_.clear();
    order_.clear();
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void TableGridModel::currentFieldChanged() {
    const int r = currentRow();
    if (r < 0)
        return;
    // Only the current row's cached values are dropped, so the next read of that row goes back to
    // the table.
    cache_.erase(r);
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

std::vector<int> TableGridModel::everyField(const store::Table& table) {
    std::vector<int> fields(static_cast<size_t>(table.fieldCount()));
    // Fills the list with 0 to fieldCount - 1.
    std::iota(fields.begin(), fields.end(), 0);
    return fields;
}

QTableView* editableGrid(TableGridModel& model, QWidget* parent) {
    model.setEditable(true);
    auto* grid = new QTableView(parent);
    grid->setObjectName("DBGrid1");
    grid->setModel(&model);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels, matching a single line without
    // wrapping.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    return grid;
}

std::function<void()> followCurrentRecord(QTableView& grid, TableGridModel& model, DataLink& link) {
    // The flag is shared so that both lambdas see it after this function returns.
    auto syncing = std::make_shared<bool>(false);
    auto show = [&grid, &model, syncing] {
        const int row = model.currentRow();
        if (row < 0)
            return;
        *syncing = true;
        // Keeps the grid's current column, or column 0 when there is none.
        const int column = grid.currentIndex().isValid() ? grid.currentIndex().column() : 0;
        grid.setCurrentIndex(model.index(row, column));
        *syncing = false;
    };
    // Both connections go with the grid.
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, &grid,
                     [&model, &link, syncing](const QModelIndex& current) {
                         // While show is moving the grid, the change is not sent back to the
                         // table. A row that is already current is not moved again.
                         if (!*syncing && current.isValid() && current.row() != model.currentRow())
                             guarded([&] { link.table().setRecNo(current.row() + 1); });
                     });
    QObject::connect(&link, &DataLink::recordChanged, &grid, show);
    // show holds the grid and model by reference, so it must only be called while both exist.
    return show;
}

} // namespace torvane::ui
