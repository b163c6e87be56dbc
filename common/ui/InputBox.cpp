/*
 * Wraps Qt's input dialog and its non-native open-file dialog with the program's Japanese
 * captions; both run modally and return only once they are closed.
 */
#include "common/ui/InputBox.h"

#include <QFileDialog>
#include <QInputDialog>

namespace torvane::ui {

std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& text) {
    QInputDialog box(parent);
    box.setObjectName("InputBox");
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(text);
    box.setOkButtonText("OK");
    box.setCancelButtonText(QString::fromUtf8("キャンセル"));
    // Any close other than OK, the window's close button included, gives nullopt.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::filesystem::path askCsvFile(QWidget* parent, const std::filesystem::path& folder) {
    const QString file = QFileDialog::getOpenFileName(
        parent, QStringLiteral("ＣＳＶファイル"), QString::fromStdString(folder.string()),
        QStringLiteral("CSVﾌｧｲﾙ(*.CSV);;すべて　(*.*)"), nullptr, QFileDialog::DontUseNativeDialog);
    // toStdString yields UTF-8, so the path is built from the name's UTF-8 bytes.
    return file.isEmpty() ? std::filesystem::path() : std::filesystem::path(file.toStdString());
}

} // namespace torvane::ui
