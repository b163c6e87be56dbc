#pragma once

// 「印刷桁数設定」: the length table ReqLen in a grid, one row per length set and one column
// per statement field, holding how many characters of the field list printing uses. A
// row is saved when the grid leaves it; OK saves the current row.

#include <QDialog>

#include <functional>
#include <memory>

class QTableView;

namespace torvane {

namespace store {
class Database;
class Table;
} // namespace store
namespace ui {
class ButtonRow;
class DataLink;
class TableGridModel;
} // namespace ui
class TRestorePos;

class TInDTLenForm : public QDialog {
    Q_OBJECT
public:
    TInDTLenForm(store::Database& db, QWidget* parent = nullptr);
    ~TInDTLenForm() override;

    store::Table& lengths() const { return *lengths_; }
    QTableView* grid() const { return grid_; }
    ui::ButtonRow* buttons() const { return buttons_; }

signals:
    // A row of the length table was saved (the item name lists follow every such save).
    void saved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void discard();

    // Declared in this order so that they go in the reverse one.
    std::unique_ptr<store::Table> lengths_;
    std::unique_ptr<ui::DataLink> link_;
    std::unique_ptr<ui::TableGridModel> model_;
    QTableView* grid_ = nullptr;
    ui::ButtonRow* buttons_ = nullptr;
    TRestorePos* position_ = nullptr;
    std::function<void()> showCurrentRow_;
};

} // namespace torvane
