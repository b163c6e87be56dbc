#pragma once

// 「ﾘｽﾄ修正」: one of the four text lists (titles, staff, vehicle classes, free expense
// names) in a text area, one entry a line, under its heading.

#include "common/Prompts.h"
#include "common/Sjis.h"
#include "settings/PickLists.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace torvane {

class TListEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TListEditForm(Prompts& prompts, QWidget* parent = nullptr);

    // Shows the entries under the list's heading, modally. The lines of the text area on
    // 「OK(&Y)」; nothing on 「ｷｬﾝｾﾙ」 or the close box. For the vehicle classes, OK asks
    // first when a class would change its position (the per-class values stay where they
    // are); on No the dialog stays open.
    std::optional<std::vector<sjis::Bytes>> edit(settings::PickList list,
                                                 const std::vector<sjis::Bytes>& entries);

    QLabel* heading() const { return heading_; }
    QPlainTextEdit* memo() const { return memo_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void confirm();

    Prompts& prompts_;
    settings::PickList list_ = settings::PickList::Titles;
    std::vector<sjis::Bytes> before_;
    QLabel* heading_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace torvane
