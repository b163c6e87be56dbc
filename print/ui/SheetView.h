#pragma once

// The sheet of the layout editor: the form's image stretched to the sheet and the 240
// item labels, drawn by the routine that prints at the editor's scale, so that what the
// user places here is what lands on paper. The current item is outlined. A label is
// picked and dragged with the mouse; the arrow keys nudge the current item (one unit,
// ten with Shift). The view reports what the user does; the editor moves the item.

#include "print/LayoutEditing.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace torvane::print_ui {

class SheetView : public QWidget {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);

    // The sheet at `scale`, its (already scaled) image, and the labels.
    void setSheet(const print::Pattern& pattern, int scale, const QImage& background,
                  const QString& face);
    // Item n (1..240): its preview text, position and size.
    void setItem(int n, const sjis::Bytes& text, print::LayoutUnits x, print::LayoutUnits y,
                 int size, bool repaint = true);
    void setBackground(const QImage& background);
    void setFace(const QString& face);
    void setCurrent(int n);
    int current() const { return current_; }
    int scale() const { return scale_; }

    // Where label n is drawn, in the view's pixels (empty when it has no text).
    QRectF labelRect(int n) const;
    // The topmost label under a point of the view, or 0.
    int labelAt(QPointF point) const;
    const sjis::Bytes& labelText(int n) const { return texts_.at(size_t(n - 1)); }

signals:
    // A press on label n.
    void labelPressed(int n);
    // Label n dragged so that its top-left corner would be at (x, y) layout units.
    void labelDragged(int n, qint64 x, qint64 y);
    // An arrow key: move the current item by (dx, dy) layout units.
    void nudged(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    print::Pattern pattern_;
    std::array<sjis::Bytes, print::ItemCount> texts_;
    int scale_ = 2;
    QImage background_;
    QString face_;
    int current_ = 1;
    int dragged_ = 0;
    QPointF dragStart_;
    print::LayoutUnits dragX_;
    print::LayoutUnits dragY_;
};

} // namespace torvane::print_ui
