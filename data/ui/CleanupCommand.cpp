/*
 * Runs the data cleanup command: the chosen period filters the list, the filtered statements are
 * written to a copy file, and only after that copy succeeds and the question is answered Yes are
 * the listed statements deleted and the hook told.
 */
#include "data/ui/CleanupCommand.h"

#include "common/FileError.h"
#include "common/ui/DataControls.h"
#include "store/Table.h"

namespace torvane::data_ui {

CleanupCommand::CleanupCommand(std::filesystem::path dataDirectory, store::Table& list,
                               Prompts& prompts, Hooks hooks, QObject* parent)
    : QObject(parent)
    , dataDir_(std::move(dataDirectory))
    , list_(list)
    , prompts_(prompts)
    , hooks_(std::move(hooks))
    , names_(data::BackupNames::read(dataDir_, prompts)) {}

void CleanupCommand::run() {
    const std::optional<BackupCommand::Period> period = hooks_.choosePeriod();
    if (!period)
        return;
    ui::guarded([&] {
        // The list shows what would be deleted.
        list_.applyFilter(period->filter, true);
        std::filesystem::path copy =
            sjis::toUtf8(data::cleanupCopyName(names_, period->text)).value_or("削除分.CSV");
        if (copy.is_relative())
            copy = dataDir_ / copy;
        try {
            // The same filter is passed, so the copy holds the statements the list shows.
            data::backup(list_, {copy, hooks_.optionalFields(), period->filter});
        } catch (const FileError& e) {
            prompts_.error(std::string(e.what()) +
                           "\n削除する明細書の控えを書き出せないため、削除しません。");
            return;
        }
        const std::string text =
            *sjis::toUtf8(period->text) +
            "以前のデータが削除されます！\n削除してよろしいですか？\n（削除する"
            "明細書の控え: " +
            copy.string() + "）";
        if (!prompts_.askYesNo(text))
            return;
        // deleteListed acts on what the list shows, with the filter applied above.
        data::deleteListed(list_);
        hooks_.deleted();
    });
}

} // namespace torvane::data_ui
