#pragma once

// 編集 → 「データ整理」: the statements of a chosen run of months deleted after a question,
// with a backup copy of them written first (nothing is deleted when the copy cannot be
// written).

#include "common/Prompts.h"
#include "data/Backup.h"
#include "data/ui/BackupCommand.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>

namespace torvane {

namespace store {
class Table;
}

namespace data_ui {

class CleanupCommand : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<std::optional<BackupCommand::Period>()> choosePeriod; // nothing: cancelled
        std::function<bool()> optionalFields;
        std::function<void()> deleted; // the month tabs rebuilt, tab 全て
    };
    CleanupCommand(std::filesystem::path dataDirectory, store::Table& list, Prompts& prompts,
                   Hooks hooks, QObject* parent);

    void run();

private:
    std::filesystem::path dataDir_;
    store::Table& list_;
    Prompts& prompts_;
    Hooks hooks_;
    data::BackupNames names_;
};

} // namespace data_ui
} // namespace torvane
