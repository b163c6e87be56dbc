#pragma once

// ﾌｧｲﾙ → 「ﾊﾞｯｸｱｯﾌﾟ(&B)」 (Ctrl+B): with 期間限定 a period of the month tabs first, then the
// save dialog under the default name, then the backup of the statement list.

#include "common/Prompts.h"
#include "common/Sjis.h"
#include "data/Backup.h"
#include "listing/ListSelection.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace torvane {

namespace store {
class Table;
}

namespace data_ui {

class BackupCommand : public QObject {
    Q_OBJECT
public:
    using Period = listing::Period;
    struct Hooks {
        std::function<bool()> periodLimited;                 // the 期間限定 mark
        std::function<bool()> optionalFields;                // ReceptionSerial at least 1
        std::function<std::optional<Period>()> choosePeriod; // nothing: cancelled
    };

    BackupCommand(std::filesystem::path dataDirectory, store::Table& list, Prompts& prompts,
                  Hooks hooks, QWidget* window);

    void run();

    // The save dialog: the file chosen under the suggested name, empty when cancelled.
    using FileChooser = std::function<QString(const QString& suggested)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

private:
    store::Table& list_;
    Prompts& prompts_;
    Hooks hooks_;
    QWidget* window_;
    data::BackupNames names_;
    FileChooser chooseFile_;
};

} // namespace data_ui
} // namespace torvane
