#pragma once

// The statement editor "明細書" as one page: the date row, the header row (タイトル, the
// 車検 check, both staff boxes), the customer panel with the inspection panel at its
// right, the item area below a splitter and the totals row at the bottom. The inspection
// panel shows while the statement is one of an inspection. The main window wires the
// areas' signals to the rules.

#include "common/Sjis.h"
#include "common/ui/DataLink.h"

#include <QWidget>

#include <vector>

namespace torvane::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
} // namespace torvane::ui

namespace torvane::statement_ui {

class CustomerPanel;
class InspectionPanel;
class ItemArea;
class TotalsRow;

class StatementPage : public QWidget {
    Q_OBJECT
public:
    explicit StatementPage(ui::DataLink& link, QWidget* parent = nullptr);

    CustomerPanel* customerPanel() const { return customerPanel_; }
    InspectionPanel* inspectionPanel() const { return inspectionPanel_; }
    ItemArea* itemArea() const { return itemArea_; }
    TotalsRow* totalsRow() const { return totalsRow_; }
    // Fills the pick lists anew: the titles, the staff (受付担当 and 整備担当) and the free
    // expense names. The boxes keep showing what the statement holds.
    void fillPickLists(const std::vector<sjis::Bytes>& titles,
                       const std::vector<sjis::Bytes>& staff,
                       const std::vector<sjis::Bytes>& expenseNames);
    // Every date box of the page: 入庫日, 出庫日, 作成日 and the customer panel's.
    std::vector<ui::DBEdit*> dateBoxes() const;
    // Shows the inspection panel when the 車検 box is ticked.
    void showInspectionPanel();
    // Tells when the optional row of the customer panel shows; the inspection panel
    // keeps to the customer panel's height.
    void showOptionalRow(bool on);

private:
    QWidget* buildTop(ui::DataLink& link);

    CustomerPanel* customerPanel_ = nullptr;
    InspectionPanel* inspectionPanel_ = nullptr;
    ItemArea* itemArea_ = nullptr;
    TotalsRow* totalsRow_ = nullptr;
    ui::DBComboBox* titleBox_ = nullptr;
    ui::DBComboBox* receptionStaff_ = nullptr;
    ui::DBComboBox* mechanic_ = nullptr;
    ui::DBCheckBox* inspectionCheck_ = nullptr;
    std::vector<ui::DBEdit*> headerDates_;
};

} // namespace torvane::statement_ui
