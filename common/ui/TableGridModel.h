#pragma once

// A grid over a table: one row per record of the cursor's list, one column per chosen
// field (optionally led by an empty column for the hidden record id). Rows are read
// when the view asks for them and a few hundred are kept, so a list of 100,000 records
// opens and scrolls without delay. An editable grid writes into the table's current
// record: editing a cell makes its row the current record and puts it into editing; the
// table saves it when it moves on, as every move does.

#include "common/ui/DataLink.h"

#include <QAbstractTableModel>

class QTableView;
class QWidget;

#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

namespace torvane::ui {

class TableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Every field of the table, in table order.
    static std::vector<int> everyField(const store::Table& table);

    // `fields` are field indexes of the link's table, in the order shown.
    TableGridModel(DataLink& link, std::vector<int> fields, bool idColumn,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void setEditable(bool on) { editable_ = on; }
    // A record being inserted shows as a row of its own after the last one, where it can
    // be typed into; it takes its place in the list when it is saved.
    void setInsertRow(bool on);

    // The row of the current record (the insert row while inserting); -1 when there is
    // none.
    int currentRow() const;

private:
    const std::vector<store::Value>& row(int position) const;
    // The table's field shown in a column; -1 for the id column.
    int fieldOf(int column) const;
    void listChanged();
    void currentFieldChanged();
    int countRows() const;
    bool inserting() const;

    DataLink& link_;
    std::vector<int> fields_;
    bool idColumn_;
    bool editable_ = false;
    bool insertRow_ = false;
    int rows_ = 0;
    // A small cache of rows read, dropped whenever the list changes.
    mutable std::unordered_map<int, std::vector<store::Value>> cache_;
    mutable std::list<int> order_;
};

// A grid that edits the model's table in place ("DBGrid1"): one cell at a time, typing or
// F2 or a double click opens a cell, rows of one text line.
QTableView* editableGrid(TableGridModel& model, QWidget* parent);

// Keeps a grid on its table's current record: choosing another row makes that record
// current (a pending edit is saved first, as every move does), and every move of the
// table shows its row, in the column the grid is in. The function returned shows the
// current record's row now (a window about to show); the grid must be there.
std::function<void()> followCurrentRecord(QTableView& grid, TableGridModel& model, DataLink& link);

} // namespace torvane::ui
