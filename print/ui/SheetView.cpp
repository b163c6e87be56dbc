/*
 * Draws a pattern's sheet in the layout editor with the same `drawPage` routine that prints,
 * scaled so that one printer dot maps to `previewPixelsPerDot` screen pixels. Item texts and
 * positions are held in a copy of the pattern plus a text array, and `setItem` updates both.
 * `labelRect` measures each label with the print font; hit testing, partial repaints and the red
 * outline all rely on it. Mouse presses, drags and arrow keys are turned into signals; the owner
 * changes the data and calls back with `setItem`.
 */
#include "print/ui/SheetView.h"

#include "print/render/PageRenderer.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace torvane::print_ui {

SheetView::SheetView(QWidget* parent)
    : QWidget(parent) {
    setObjectName("SheetView");
    setFocusPolicy(Qt::ClickFocus);
    // Opaque painting means the paint event has to fill the whole widget, which `paintEvent` does
    // with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetView::setSheet(const print::Pattern& pattern, int scale, const QImage& background,
                         const QString& face) {
    pattern_ = pattern;
    // A scale of 0 or less is treated as 1, so later divisions and multiplications by the scale
    // stay meaningful.
    scale_ = std::max(scale, 1);
    background_ = background;
    face_ = face;
    const print::SheetBounds b = print::sheetBounds(pattern.width, pattern.height);
    // The widget's fixed size is the sheet at this scale, at least 1 × 1 pixel. The surrounding
    // scroll area scrolls over it.
    setFixedSize(std::max(print::onScreen(b.width, scale_), 1),
                 std::max(print::onScreen(b.height, scale_), 1));
    update();
}

void SheetView::setItem(int n, const sjis::Bytes& text, print::LayoutUnits x, print::LayoutUnits y,
                        int size, bool repaint) {
    // n is 1-based; `at` throws for an item number outside 1..ItemCount.
    const auto i = static_cast<size_t>(n - 1);
    // The old rectangle is measured before the item changes, so both the old and new places get
    // repainted. With `repaint` false the caller batches several items and repaints once.
    const QRectF before = repaint ? labelRect(n) : QRectF();
    texts_.at(i) = text;
    print::PrintItem& item = pattern_.items.at(i);
    item.x = x;
    item.y = y;
    item.size = size;
    if (!repaint)
        return;
    // The 3-pixel margin also covers the dashed outline, which is drawn one pixel outside the
    // label.
    update(before.toAlignedRect().adjusted(-3, -3, 3, 3));
    update(labelRect(n).toAlignedRect().adjusted(-3, -3, 3, 3));
}

void SheetView::setBackground(const QImage& background) {
    background_ = background;
    update();
}

void SheetView::setFace(const QString& face) {
    face_ = face;
    update();
}

void SheetView::setCurrent(int n) {
    const int before = current_;
    current_ = n;
    // Both the previous and the new current label are repainted. An invalid number yields an empty
    // rectangle, and repainting that changes nothing.
    update(labelRect(before).toAlignedRect().adjusted(-3, -3, 3, 3));
    update(labelRect(n).toAlignedRect().adjusted(-3, -3, 3, 3));
}

QRectF SheetView::labelRect(int n) const {
    // Numbers outside 1..ItemCount give an empty rectangle, and so do labels without text, which
    // get a zero-size rectangle at their position.
    if (n < 1 || n > print::ItemCount)
        return {};
    const auto i = static_cast<size_t>(n - 1);
    const print::PrintItem& item = pattern_.items[i];
    const double x = print::onScreen(item.x, scale_);
    const double y = print::onScreen(item.y, scale_);
    if (texts_[i].empty())
        return QRectF(x, y, 0, 0);
    // The font as the printing routine sets it: points at its resolution, in dots.
    QFont font(face_);
    // The font is sized in printer dots: points times dots per inch over 72. The metrics are then
    // scaled down to view pixels with the same factor the painter uses.
    font.setPixelSize(print::drawableSize(item.size) * print::render::DotsPerInch / 72);
    const QFontMetricsF metrics(font);
    const double factor = print::previewPixelsPerDot(scale_);
    return QRectF(x, y, metrics.horizontalAdvance(sjis::toQString(texts_[i])) * factor,
                  metrics.height() * factor);
}

int SheetView::labelAt(QPointF point) const {
    // The search runs from the highest number down, so where labels overlap the highest-numbered
    // one is picked. No label under the point gives 0.
    for (int n = print::ItemCount; n >= 1; --n)
        if (labelRect(n).contains(point))
            return n;
    return 0;
}

void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.save();
    const double factor = print::previewPixelsPerDot(scale_);
    // `drawPage` works in printer dots; this scale maps them to view pixels. `restore` drops the
    // scaling before the outline is drawn in plain pixels.
    painter.scale(factor, factor);
    print::render::drawPage(painter, print::previewPlan(pattern_, texts_), background_, face_);
    painter.restore();
    // The current item, so that it can be found among 240.
    QRectF r = labelRect(current_);
    // A label without text has an empty rectangle. It is grown to at least 6 × 6 pixels so the
    // outline can still be seen.
    if (r.isEmpty())
        r.setSize(QSizeF(std::max(r.width(), 6.0), std::max(r.height(), 6.0)));
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(-1, -1, 1, 1));
}

void SheetView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const int n = labelAt(event->position());
    // A press beside every label only takes the focus.
    if (n == 0)
        return;
    emit labelPressed(n);
    // The press point and the item's position at that moment are kept. Every move is measured from
    // them, not added step by step, so rounding does not build up.
    dragged_ = n;
    dragStart_ = event->position();
    const print::PrintItem& item = pattern_.items.at(size_t(n - 1));
    dragX_ = item.x;
    dragY_ = item.y;
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_ == 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF delta = event->position() - dragStart_;
    // One view pixel is `scale_` layout units. Example: a drag of 7.4 pixels at scale 2 gives
    // lround(14.8) = 15 units.
    const auto dx = static_cast<int64_t>(std::lround(delta.x() * scale_));
    const auto dy = static_cast<int64_t>(std::lround(delta.y() * scale_));
    // The label is not moved here. The listener decides, and it may clamp the position, before
    // calling `setItem`.
    emit labelDragged(dragged_, dragX_.value() + dx, dragY_.value() + dy);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragged_ = 0;
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    // Holding Shift makes each arrow press a step of 10 units instead of 1.
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit nudged(-step, 0);
        return;
    case Qt::Key_Right:
        emit nudged(step, 0);
        return;
    case Qt::Key_Up:
        emit nudged(0, -step);
        return;
    case Qt::Key_Down:
        emit nudged(0, step);
        return;
    default:
        // Other keys go to the base widget, so Tab and similar keys still work.
        QWidget::keyPressEvent(event);
    }
}

} // namespace torvane::print_ui
