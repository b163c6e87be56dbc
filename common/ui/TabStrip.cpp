/*
 * Shows a list of captions as one row of tabs. It is a QListView over a QStringListModel, laid out
 * left to right without wrapping, whose delegate has the widget's style draw and size each entry
 * as a tab. setTabs replaces the list with quiet_ raised, so currentChanged still keeps the
 * selection on the current row but emits currentTabChanged only for later moves. Only the
 * horizontal scroll bar is used.
 */
#include "common/ui/TabStrip.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOptionTab>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QWheelEvent>

#include <cstdlib>

namespace torvane::ui {
namespace {

// Draws each entry as a tab of a tab bar whose tabs hang from the top of the strip.
class TabDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Draws with the view's own style, or the application's when the option carries no widget.
        QStyleOptionTab tab = tabOption(option, index);
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_TabBarTab, &tab, painter, view);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QStyleOptionTab tab = tabOption(option, index);
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        const QFontMetrics metrics(option.font);
        // A caption 40 pixels wide with a horizontal tab space of 24 gives 64 pixels before
        // sizeFromContents adds the style's own margins.
        const int hframe = style->pixelMetric(QStyle::PM_TabBarTabHSpace, &tab, view);
        const int vframe = style->pixelMetric(QStyle::PM_TabBarTabVSpace, &tab, view);
        const QSize text(metrics.horizontalAdvance(tab.text) + hframe, metrics.height() + vframe);
        return style->sizeFromContents(QStyle::CT_TabBarTab, &tab, text, view);
    }

private:
    static QStyleOptionTab tabOption(const QStyleOptionViewItem& option, const QModelIndex& index) {
        QStyleOptionTab tab;
        // Copies only the common QStyleOption part of the item option, such as rect, state,
        // palette and font.
        tab.QStyleOption::operator=(option);
        // Focus and hover marks are removed, so a tab looks different from the others only when it
        // is selected.
        tab.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (option.state & QStyle::State_Selected)
            tab.state |= QStyle::State_Selected;
        else
            tab.state &= ~QStyle::State_Selected;
        tab.shape = QTabBar::RoundedSouth;
        tab.text = index.data().toString();
        const int rows = index.model()->rowCount();
        // With one row the tab is OnlyOneTab; with three rows, row 0 is Beginning, row 1 Middle
        // and row 2 End.
        tab.position = rows == 1                 ? QStyleOptionTab::OnlyOneTab
                       : index.row() == 0        ? QStyleOptionTab::Beginning
                       : index.row() == rows - 1 ? QStyleOptionTab::End
                                                 : QStyleOptionTab::Middle;
        // The tabs are drawn in the active colours even while the window is inactive.
        tab.palette.setCurrentColorGroup(QPalette::Active);
        return tab;
    }
};

} // namespace

TabStrip::TabStrip(QWidget* parent)
    : QListView(parent)
    , model_(new QStringListModel(this)) {
    setModel(model_);
    setItemDelegate(new TabDelegate(this));
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setViewMode(QListView::ListMode);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSpacing(0);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::TabFocus);
}

void TabStrip::setTabs(const QStringList& captions) {
    quiet_ = true;
    // setStringList resets the model, so an identical list is left alone.
    if (model_->stringList() != captions)
        model_->setStringList(captions);
    // An empty list sets no current tab.
    if (!captions.isEmpty())
        QListView::setCurrentIndex(model_->index(0));
    quiet_ = false;
}

int TabStrip::count() const {
    return model_->rowCount();
}

QString TabStrip::tabText(int index) const {
    return model_->index(index).data().toString();
}

int TabStrip::currentIndex() const {
    return QListView::currentIndex().row();
}

void TabStrip::setCurrentIndex(int index) {
    // An index out of range is ignored; scrollTo then brings the new current tab into view.
    if (index < 0 || index >= count())
        return;
    QListView::setCurrentIndex(model_->index(index));
    scrollTo(model_->index(index));
}

QRect TabStrip::tabRect(int index) const {
    return visualRect(model_->index(index));
}

void TabStrip::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    // Puts the selection on the current row, so the tab drawn as selected always matches
    // currentIndex.
    if (current.isValid())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    // No signal while setTabs runs, when the row stays the same, or when there is no current row.
    if (!quiet_ && current.row() != previous.row() && current.isValid())
        emit currentTabChanged(current.row());
}

void TabStrip::wheelEvent(QWheelEvent* event) {
    // The strip runs sideways: any turn of the wheel moves along it.
    const QPoint delta = event->angleDelta();
    // One wheel notch is 120 in angleDelta, and the larger axis wins. A notch down (y = -120)
    // gives -1 step, which adds three single steps and moves the strip right. A delta under 120
    // gives no step.
    const int steps = (std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y()) / 120;
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() - steps * bar->singleStep() * 3);
    event->accept();
}

QSize TabStrip::sizeHint() const {
    // The height is that of the first tab, or the font height plus 10 with no tabs. The scroll
    // bar's height is added so it does not cover the tabs when it appears.
    const int tab = count() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 10;
    return {200, tab + horizontalScrollBar()->sizeHint().height()};
}

QSize TabStrip::minimumSizeHint() const {
    // Equal to sizeHint, so the fixed-height strip is never squeezed below one row of tabs and its
    // scroll bar.
    return sizeHint();
}

} // namespace torvane::ui
