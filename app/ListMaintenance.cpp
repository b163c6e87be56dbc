/*
 * Connects the list-editing menu entries to their dialogs and carries a confirmed edit into the
 * workshop settings and the main window. A text list goes from its dialog into the workshop, then
 * into the window's controls through the window hooks, and last into its list file. The item
 * dialog runs with the item name lists paused. The expense dialog returns the spread option, after
 * which the window lays its expense rows out again.
 */
#include "app/ListMaintenance.h"

#include "common/FileError.h"
#include "common/SettingsFile.h"
#include "common/ui/DataControls.h"
#include "settings/ui/TCFListForm.h"
#include "settings/ui/TFListForm.h"
#include "settings/ui/TListEditForm.h"
#include "statement/ui/ItemNameLists.h"
#include "store/Table.h"

#include <QAction>
#include <QWidget>

namespace torvane {

ListMaintenance::ListMaintenance(QWidget* window, const std::filesystem::path& dataDirectory,
                                 store::Database& db, store::Table& itemMaster,
                                 statement_ui::ItemNameLists& itemNames, Workshop& workshop,
                                 Prompts& prompts, Window hooks)
    : QObject(window)
    , dataDirectory_(dataDirectory)
    , itemMaster_(itemMaster)
    , itemNames_(itemNames)
    , workshop_(workshop)
    , prompts_(prompts)
    , window_(std::move(hooks))
    , listEdit_(new TListEditForm(prompts, window))
    , items_(new TFListForm(dataDirectory, itemMaster, prompts, window))
    , expenses_(new TCFListForm(dataDirectory, db, prompts, window)) {
    // Finds a menu entry by object name and enables it. The menus build these entries disabled, so
    // only the lists handled here become usable.
    const auto entry = [window](const char* name) {
        QAction* a = window->findChild<QAction*>(QString::fromLatin1(name));
        a->setEnabled(true);
        return a;
    };
    // One entry per pick list; each one edits the list it names.
    for (const settings::PickListInfo& info : settings::PickLists)
        connect(entry(info.entry), &QAction::triggered, this,
                [this, list = info.list] { editPickList(list); });
    connect(entry("ItemListItem"), &QAction::triggered, this, &ListMaintenance::editItems);
    connect(entry("ExpenseListItem"), &QAction::triggered, this, &ListMaintenance::editExpenses);
}

// The dialogs are deleted here rather than left to the window that parents them.
ListMaintenance::~ListMaintenance() {
    delete listEdit_;
    delete items_;
    delete expenses_;
}

void ListMaintenance::editPickList(settings::PickList list) {
    // The dialog gets the list in force and gives nothing when cancelled.
    std::optional<std::vector<sjis::Bytes>> entries =
        listEdit_->edit(list, workshop_.pickList(list));
    if (!entries)
        return;
    // The workshop and the controls take the new entries before the file is written. A write
    // failure below therefore leaves them in force and only reports the error.
    workshop_.pickList(list) = std::move(*entries);
    window_.showList(list);
    try {
        settings::write(dataDirectory_ / settings::pickListInfo(list).file,
                        workshop_.pickList(list));
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

void ListMaintenance::editItems() {
    // Name list rebuilds are held off while the grid edits the master; one rebuild is scheduled
    // after it closes.
    itemNames_.setSuppressed(true);
    items_->exec(); // closing saves a pending edit
    itemNames_.setSuppressed(false);
    itemNames_.schedule();
}

void ListMaintenance::editExpenses() {
    // The dialog returns the option to keep, and the expense rows follow it at once.
    workshop_.spreadOverExpenses = expenses_->edit(workshop_.spreadOverExpenses);
    window_.layOutExpenseRows();
}

} // namespace torvane
