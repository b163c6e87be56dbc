#pragma once

// The inspection panel beside the customer panel: 自賠責, 重量税, 印紙代, 諸費用, the
// expense rows (amount boxes under the names of the expense table, free rows with a name
// drop-down), 合計 and お預り. Its lines stand in columns as high as the customer panel,
// so that every box is in sight.

#include "common/Sjis.h"
#include "common/ui/DBComboBox.h"
#include "statement/StatementRecord.h"

#include <QFrame>

#include <vector>

class QGridLayout;
class QLabel;

namespace torvane::statement_ui {

class InspectionPanel : public QFrame {
    Q_OBJECT
public:
    explicit InspectionPanel(ui::DataLink& link, QWidget* parent = nullptr);

    // Lays the expense rows out again for the names of the expense table.
    void setExpenses(const std::vector<sjis::Bytes>& names, const statement::ExpenseLayout& layout);
    // The caption of 諸費用, which the workshop may rename.
    void setExpenseCaption(const QString& caption);
    // The lines to a column follow the height of the customer panel beside it.
    void setColumnHeight(int pixels);
    // The name drop-downs of the free expense rows.
    const std::vector<ui::DBComboBox*>& freeExpenseNames() const { return freeNames_; }

signals:
    // A fee or expense amount was left: the inspection total follows.
    void amountLeft();
    // お預り was left.
    void depositLeft();

private:
    void layOut();

    ui::DataLink& link_;
    QGridLayout* layout_;
    QLabel* expenseTitle_ = nullptr;
    std::vector<QWidget*> fees_;     // 自賠責, 重量税, 印紙代, 諸費用
    std::vector<QWidget*> expenses_; // amount boxes and free rows
    std::vector<QWidget*> totals_;   // 合計, お預り
    std::vector<ui::DBComboBox*> freeNames_;
    int columnHeight_ = 180;
};

} // namespace torvane::statement_ui
