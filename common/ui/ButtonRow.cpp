/*
 * Builds the OK and ｷｬﾝｾﾙ buttons at fixed sizes, with auto-default off and OK the default button,
 * and repositions both on every resize.
 */
#include "common/ui/ButtonRow.h"

#include <QPushButton>

namespace torvane::ui {
namespace {
constexpr int RowHeight = 41;
}

ButtonRow::ButtonRow(QWidget* parent)
    : QWidget(parent)
    , ok_(new QPushButton(QStringLiteral("OK(&Y)"), this))
    , cancel_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)) {
    setFixedHeight(RowHeight);
    ok_->setObjectName("OKButton");
    cancel_->setObjectName("CancelButton");
    for (QPushButton* b : {ok_, cancel_}) {
        // The buttons are 75 pixels wide, so moving the left edge back by ButtonOffset (37) puts
        // the button's middle at the third mark.
        b->setFixedSize(2 * ButtonOffset + 1, 25);
        b->setAutoDefault(false);
    }
    ok_->setDefault(true);
}

void ButtonRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In the 41-pixel row a 25-pixel button sits at y = 8.
    const int y = (height() - ok_->height()) / 2;
    ok_->move(width() / 3 - ButtonOffset, y);
    cancel_->move(width() * 2 / 3 - ButtonOffset, y);
}

} // namespace torvane::ui
