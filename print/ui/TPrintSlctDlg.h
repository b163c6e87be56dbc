#pragma once

// 「印刷順序変更」: the order of the print patterns. The list shows the print-name list
// without its add-new entry; the arrow buttons move the selected pattern, name and number
// together; OK rewrites the list in the new order and nothing else changes it.

#include "common/Prompts.h"
#include "print/PrintNames.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QListWidget;
class QToolButton;

namespace torvane {

class TPrintSlctDlg : public QDialog {
    Q_OBJECT
public:
    TPrintSlctDlg(std::filesystem::path dataDirectory, Prompts& prompts, QWidget* parent = nullptr);

    // The rows in their current order.
    const std::vector<print::PrintName>& rows() const { return rows_; }

    QListWidget* ListBox1;
    QToolButton* UpButton;
    QToolButton* DownButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void move(int by);
    void confirm();

    std::filesystem::path dataDir_;
    Prompts& prompts_;
    std::vector<print::PrintName> rows_;
    bool readFailed_ = false;
};

} // namespace torvane
