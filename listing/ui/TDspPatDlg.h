#pragma once

// "一覧表示設定" (編集 → ﾘｽﾄ修正 → 一覧): which fields the list page shows. The two lists
// come from ReDsplay.INI once, at start (every field hidden without it); "はい(&Y)" writes
// the file, "いいえ" keeps a change for the run without writing it. The list page takes
// the file at the next start.

#include "common/Prompts.h"
#include "listing/ColumnLayout.h"

#include <QDialog>

#include <filesystem>

namespace torvane {
namespace ui {
class TwoListChooser;
}

class TDspPatDlg : public QDialog {
    Q_OBJECT
public:
    // `fieldNames`: the statement table's fields (CP932) in table order, the id first.
    TDspPatDlg(std::filesystem::path dataDirectory, const std::vector<sjis::Bytes>& fieldNames,
               Prompts& prompts, QWidget* parent = nullptr);

    ui::TwoListChooser* chooser() const { return chooser_; }

private:
    void confirm();

    std::filesystem::path dataDir_;
    Prompts& prompts_;
    ui::TwoListChooser* chooser_;
};

} // namespace torvane
