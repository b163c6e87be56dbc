#pragma once

// "値引きの選択", the dialog of the discount check for a 値引き line.

#include "common/Prompts.h"
#include "statement/Discounts.h"

#include "common/ui/EnterClosesDialog.h"

#include <array>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace torvane {

// "値引きの選択": four choices from the tail of the amount billed, or the amount wanted.
// A click on a choice closes it at once; so does Enter.
class TServDlg : public ui::EnterClosesDialog {
    Q_OBJECT
public:
    explicit TServDlg(QWidget* parent = nullptr);
    statement::DiscountDialogs::ServiceAnswer ask(const std::array<sjis::Bytes, 4>& choices);

    QRadioButton* choice(int i) const { return choices_[static_cast<size_t>(i)]; }
    QLineEdit* amountBox() const { return amount_; }

private:
    std::array<QRadioButton*, 4> choices_{};
    QButtonGroup* group_;
    QLineEdit* amount_;
};

} // namespace torvane
