#pragma once

// ﾌｧｲﾙ → 「旧データの取込」: the folder of the old data store and a new folder for ours are
// chosen, the import runs under a progress bar, and its report is shown in a window (and
// lies in the new folder as 移行記録.txt). The new folder may become the data directory of
// the next start.

#include "common/Prompts.h"
#include "data/ParadoxImport.h"

#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

namespace torvane::data_ui {

// The report of an import: a line per table with its counts and reasons, read-only, and
// "閉じる".
class MigrationReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit MigrationReportWindow(QWidget* parent);
    void showReport(const data::MigrationReport& report, const QString& newFolder);
    QString text() const;

private:
    QPlainTextEdit* text_;
};

class MigrationCommand : public QObject {
    Q_OBJECT
public:
    MigrationCommand(Prompts& prompts, QWidget* window);

    void run();

    // The folder dialog: the chosen folder, empty when cancelled.
    using FolderChooser = std::function<QString(const QString& caption, const QString& start)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    MigrationReportWindow* reportWindow() const { return report_; }

private:
    Prompts& prompts_;
    QWidget* window_;
    FolderChooser chooseFolder_;
    MigrationReportWindow* report_;
};

} // namespace torvane::data_ui
