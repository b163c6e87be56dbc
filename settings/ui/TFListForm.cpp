/*
 * Shows the item master through the main window's cursor in the shared list grid and adds a CSV
 * import button. Each time the form is shown, the cursor is reset to the whole table in its
 * natural order. The import takes a file from chooseFile when that is set, else from a file
 * dialog, passes it to settings::importItems and reports any failure in one error prompt.
 */
#include "settings/ui/TFListForm.h"

#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/ui/DataControls.h"
#include "common/ui/InputBox.h"
#include "common/ui/WaitCursor.h"
#include "settings/ItemImport.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace torvane {

TFListForm::TFListForm(const std::filesystem::path& dataDirectory, store::Table& itemMaster,
                       Prompts& prompts, QWidget* parent)
    : ListGridForm(&itemMaster, nullptr, dataDirectory / files::ItemLen, prompts, parent)
    , dataDirectory_(dataDirectory) {
    setObjectName("FListForm");
    setWindowTitle(QStringLiteral("作業リストの修正"));
    import_ = new QPushButton(QStringLiteral("CSV読込"), this);
    import_->setObjectName("importButton");
    import_->setToolTip(QStringLiteral("CSVファイルから作業・部品を読み込みます"));
    import_->setAutoDefault(false);
    topRight()->addWidget(import_);
    connect(import_, &QPushButton::clicked, this, &TFListForm::importFile);
}

void TFListForm::showEvent(QShowEvent* event) {
    // The whole master in its own order, whatever the name dialog left on the cursor.
    ui::guarded([&] {
        table().checkBrowseMode();
        // An empty index name and an empty filter give the unsorted, unfiltered master.
        table().setIndexName("");
        table().applyFilter({}, false);
    });
    ListGridForm::showEvent(event);
}

void TFListForm::importFile() {
    const std::filesystem::path file =
        chooseFile ? chooseFile() : ui::askCsvFile(this, dataDirectory_);
    if (file.empty())
        return;
    std::string failure;
    try {
        const ui::WaitCursor wait;
        // When replaced is false, no row of the file was stored. The message then carries the file
        // path.
        if (!settings::importItems(table(), file).replaced)
            failure = "このファイルには読み込める行がありません。\n"
                      "作業・部品のリストは元のままです。\n" +
                      file.string();
    } catch (const FileError& e) {
        failure = e.what();
    } catch (const store::StoreError& e) {
        failure = e.what();
    }
    // Exceptions are caught only to fill failure, so the error is shown once, after the wait
    // cursor has gone out of scope.
    if (!failure.empty())
        prompts().error(failure);
}

} // namespace torvane
