/*
 * Lays out the totals as a two-row grid: captions above, data-bound edit boxes below, with + and =
 * labels between the boxes. The adjustment box alone gets false as fieldEdit's third argument and
 * reports leaving through adjustmentLeft.
 */
#include "statement/ui/TotalsRow.h"

#include "common/ui/FieldBoxes.h"

#include <QGridLayout>
#include <QLabel>

#include <iterator>
#include <string>

namespace torvane::statement_ui {

TotalsRow::TotalsRow(ui::DataLink& link, QWidget* parent)
    : QWidget(parent) {
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    const auto caption = [](const char* text) { return ui::captionLabel(QString::fromUtf8(text)); };
    // Kept so setAdjustmentCaption can rename it later.
    adjustmentTitle_ = caption("調　整　額");
    const std::pair<QLabel*, const char*> parts[] = {{caption("部 品 代 合 計"), "部品代合計"},
                                                     {caption("作業工賃合計"), "作業工賃合計"},
                                                     {caption("消　費　税"), "消費税"},
                                                     {adjustmentTitle_, "調整額"},
                                                     {caption("請　求　額"), "請求額"}};
    // c is the grid column: boxes and their captions land at 0, 2, 4, 6 and 8, operators at the
    // odd columns between.
    int c = 0;
    for (size_t i = 0; i < std::size(parts); ++i) {
        g->addWidget(parts[i].first, 0, c);
        const bool adjustment = std::string(parts[i].second) == "調整額";
        ui::DBEdit* box = ui::fieldEdit(link, parts[i].second, !adjustment);
        if (adjustment)
            connect(box, &ui::DBEdit::exited, this, &TotalsRow::adjustmentLeft);
        g->addWidget(box, 1, c);
        ++c;
        if (i + 1 < std::size(parts)) {
            // With five parts, i + 2 == 5 only at i = 3, so the operator before 請求額 is = and the
            // three before it are +.
            auto* op = new QLabel(i + 2 == std::size(parts) ? "=" : "+");
            op->setAlignment(Qt::AlignCenter);
            g->addWidget(op, 1, c++);
        }
    }
}

void TotalsRow::setAdjustmentCaption(const QString& caption) {
    adjustmentTitle_->setText(caption);
}

} // namespace torvane::statement_ui
