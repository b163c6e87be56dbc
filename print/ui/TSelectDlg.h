#pragma once

// The pattern chooser shown before the layout editor opens (caption 印刷名): a drop-down
// of the print-name list's names in file order, preset to 新規追加, where a name may also
// be typed. Only a name picked from the list chooses its pattern; anything else opens the
// last pair, the add-new entry.

#include "print/PrintNames.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;

namespace torvane::print_ui {

class TSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectDlg(QWidget* parent = nullptr);

    // Offers the names of `list` and presets the text; forgets an earlier pick.
    void offer(const std::vector<print::PrintName>& list);
    // The list position of the name the user picked, if one was picked since the offer
    // and not typed over.
    std::optional<size_t> picked() const { return picked_; }
    QComboBox* nameBox() const { return box_; }

private:
    QComboBox* box_;
    std::optional<size_t> picked_;
};

} // namespace torvane::print_ui
