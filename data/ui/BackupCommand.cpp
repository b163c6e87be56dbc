/*
 * Runs the backup menu command: an optional period choice, a save dialog under a name built from
 * the data directory's backup names and the period, then data::backup of the statement list, with
 * file errors and replaced values reported through Prompts.
 */
#include "data/ui/BackupCommand.h"

#include "common/FileError.h"
#include "common/ui/DataControls.h"

#include <QFileDialog>

namespace torvane::data_ui {

BackupCommand::BackupCommand(std::filesystem::path dataDirectory, store::Table& list,
                             Prompts& prompts, Hooks hooks, QWidget* window)
    : QObject(window)
    , list_(list)
    , prompts_(prompts)
    , hooks_(std::move(hooks))
    , window_(window)
    , names_(data::BackupNames::read(dataDirectory, prompts)) {
    // The default chooser; with DontConfirmOverwrite the dialog itself asks nothing about an
    // existing file, and setFileChooser can replace it.
    chooseFile_ = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(window_, QString::fromUtf8("ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙの指定"),
                                            suggested,
                                            QString::fromUtf8("ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ(*.CSV);;全て(*.*)"),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
}

void BackupCommand::run() {
    data::BackupRequest request;
    // Without 期間限定 the name uses today's text and no period filter is set on the request.
    sjis::Bytes period = data::todayText(era::today());
    if (hooks_.periodLimited()) {
        const std::optional<Period> chosen = hooks_.choosePeriod();
        // A cancelled period choice ends the command before any dialog.
        if (!chosen)
            return;
        period = chosen->text;
        request.periodFilter = chosen->filter;
    }
    const QString file = chooseFile_(sjis::toQString(data::defaultBackupName(names_, period)));
    if (file.isEmpty())
        return;
    request.chosenFile = file.toStdString();
    request.optionalFields = hooks_.optionalFields();
    ui::guarded([&] {
        try {
            const data::BackupResult r = data::backup(list_, request);
            // The count and the written file are shown only when values were altered.
            if (r.changedValues > 0)
                prompts_.error(
                    std::to_string(r.changedValues) +
                    " 個の値に含まれるカンマ・改行を「，」・空白に置き換えて書き出しました"
                    "。\n" +
                    r.file.string());
        } catch (const FileError& e) {
            prompts_.error(e.what());
        }
    });
}

} // namespace torvane::data_ui
