/*
 * Runs a CSV table import. The chooser asks for a file under the given caption, its bytes go to
 * data::importTable, and the row count or the error is shown. Any std::exception, file and store
 * errors included, becomes one error message naming the caption.
 */
#include "data/ui/TableImportCommand.h"

#include "common/FileError.h"
#include "store/StoreError.h"

#include <QFileDialog>

namespace torvane::data_ui {

TableImportCommand::TableImportCommand(store::Database& db, Prompts& prompts, QWidget* window)
    : QObject(window)
    , db_(db)
    , prompts_(prompts)
    , window_(window) {
    // Default chooser: Qt's open dialog with no start folder; setFileChooser can replace it.
    chooseFile_ = [this](const QString& caption) {
        return QFileDialog::getOpenFileName(window_, caption, QString(),
                                            QString::fromUtf8("CSVﾌｧｲﾙ(*.CSV *.csv);;全て(*.*)"));
    };
}

void TableImportCommand::run(const data::TableImport& what, const char* caption) {
    const QString chosen = chooseFile_(QString::fromUtf8(caption));
    if (chosen.isEmpty())
        return;
    const std::string file = chosen.toStdString();
    try {
        const std::string bytes = readExistingFile(file);
        const int count = data::importTable(db_, what, bytes);
        prompts_.inform(std::string(caption) + ": " + std::to_string(count) +
                        " 件を読み込みました。");
    } catch (const std::exception& e) {
        prompts_.error(std::string(e.what()) + "\n" + caption + "は行われませんでした。");
    }
}

} // namespace torvane::data_ui
