#pragma once

// A strip of tabs along the bottom edge of a window, for as many tabs as a century of
// months: the tabs are given all at once from a list and laid out in one pass. (QTabBar
// lays every tab out again at each tab added, which makes a thousand tabs take seconds.)
// The tabs are drawn by the style as QTabBar's are; the wheel and a scroll bar move
// along them.

#include <QListView>
#include <QStringList>

class QStringListModel;

namespace torvane::ui {

class TabStrip : public QListView {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Makes the tabs exactly these, the first one current, without currentTabChanged.
    void setTabs(const QStringList& captions);
    int count() const;
    QString tabText(int index) const;
    int currentIndex() const;
    // Makes a tab current (and shows it); currentTabChanged follows when it changes.
    void setCurrentIndex(int index);
    // Where a tab stands in the strip's viewport.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentTabChanged(int index);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QStringListModel* model_;
    bool quiet_ = false;
};

} // namespace torvane::ui
