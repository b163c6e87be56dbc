#pragma once

// 「ﾘｽﾄ修正」: the text lists (タイトル, 担当者, 種別, 諸費用項目) in the shared list dialog,
// the item master (作業・部品) and the expense names (諸費用) in their grid dialogs. What
// the user confirms is in force at once: the drop-downs, the class buttons and the expense
// rows of the main window follow without a restart.

#include "common/Prompts.h"
#include "settings/PickLists.h"
#include "settings/Workshop.h"

#include <QObject>

#include <filesystem>
#include <functional>

class QWidget;

namespace torvane {

namespace store {
class Database;
class Table;
} // namespace store
namespace statement_ui {
class ItemNameLists;
}
class TCFListForm;
class TFListForm;
class TListEditForm;

class ListMaintenance : public QObject {
    Q_OBJECT
public:
    // What the main window does when a list changed: show a text list in its controls,
    // and lay the expense rows out again for the expense names in force.
    struct Window {
        std::function<void(settings::PickList)> showList;
        std::function<void()> layOutExpenseRows;
    };

    // Makes the dialogs (the grids read their column widths now) and connects the menu
    // entries of the window.
    ListMaintenance(QWidget* window, const std::filesystem::path& dataDirectory,
                    store::Database& db, store::Table& itemMaster,
                    statement_ui::ItemNameLists& itemNames, Workshop& workshop, Prompts& prompts,
                    Window hooks);
    // The dialogs go with it: the item list editor works on the window's cursor of the
    // master, and goes before that does.
    ~ListMaintenance() override;

    // A text list: the new entries, once confirmed, go to the controls and then to the
    // list file (a file that cannot be written is said; the entries stay in force).
    void editPickList(settings::PickList list);
    // 作業・部品: the name lists are not rebuilt while the dialog is open, and are once it
    // has closed.
    void editItems();
    // 諸費用: the option in force, and the expense rows laid out again.
    void editExpenses();

    TListEditForm* listEdit() const { return listEdit_; }
    TFListForm* items() const { return items_; }
    TCFListForm* expenses() const { return expenses_; }

private:
    std::filesystem::path dataDirectory_;
    store::Table& itemMaster_;
    statement_ui::ItemNameLists& itemNames_;
    Workshop& workshop_;
    Prompts& prompts_;
    Window window_;
    TListEditForm* listEdit_;
    TFListForm* items_;
    TCFListForm* expenses_;
};

} // namespace torvane
