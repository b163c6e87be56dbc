/*
 * Drives the migration of an old data folder: MigrationCommand asks for the old folder and an
 * empty target, runs data::migrate behind a progress dialog, shows the result in a
 * MigrationReportWindow and offers to use the new folder from the next start. The report window is
 * created once with the command and reused on every run.
 */
#include "data/ui/MigrationCommand.h"

#include "settings/DataDirectory.h"

#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane::data_ui {
namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// QString::toStdString yields UTF-8, which the path is built from.
std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(folder.toStdString());
}

} // namespace

MigrationReportWindow::MigrationReportWindow(QWidget* parent)
    : QDialog(parent)
    , text_(new QPlainTextEdit(this)) {
    setWindowTitle(QString::fromUtf8("旧データの取込"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* close = new QPushButton(QString::fromUtf8("閉じる"), this);
    close->setObjectName("CloseButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(720, 480);
}

// The window shows without blocking; raise brings it forward when it is already open from an
// earlier run.
void MigrationReportWindow::showReport(const data::MigrationReport& report, const QString& newFolder) {
    QString text = QString::fromUtf8("取り込んだデータのフォルダ: ") + newFolder + "\n";
    if (!report.reportFileProblem.empty())
        text += QString::fromUtf8("記録ファイルを書けませんでした: ") +
                q(report.reportFileProblem) + "\n";
    text += "\n" + q(data::reportText(report));
    text_->setPlainText(text);
    QDialog::show();
    raise();
}

QString MigrationReportWindow::text() const {
    return text_->toPlainText();
}

MigrationCommand::MigrationCommand(Prompts& prompts, QWidget* window)
    : QObject(window)
    , prompts_(prompts)
    , window_(window)
    , chooseFolder_([window](const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(window, caption, start);
    })
    , report_(new MigrationReportWindow(window)) {}

void MigrationCommand::run() {
    const QString oldFolder =
        chooseFolder_(QString::fromUtf8("旧データのフォルダを選んで下さい"), QDir::homePath());
    // A cancelled folder dialog returns an empty string, which ends run.
    if (oldFolder.isEmpty())
        return;
    const QString newFolder = chooseFolder_(
        QString::fromUtf8("取り込む先の空のフォルダを選んで下さい"), QDir::homePath());
    if (newFolder.isEmpty())
        return;

    // The range counts thousandths; the empty cancel text gives no cancel button, and the dialog
    // is shown only when the work is expected to take over 300 ms.
    QProgressDialog progress(QString::fromUtf8("旧データを取り込んでいます…"), QString(), 0, 1000,
                             window_);
    progress.setWindowTitle(QString::fromUtf8("旧データの取込"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    data::MigrationOptions options;
    options.progress = [&progress](long long done, long long total) {
        // Example: done 250 of total 1000 gives 250; the product is formed in long long, and a
        // zero total counts as finished.
        progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 1000);
    };
    data::MigrationReport report;
    try {
        report = data::migrate(pathOf(oldFolder), pathOf(newFolder), options);
    } catch (const data::MigrationError& e) {
        progress.reset();
        prompts_.error(e.what());
        return;
    }
    progress.setValue(1000);
    report_->showReport(report, newFolder);
    // Only a Yes stores the new folder; the report stays open either way.
    if (prompts_.askYesNo("次回の起動から取り込んだフォルダ\n" + newFolder.toStdString() +
                          "\nを使いますか？"))
        settings::rememberDataDirectory(pathOf(newFolder));
}

} // namespace torvane::data_ui
