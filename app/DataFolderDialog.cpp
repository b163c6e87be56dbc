/*
 * A dialog that asks for the folder the data lives in. The line edit starts with the proposed
 * path, and the browse button only replaces its text. folder() reads the text at any moment,
 * expanding a leading ~. accept() keeps the dialog open until that text names an absolute folder
 * that exists or could be made. ask() runs the dialog modally and hands back the folder that
 * accept() approved.
 */
#include "app/DataFolderDialog.h"

#include "app/AppSetup.h"
#include "common/FileError.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

DataFolderDialog::DataFolderDialog(const std::filesystem::path& proposed, QWidget* parent)
    : QDialog(parent) {
    setObjectName("DataFolderDialog");
    setWindowTitle(QString::fromUtf8(application::Title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("データの保存先を選んでください")));
    auto* row = new QHBoxLayout;
    FolderEdit = new QLineEdit(QString::fromStdString(proposed.string()));
    FolderEdit->setObjectName("FolderEdit");
    FolderEdit->setMinimumWidth(360);
    BrowseButton = new QPushButton(QString::fromUtf8("参照..."));
    BrowseButton->setObjectName("BrowseButton");
    // Keeps the browse button from becoming the dialog's default button, so Enter goes to OK
    // rather than opening the folder browser.
    BrowseButton->setAutoDefault(false);
    row->addWidget(FolderEdit, 1);
    row->addWidget(BrowseButton);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QString::fromUtf8(
        "明細書と設定はこのフォルダに保存されます。次回からはこのフォルダを使います。")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    OKButton->setObjectName("OKButton");
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        // The nearest folder that exists opens the browser.
        std::filesystem::path start = folder();
        std::error_code ec;
        // Climbs to the nearest existing folder. For example, /home/u/data/new with only /home/u
        // existing ends at /home/u. An absolute path stops at the root at the latest, whose
        // relative part is empty. A relative path climbs to an empty path. Errors from
        // is_directory only count as "not a directory".
        while (start.has_relative_path() && !std::filesystem::is_directory(start, ec))
            start = start.parent_path();
        const QString picked = QFileDialog::getExistingDirectory(
            this, QString::fromUtf8("データの保存先を選んでください"),
            start.is_absolute() ? QString::fromStdString(start.string()) : QDir::homePath());
        if (!picked.isEmpty())
            FolderEdit->setText(picked);
    });
}

std::filesystem::path DataFolderDialog::folder() const {
    QString text = FolderEdit->text().trimmed();
    // Only the leading ~ is replaced, so "~/data" becomes the home path followed by "/data".
    if (text.startsWith('~'))
        text = QDir::homePath() + text.mid(1);
    return std::filesystem::path(text.toStdString());
}

void DataFolderDialog::accept() {
    const std::filesystem::path chosen = folder();
    std::error_code ec;
    // The dialog stays open after the warning, because returning here skips QDialog::accept.
    if (chosen.empty() || !chosen.is_absolute()) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8("フォルダを / から始まる形で指定してください。"));
        return;
    }
    // An already existing folder is no error. The error code is checked below instead of letting
    // an exception leave the dialog.
    std::filesystem::create_directories(chosen, ec);
    // Making the path can succeed without leaving a folder, for example when a file already stands
    // there. That case is given a not-a-directory error so the message below can name it.
    if (!ec && !std::filesystem::is_directory(chosen, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        QMessageBox::warning(
            this, windowTitle(),
            QString::fromUtf8(FileError::fromErrno(ec.value(), chosen.string()).what()));
        return;
    }
    QDialog::accept();
}

std::optional<std::filesystem::path> DataFolderDialog::ask(const std::filesystem::path& proposed) {
    DataFolderDialog dialog(proposed);
    // Cancel, Escape or closing the window all give nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.folder();
}

} // namespace torvane
