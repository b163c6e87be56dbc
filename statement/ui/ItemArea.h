#pragma once

// The item area of the statement editor: the heading with the vehicle-class buttons, and
// 20 rows of boxes (number, name, 数量, 単価, 部品代, 時間, 作業工賃) over the 35 item
// slots, ending in the 部品代合計 and 作業工賃合計 boxes. Rows 16–20 stay; rows 1–15 are
// three groups of five that move below row 20 and show the slots 20 higher as the area
// scrolls. Every signal names the slot its row shows at that moment.

#include "common/ui/DBComboBox.h"
#include "common/ui/DBEdit.h"
#include "common/ui/DBRadioGroup.h"
#include "statement/RowPaging.h"

#include <QWidget>

#include <array>

class QAbstractItemModel;
class QFrame;
class QLabel;
class QScrollArea;

namespace torvane::statement_ui {

class ItemArea : public QWidget {
    Q_OBJECT
public:
    explicit ItemArea(ui::DataLink& link, QWidget* parent = nullptr);

    // The slot row (1..20) shows now.
    int slotOfRow(int row) const { return paging_.slotOfRow(row); }
    QScrollArea* scrollArea() const { return scroll_; }
    ui::DBRadioGroup* classGroup() const { return classGroup_; }
    // The names the rows' drop-downs offer (one list behind all twenty).
    void setNameModel(QAbstractItemModel* names);
    // The drop-downs show their slots' names again (after the list was rebuilt).
    void refreshNames();
    // The slots given over to expenses are cut off; the totals follow the last usable one.
    void setExpenseSlotCount(int count);

signals:
    void quantityOrPriceLeft(int slot);          // 数量 or 単価 left: the parts amount follows
    void hoursLeft(int slot);                    // 時間 left: the labour amount follows
    void nameLeft(int slot);                     // the name box left: the discount check
    void namePicked(int slot, int listPosition); // 1-based position in the drop-down
    void nameTyped();                            // a character typed into a name box
    void numberDoubleClicked(int row);           // the name dialog for the row's slot
    void labourDoubleClicked(int slot);          // direct labour input
    void lineInsertRequested(int slot);          // Ctrl+Insert in a name box
    void lineDeleteRequested(int slot);          // Ctrl+Delete in a name box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* number = nullptr;
        ui::DBComboBox* name = nullptr;
        ui::DBEdit* quantity = nullptr;
        ui::DBEdit* unitPrice = nullptr;
        ui::DBEdit* partsAmount = nullptr;
        ui::DBEdit* hours = nullptr;
        ui::DBEdit* labourAmount = nullptr;
    };

    // What a new scroll position does: an edit in progress is left first, then the
    // groups that crossed their threshold move and show other slots.
    void pagingStep(int p);
    void layoutRows();
    // The row (1..20) whose name box this is; 0 for any other object.
    int nameBoxRow(QObject* object) const;
    // The row whose name, 数量, 単価 or 時間 box this is; 0 for any other object.
    int editingBoxRow(QObject* object) const;

    ui::DataLink& link_;
    ui::DBRadioGroup* classGroup_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    QFrame* separator_ = nullptr;
    std::array<Row, 20> rows_{};
    statement::RowPaging paging_;
    ui::DBEdit* partsTotalEnd_ = nullptr;
    ui::DBEdit* labourTotalEnd_ = nullptr;
    int expenseSlotCount_ = 0;
};

} // namespace torvane::statement_ui
