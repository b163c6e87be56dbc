#pragma once

// 「諸費用リストの修正」: the expense names ReExpense with their per-class preset amounts in a
// grid, and the option 「車検管理表より計算する。」 (ReExpSet.INI) at the top right. Column
// widths in ReExpLen.INI.

#include "settings/ui/ListGridForm.h"

class QCheckBox;

namespace torvane {

namespace store {
class Database;
}

class TCFListForm : public ListGridForm {
    Q_OBJECT
public:
    TCFListForm(const std::filesystem::path& dataDirectory, store::Database& db, Prompts& prompts,
                QWidget* parent = nullptr);

    // Shows the option as it is in force and the dialog modally; on any closing the option
    // is written to ReExpSet.INI and returned (OK writes the column widths too).
    bool edit(bool spreadOverExpenses);
    QCheckBox* option() const { return option_; }

private:
    std::filesystem::path dataDirectory_;
    QCheckBox* option_ = nullptr;
};

} // namespace torvane
