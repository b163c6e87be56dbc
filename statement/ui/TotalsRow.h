#pragma once

// The totals row under the item area: 部品代合計 + 作業工賃合計 + 消費税 + 調整額 = 請求額.
// Only 調整額 takes typing; leaving it recomputes the amount billed.

#include "common/ui/DataLink.h"

#include <QWidget>

class QLabel;

namespace torvane::statement_ui {

class TotalsRow : public QWidget {
    Q_OBJECT
public:
    explicit TotalsRow(ui::DataLink& link, QWidget* parent = nullptr);
    // The caption of 調整額, which the workshop may rename.
    void setAdjustmentCaption(const QString& caption);

signals:
    void adjustmentLeft();

private:
    QLabel* adjustmentTitle_;
};

} // namespace torvane::statement_ui
