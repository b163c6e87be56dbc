/*
 * Builds the expense-list form over its own cursor on the ReExpense table, with the
 * spread-over-expenses check box at the top right. edit() sets the check box, refreshes the table
 * to its first row, runs the dialog modally, then writes the check box state to its settings file
 * however the dialog closed.
 */
#include "settings/ui/TCFListForm.h"

#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/ui/DataControls.h"
#include "store/Table.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace torvane {

TCFListForm::TCFListForm(const std::filesystem::path& dataDirectory, store::Database& db,
                         Prompts& prompts, QWidget* parent)
    : ListGridForm(nullptr, std::make_unique<store::Table>(db, "ReExpense"),
                   dataDirectory / files::ExpLen, prompts, parent)
    , dataDirectory_(dataDirectory) {
    setObjectName("CFListForm");
    setWindowTitle(QStringLiteral("諸費用リストの修正"));
    option_ = new QCheckBox(QStringLiteral("車検管理表より計算する。"), this);
    option_->setObjectName("optionCheck");
    topRight()->addWidget(option_);
}

bool TCFListForm::edit(bool spreadOverExpenses) {
    option_->setChecked(spreadOverExpenses);
    ui::guarded([&] {
        table().refresh();
        table().first();
    });
    exec();
    const bool on = option_->isChecked();
    try {
        // This write comes after exec returns, so the check box state is written even after
        // Cancel. A write failure is reported, and the state is still returned.
        settings::write(dataDirectory_ / files::ExpSet, {settings::flagText(on)});
    } catch (const FileError& e) {
        prompts().error(e.what());
    }
    return on;
}

} // namespace torvane
