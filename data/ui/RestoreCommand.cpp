/*
 * Runs the restore command. A chosen file is either a whole-database copy or a statement file. A
 * copy replaces the database after a yes/no question. A statement file is read, given a column map
 * (its own header or the one picked in TRestorePatDlg) and restored into the table. Both paths run
 * inside ui::guarded, turn a StoreError into a message saying nothing was restored, and call the
 * restored callback only after a restore returns. The column dialog is created once and kept, so
 * its lists carry over between runs.
 */
#include "data/ui/RestoreCommand.h"

#include "common/FileError.h"
#include "common/ui/DataControls.h"
#include "data/DatabaseCopies.h"
#include "data/Restore.h"
#include "data/ui/TRestorePatDlg.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QDateTime>
#include <QFileDialog>

namespace torvane::data_ui {

RestoreCommand::RestoreCommand(std::filesystem::path dataDirectory, store::Table& list,
                               Prompts& prompts, std::function<void()> restored, QWidget* window)
    : QObject(window)
    , dataDir_(dataDirectory)
    , list_(list)
    , prompts_(prompts)
    , restored_(std::move(restored))
    , window_(window)
    , names_(data::BackupNames::read(dataDirectory, prompts))
    , columns_(new TRestorePatDlg(window)) {
    // Default chooser: a Qt open dialog parented to the window, starting in the folder run passes
    // in; setFileChooser can replace it.
    chooseFile_ = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(
            window_, QString::fromUtf8("ﾘｽﾄｱﾌｧｲﾙの指定"), folder,
            QString::fromUtf8("ｲﾝﾎﾟｰﾄﾌｧｲﾙ(*.CSV *.TXT);;"
                              "データベースの写し(*.sqlite3);;全て(*.*)"));
    };
}

void RestoreCommand::run() {
    // The start folder comes from names_, which is read once when the command is built.
    const QString chosen = chooseFile_(sjis::toQString(names_.folder));
    if (chosen.isEmpty())
        return;
    const std::filesystem::path path = chosen.toStdString();
    // The database-copy test comes first, so a copy never reaches the address-book check or the
    // statement path.
    if (data::isDatabaseCopy(path)) {
        restoreCopy(path);
        return;
    }
    if (data::isAddressBook(path)) {
        prompts_.error("住所録はリストアできません！");
        return;
    }
    // data::restoreFile gives the file actually read; when it is absent the command ends without a
    // message.
    const std::filesystem::path file = data::restoreFile(path);
    if (!std::filesystem::exists(file))
        return;
    std::string bytes;
    // A read failure is reported and ends the command before any column map is asked for.
    try {
        bytes = readExistingFile(file);
    } catch (const FileError& e) {
        prompts_.error(e.what());
        return;
    }
    std::vector<sjis::Bytes> columns = data::firstLine(bytes);
    // When the first line matches the table's fields it serves as the header; otherwise the user
    // picks the fields in column order, and ｷｬﾝｾﾙ ends the command.
    const bool header = data::hasHeader(columns, list_);
    if (!header) {
        const auto map = columns_->ask();
        if (!map)
            return;
        columns = *map;
    }
    ui::guarded([&] {
        try {
            const data::RestoreResult r =
                data::restore(list_, bytes, columns, header, data::appendsTo(path));
            restored_();
            // A plain restore shows no message. E.g. restored 10, skipped 2, converted 0 gives "10
            // 件をリストアしました。2 件は保存前の確認で取り消されました。" with no 平成 sentence.
            if (r.skipped > 0 || r.converted > 0)
                prompts_.inform(
                    std::to_string(r.restored) + " 件をリストアしました。" +
                    (r.skipped ? std::to_string(r.skipped) + " 件は保存前の確認で取り消されました。"
                               : std::string()) +
                    (r.converted
                         ? std::to_string(r.converted) + " 件の平成の日付を令和に直しました。"
                         : std::string()));
        } catch (const store::StoreError& e) {
            // restored_ is not called on this path.
            prompts_.error(std::string(e.what()) + "\nリストアは行われませんでした。");
        }
    });
}

void RestoreCommand::restoreCopy(const std::filesystem::path& copy) {
    if (!std::filesystem::exists(copy))
        return;
    if (!prompts_.askYesNo("データベースの内容を '" + copy.string() +
                           "' の内容に置き換えます。\n今の内容はフォルダ「" + data::CopyFolder +
                           "」に残します。\nよろしいですか？"))
        return;
    ui::guarded([&] {
        try {
            // A second-resolution timestamp handed to data::restoreCopy, which returns where the
            // previous contents were left.
            const std::string stamp =
                QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
            const std::filesystem::path before =
                data::restoreCopy(list_.database(), copy, dataDir_, stamp);
            // The table is refreshed before the callback, so whatever the callback updates sees
            // the replaced database.
            list_.refresh();
            restored_();
            prompts_.inform("データベースを '" + copy.string() + "' の内容に置き換えました。\n" +
                            "置き換える前の内容は '" + before.string() + "' にあります。");
        } catch (const store::StoreError& e) {
            prompts_.error(std::string(e.what()) + "\nリストアは行われませんでした。");
        }
    });
}

} // namespace torvane::data_ui
