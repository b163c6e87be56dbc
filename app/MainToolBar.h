#pragma once

// The main window's tool bar: the record navigation buttons (first, prior, next, last,
// post, delete, cancel, insert), the copy, search and profit buttons, and at the right
// edge the filter box, the field box of the 個人 tab and the count of the list.

#include <QToolBar>

#include <functional>

class QComboBox;
class QLabel;

namespace torvane {
namespace store {
class Table;
}

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolBar(QWidget* parent = nullptr);

    // A navigation button by name: "NavFirst", "NavPrior", "NavNext", "NavLast",
    // "NavPost", "NavDelete", "NavCancel", "NavInsert".
    QAction* navAction(const char* name) const;
    // The navigation buttons move through, post, cancel and insert into the table; the
    // delete button calls remove (which asks first). Data-layer errors are shown.
    void navigate(store::Table& table, std::function<void()> remove);
    QComboBox* filterBox() const { return filterBox_; }
    QAction* filterBoxAction() const { return filterBoxAction_; }
    QComboBox* fieldBox() const { return fieldBox_; }
    QAction* fieldBoxAction() const { return fieldBoxAction_; }
    QLabel* countLabel() const { return count_; }

private:
    QComboBox* filterBox_;
    QAction* filterBoxAction_;
    QComboBox* fieldBox_;
    QAction* fieldBoxAction_;
    QLabel* count_;
};

} // namespace torvane
