/*
 * Builds the inspection panel's lines and flows them into columns sized by the customer panel's
 * height. Fee and total lines are made once. setExpenses deletes and rebuilds only the expense
 * lines. layOut always re-places fees, expenses and totals in that order. Leaving any fee or
 * expense amount emits amountLeft, and leaving お預り emits depositLeft.
 */
#include "statement/ui/InspectionPanel.h"

#include "common/ui/FieldBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

namespace torvane::statement_ui {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One line of the panel: a caption (or a name box) and an amount box.
QWidget* line(QWidget* caption, QWidget* box) {
    // Each line is a widget of fixed height, so layOut can count lines per column exactly.
    auto* row = new QWidget;
    row->setFixedHeight(ui::BoxHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(caption);
    box->setMinimumWidth(70);
    h->addWidget(box);
    return row;
}

} // namespace

InspectionPanel::InspectionPanel(ui::DataLink& link, QWidget* parent)
    : QFrame(parent)
    , link_(link)
    , layout_(new QGridLayout(this)) {
    setObjectName("InspectionPanel");
    setFrameShape(QFrame::StyledPanel);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    const auto fee = [this](const char* field) {
        // Leaving any fee box emits amountLeft.
        ui::DBEdit* e = ui::fieldEdit(link_, field);
        connect(e, &ui::DBEdit::exited, this, &InspectionPanel::amountLeft);
        return e;
    };
    for (const char* f : {"自賠責", "重量税", "印紙代"})
        fees_.push_back(line(ui::captionLabel(q(f), 80), fee(f)));
    expenseTitle_ = ui::captionLabel(q("諸費用"), 80);
    fees_.push_back(line(expenseTitle_, fee("諸費用")));
    totals_.push_back(
        line(ui::captionLabel(q("合   計"), 80), ui::fieldEdit(link_, "車検合計", true)));
    ui::DBEdit* deposit = ui::fieldEdit(link_, "お預り");
    connect(deposit, &ui::DBEdit::exited, this, &InspectionPanel::depositLeft);
    totals_.push_back(line(ui::captionLabel(q("お預り"), 80), deposit));
    layOut();
}

void InspectionPanel::setExpenses(const std::vector<sjis::Bytes>& names,
                                  const statement::ExpenseLayout& layout) {
    // Deleting a line also deletes its child boxes and combos, so freeNames_ is cleared to keep no
    // pointers to them.
    for (QWidget* w : expenses_)
        delete w;
    expenses_.clear();
    freeNames_.clear();
    // The caption changes only when the layout calls for it, and otherwise keeps its current text.
    if (layout.titleFromFirstName && !names.empty())
        expenseTitle_->setText(sjis::toQString(names.front()));
    const auto amountBox = [this](std::string field, QString name) {
        auto* amount = new ui::DBEdit(link_, std::move(field));
        amount->setObjectName(name);
        amount->setAlignment(Qt::AlignRight);
        connect(amount, &ui::DBEdit::exited, this, &InspectionPanel::amountLeft);
        return amount;
    };
    // Boxes are titled with names[1..amountBoxes]. Because at() checks the index, names shorter
    // than amountBoxes+1 throw.
    for (int box = 1; box <= layout.amountBoxes; ++box)
        expenses_.push_back(line(
            ui::captionLabel(sjis::toQString(names.at(static_cast<size_t>(box))), 80),
            amountBox(statement::expenseAmountField(box), QString("ExpenseAmount%1").arg(box))));
    for (int r = 1; r <= layout.freeRows; ++r) {
        // Free row r writes the 作業内容 and 単価 of its reserved slot, so row 1 uses 作業内容35 and 単価35.
        const int slot = statement::expenseFreeRowSlot(r);
        auto* name =
            new ui::DBComboBox(link_, statement::slotFieldName(statement::SlotField::Name, slot));
        name->setObjectName(QString("ExpenseName%1").arg(r));
        name->setFixedWidth(80);
        freeNames_.push_back(name);
        expenses_.push_back(
            line(name, amountBox(statement::slotFieldName(statement::SlotField::UnitPrice, slot),
                                 QString("ExpensePrice%1").arg(r))));
    }
    layOut();
}

void InspectionPanel::setExpenseCaption(const QString& caption) {
    expenseTitle_->setText(caption);
}

void InspectionPanel::setColumnHeight(int pixels) {
    columnHeight_ = pixels;
    layOut();
}

void InspectionPanel::layOut() {
    std::vector<QWidget*> lines = fees_;
    lines.insert(lines.end(), expenses_.begin(), expenses_.end());
    lines.insert(lines.end(), totals_.begin(), totals_.end());
    // takeAt removes layout items without deleting the widgets, which stay in the vectors and are
    // added again below.
    while (layout_->count() > 0)
        delete layout_->takeAt(0);
    // Stretches left from an earlier column count are reset, since perColumn may have changed.
    for (int r = 0; r < layout_->rowCount(); ++r)
        layout_->setRowStretch(r, 0);
    // n lines need n*BoxHeight + (n-1)*2 + 4 pixels. For example, with BoxHeight 20 a height of
    // 180 gives 178/22 = 8 lines per column, and never fewer than 1.
    const int perColumn = std::max(1, (columnHeight_ - 4 + 2) / (ui::BoxHeight + 2));
    for (size_t i = 0; i < lines.size(); ++i)
        layout_->addWidget(lines[i], static_cast<int>(i) % perColumn,
                           static_cast<int>(i) / perColumn);
    // The stretch row under the last line keeps the lines at the top.
    layout_->setRowStretch(perColumn, 1);
}

} // namespace torvane::statement_ui
