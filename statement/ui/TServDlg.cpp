/*
 * Asks how to discount a line: one of four radio choices whose texts the caller supplies, or an
 * amount typed in the box. ask sets the texts, clears any earlier check and the amount, runs the
 * dialog modally and returns the typed text and the checked choice.
 */
#include "statement/ui/TServDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvane {
TServDlg::TServDlg(QWidget* parent)
    : EnterClosesDialog(parent) {
    setObjectName("ServDlg");
    setWindowTitle(QString::fromUtf8("値引きの選択"));
    auto* v = new QVBoxLayout(this);
    auto* choices = new QGroupBox(QString::fromUtf8("次の中から選んでください。"));
    auto* cv = new QVBoxLayout(choices);
    group_ = new QButtonGroup(this);
    for (size_t i = 0; i < choices_.size(); ++i) {
        choices_[i] = new QRadioButton;
        choices_[i]->setObjectName(QString("Choice%1").arg(i + 1));
        // Button ids 0 to 3 follow the choice order, so checkedId in ask gives the index of the
        // chosen text.
        group_->addButton(choices_[i], static_cast<int>(i));
        cv->addWidget(choices_[i]);
    }
    connect(group_, &QButtonGroup::idClicked, this, &QDialog::accept);
    v->addWidget(choices);
    auto* wanted = new QGroupBox(QString::fromUtf8("請求額の指定"));
    auto* wv = new QVBoxLayout(wanted);
    amount_ = new QLineEdit;
    amount_->setObjectName("AmountEdit");
    amount_->setAttribute(Qt::WA_InputMethodEnabled, false);
    amount_->setAlignment(Qt::AlignRight);
    wv->addWidget(amount_);
    v->addWidget(wanted);
}

statement::DiscountDialogs::ServiceAnswer TServDlg::ask(const std::array<sjis::Bytes, 4>& texts) {
    // In an exclusive group the checked button cannot be unchecked, so exclusivity is off while
    // all four are cleared.
    group_->setExclusive(false);
    for (size_t i = 0; i < choices_.size(); ++i) {
        choices_[i]->setText(sjis::toQString(texts[i]));
        choices_[i]->setChecked(false);
    }
    group_->setExclusive(true);
    amount_->clear();
    amount_->setFocus();
    exec();
    statement::DiscountDialogs::ServiceAnswer answer;
    answer.typed = sjis::fromQString(amount_->text().trimmed());
    // checkedId is -1 when nothing is checked, as when only an amount was typed or the dialog was
    // closed.
    answer.choice = group_->checkedId();
    return answer;
}

} // namespace torvane
