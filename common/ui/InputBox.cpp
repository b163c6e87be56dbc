#include "common/ui/InputBox.h"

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
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace torvane::ui
