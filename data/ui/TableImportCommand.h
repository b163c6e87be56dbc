#pragma once

// ﾘｽﾄ修正 → 「車検管理表の読込」 and 「法定費用表の読込」: a CSV file chosen in the open
// dialog fills the inspection ledger or the fee tables, all or nothing.

#include "common/Prompts.h"
#include "data/TableImport.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace torvane {

namespace store {
class Database;
}

namespace data_ui {

class TableImportCommand : public QObject {
    Q_OBJECT
public:
    TableImportCommand(store::Database& db, Prompts& prompts, QWidget* window);

    // `caption`: the open dialog's title (UTF-8), the menu entry's text.
    void run(const data::TableImport& what, const char* caption);

    // The open dialog: the chosen file, empty when cancelled.
    using FileChooser = std::function<QString(const QString& caption)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

private:
    store::Database& db_;
    Prompts& prompts_;
    QWidget* window_;
    FileChooser chooseFile_;
};

} // namespace data_ui
} // namespace torvane
