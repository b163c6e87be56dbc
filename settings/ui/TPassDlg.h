#pragma once

// "パスワード", the password box of the start-up prompt, the profit calculation and
// "パスワードの設定".

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace torvane {

// The label "パスワードを入力してください。", one line that shows "*" for each character
// typed and keeps the input method closed, and a default button "OK". There is no cancel
// button: the close box (or Escape) cancels.
class TPassDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPassDlg(QWidget* parent = nullptr);

    // Empties the entry and shows the box modally under `caption`: the text typed when it
    // closes with OK (empty when nothing was typed), nothing when it was closed otherwise.
    std::optional<QString> ask(const QString& caption);

    QLineEdit* Edit1;
    QPushButton* OKButton;
};

} // namespace torvane
