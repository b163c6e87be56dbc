#pragma once

// "利益計算": the profit of the statement list or of a period, with its choices kept in
// ReTotal.INI.

#include "common/Prompts.h"
#include "profit/Profit.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {
namespace ui {
class IntSpinEdit;
}

class TTotalDlg : public QDialog {
    Q_OBJECT
public:
    // Reads ReTotal.INI of the data directory (a missing file leaves the defaults).
    TTotalDlg(std::filesystem::path dataDirectory, Prompts& prompts, QWidget* parent = nullptr);

    // What the dialog shows next: the titles of the expense rows (rows 2..5 are shown only
    // with a title), the colour of the title panels and the gathered sums.
    void setRows(const std::array<QString, profit::ExpenseRows>& titles);
    void setPanelColour(const QColor& colour);
    void setSums(const profit::Sums& sums);

    profit::Choices choices() const;
    // Which expense rows take part (row 1 always).
    std::array<bool, profit::ExpenseRows> rowsShown() const;

    ui::IntSpinEdit* PercentEdit;
    QCheckBox* TaxCheckBox;    // 税込み計算
    QCheckBox* PeriodCheckBox; // 期間指定
    std::array<QCheckBox*, profit::ExpenseRows> IncludeCheckBoxes{};
    std::array<QLineEdit*, profit::ExpenseRows> ExpenseEdits{};
    QLineEdit* PartsEdit;
    QLineEdit* LabourEdit;
    QLineEdit* TaxEdit;
    QLineEdit* BilledEdit;
    QPushButton* PasswordButton;
    QPushButton* OKButton;

signals:
    void passwordRequested();

protected:
    void done(int result) override;

private:
    void readSettings();
    void writeSettings();
    // Every box again from the sums, the parts share as last computed.
    void showAmounts();
    void percentChanged();

    std::filesystem::path dataDir_;
    Prompts& prompts_;
    profit::Sums sums_;
    int32_t partsShare_ = 0;
    std::array<QLabel*, profit::ExpenseRows> expenseTitles_{};
    std::array<QWidget*, profit::ExpenseRows> expenseRows_{};
};

} // namespace torvane
