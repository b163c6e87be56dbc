#pragma once

#include "common/Sjis.h"

#include <QDialog>

#include <optional>
#include <vector>

namespace torvane {
namespace ui {
class TwoListChooser;
}

// 「リストア選択」: for a file without a header line, which field each column holds. The
// right list is the column map, in column order. Its lists stay as they were left from
// one restore to the next for the run.
class TRestorePatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRestorePatDlg(QWidget* parent = nullptr);
    // The column map (CP932 field names) on OK(&Y), nothing on ｷｬﾝｾﾙ.
    std::optional<std::vector<sjis::Bytes>> ask();
    ui::TwoListChooser* chooser() const { return chooser_; }

private:
    ui::TwoListChooser* chooser_;
};

} // namespace torvane
