#pragma once

// "特別値引きの選択", the dialog of the discount check for a 特別値引き line.

#include "common/Sjis.h"
#include "common/ui/EnterClosesDialog.h"

class QSpinBox;

namespace torvane {

// "特別値引きの選択": a percentage of the labour total, 0 to 100; the box keeps the last
// value for the rest of the run. Enter closes it.
class TSpServDlg : public ui::EnterClosesDialog {
    Q_OBJECT
public:
    explicit TSpServDlg(QWidget* parent = nullptr);
    sjis::Bytes ask();
    QSpinBox* percentBox() const { return percent_; }

private:
    QSpinBox* percent_;
};

} // namespace torvane
