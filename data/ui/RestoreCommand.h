#pragma once

// ﾌｧｲﾙ → 「ﾘｽﾄｱ(&R)」 (Ctrl+R): the open dialog, the 住所録 refusal, the column map for a
// file without a header, the restore of the file's statements, and the list shown whole
// afterwards; a copy of the whole database chosen instead takes the database's place.

#include "common/Prompts.h"
#include "data/Backup.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

class QWidget;

namespace torvane {

class TRestorePatDlg;

namespace store {
class Table;
}

namespace data_ui {

class RestoreCommand : public QObject {
    Q_OBJECT
public:
    // `restored` runs after every restore that changed the table (the month tabs, tab 全て).
    RestoreCommand(std::filesystem::path dataDirectory, store::Table& list, Prompts& prompts,
                   std::function<void()> restored, QWidget* window);

    void run();

    // The open dialog: the chosen file, empty when cancelled.
    using FileChooser = std::function<QString(const QString& folder)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    TRestorePatDlg* columnDialog() const { return columns_; }

private:
    // A copy of the whole database (バックアップ/zedaviz-….sqlite3) put in its place.
    void restoreCopy(const std::filesystem::path& copy);

    std::filesystem::path dataDir_;
    store::Table& list_;
    Prompts& prompts_;
    std::function<void()> restored_;
    QWidget* window_;
    data::BackupNames names_;
    FileChooser chooseFile_;
    TRestorePatDlg* columns_;
};

} // namespace data_ui
} // namespace torvane
