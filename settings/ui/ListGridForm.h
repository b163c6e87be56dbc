#pragma once

// The frame of the two grid list editors (「作業リストの修正」 over the item master,
// 「諸費用リストの修正」 over the expense names): the table in a grid filling the window,
// above it the navigation groups (first, previous, next, last and post; delete; cancel;
// insert) with their hints and room at the right for the editor's own control, and 「OK」
// centred below. The grid's column widths come from a file of width pairs when the dialog
// is made and go back to it on OK; position and size are kept under "FList …".

#include "common/Prompts.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QToolButton;

namespace torvane {

namespace store {
class Table;
}
namespace ui {
class DataLink;
class TableGridModel;
} // namespace ui
class TRestorePos;

class ListGridForm : public QDialog {
    Q_OBJECT
public:
    ~ListGridForm() override;

    store::Table& table() const { return table_; }
    QTableView* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    // A navigation button: "NavFirst", "NavPrior", "NavNext", "NavLast", "NavPost",
    // "NavDelete", "NavCancel", "NavInsert".
    QToolButton* navButton(const char* name) const;
    // The display width of a grid column in characters.
    int columnChars(int column) const;

protected:
    // Over a table the dialog shares (`shared`) or else one of its own (`owned`).
    ListGridForm(store::Table* shared, std::unique_ptr<store::Table> owned,
                 std::filesystem::path widthsFile, Prompts& prompts, QWidget* parent);
    // The place at the top right for the editor's own control.
    QHBoxLayout* topRight() const { return topRight_; }
    Prompts& prompts() const { return prompts_; }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every closing hands an open cell's text to the table and saves the row first.
    void done(int result) override;

private:
    void buildNavigation(QHBoxLayout* bar);
    void confirm();
    void removeCurrent();
    void insertRecord();
    void applyWidths();
    void saveWidths();
    void placeOk();
    void commitCell();

    std::unique_ptr<store::Table> owned_;
    store::Table& table_;
    std::filesystem::path widthsFile_;
    Prompts& prompts_;
    std::unique_ptr<ui::DataLink> link_;
    std::unique_ptr<ui::TableGridModel> model_;
    QHBoxLayout* topRight_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* bottom_ = nullptr;
    QPushButton* ok_ = nullptr;
    TRestorePos* position_ = nullptr;
    std::function<void()> showCurrentRow_;
};

} // namespace torvane
