/*
 * Builds the statement page from top to bottom. buildTop makes the date row, the header row and
 * the customer and inspection panels; that block and the item area share a vertical splitter, and
 * the totals row sits below. The other methods refill pick lists, gather the date boxes, and keep
 * the inspection panel's visibility and height in line with the 車検 box and the customer panel.
 */
#include "statement/ui/StatementPage.h"

#include "common/ui/DBCheckBox.h"
#include "common/ui/FieldBoxes.h"
#include "statement/ui/CustomerPanel.h"
#include "statement/ui/InspectionPanel.h"
#include "statement/ui/ItemArea.h"
#include "statement/ui/TotalsRow.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace torvane::statement_ui {
namespace {

// Turns this file's UTF-8 literals, captions and field names alike, into QStrings.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

StatementPage::StatementPage(ui::DataLink& link, QWidget* parent)
    : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    // Made in the order Tab walks them.
    QWidget* top = buildTop(link);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("Splitter1");
    // Dragging the handle cannot collapse either part to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    itemArea_ = new ItemArea(link);
    splitter->addWidget(itemArea_);
    // Extra height goes to the item area; the top part keeps its size.
    splitter->setStretchFactor(1, 1);
    v->addWidget(splitter, 1);
    totalsRow_ = new TotalsRow(link);
    v->addWidget(totalsRow_);
}

QWidget* StatementPage::buildTop(ui::DataLink& link) {
    auto* top = new QWidget;
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* dates = new QHBoxLayout;
    dates->setSpacing(2);
    // Each date field gets a 60-wide caption and an edit bound to the field of the same name, kept
    // in headerDates_ in this order.
    for (const char* f : {"入庫日", "出庫日", "作成日"}) {
        dates->addWidget(ui::captionLabel(q(f), 60));
        headerDates_.push_back(ui::fieldEdit(link, f));
        dates->addWidget(headerDates_.back());
    }
    layout->addLayout(dates);

    auto* header = new QHBoxLayout;
    header->setSpacing(2);
    header->addWidget(ui::captionLabel(q("タイトル"), 60));
    titleBox_ = ui::fieldCombo(link, "タイトル");
    header->addWidget(titleBox_, 2);
    inspectionCheck_ = new ui::DBCheckBox(link, "車検", q("車検の明細書"));
    inspectionCheck_->setObjectName("車検");
    // Each toggle of the 車検 box shows or hides the inspection panel to match.
    connect(inspectionCheck_, &QCheckBox::toggled, this, &StatementPage::showInspectionPanel);
    header->addWidget(inspectionCheck_);
    header->addWidget(ui::captionLabel(q("受付担当"), 60));
    receptionStaff_ = ui::fieldCombo(link, "受付担当");
    header->addWidget(receptionStaff_, 1);
    header->addWidget(ui::captionLabel(q("整備担当"), 60));
    mechanic_ = ui::fieldCombo(link, "整備担当");
    header->addWidget(mechanic_, 1);
    layout->addLayout(header);

    auto* panels = new QHBoxLayout;
    panels->setSpacing(2);
    customerPanel_ = new CustomerPanel(link);
    inspectionPanel_ = new InspectionPanel(link);
    // The customer panel takes three parts of the width, the inspection panel one.
    panels->addWidget(customerPanel_, 3);
    panels->addWidget(inspectionPanel_, 1);
    layout->addLayout(panels);
    return top;
}

std::vector<ui::DBEdit*> StatementPage::dateBoxes() const {
    // The header dates come first, then the customer panel's in that panel's order.
    std::vector<ui::DBEdit*> boxes = headerDates_;
    for (ui::DBEdit* box : customerPanel_->dateBoxes())
        boxes.push_back(box);
    return boxes;
}

void StatementPage::fillPickLists(const std::vector<sjis::Bytes>& titles,
                                  const std::vector<sjis::Bytes>& staff,
                                  const std::vector<sjis::Bytes>& expenseNames) {
    const auto fill = [](ui::DBComboBox* box, const std::vector<sjis::Bytes>& list) {
        // The entries change; the box goes on showing the statement's text.
        box->clear();
        box->addItems(sjis::toQStringList(list));
        box->refresh();
    };
    fill(titleBox_, titles);
    fill(receptionStaff_, staff);
    // Both staff boxes draw on the same staff list.
    fill(mechanic_, staff);
    for (ui::DBComboBox* c : inspectionPanel_->freeExpenseNames())
        fill(c, expenseNames);
}

void StatementPage::showInspectionPanel() {
    inspectionPanel_->setVisible(inspectionCheck_->isChecked());
}

void StatementPage::showOptionalRow(bool on) {
    customerPanel_->showOptionalRow(on);
    // The inspection panel takes the height CustomerPanel gives for that state, so the two stay
    // level.
    inspectionPanel_->setColumnHeight(CustomerPanel::heightFor(on));
}

} // namespace torvane::statement_ui
