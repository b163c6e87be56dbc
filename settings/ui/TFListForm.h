#pragma once

// 「作業リストの修正」: the item master ReqItem in a grid, edited in place, with the import
// of an item file (the button at the top right). Column widths in ReItemLen.INI.

#include "settings/ui/ListGridForm.h"

#include <functional>

namespace torvane {

class TFListForm : public ListGridForm {
    Q_OBJECT
public:
    // Over the main window's cursor of the item master.
    TFListForm(const std::filesystem::path& dataDirectory, store::Table& itemMaster,
               Prompts& prompts, QWidget* parent = nullptr);

    QPushButton* importButton() const { return import_; }
    // The import button: asks for the file (「ＣＳＶファイル」), replaces every item by the
    // file's and shows the master from its start. Cancelled: nothing changes. A file that
    // cannot be read, one of which no line could be stored, or a database failure, is said
    // and leaves the master as it was.
    void importFile();
    // The file question of the import; an empty path cancels. By default an open-file
    // dialog 「ＣＳＶファイル」.
    std::function<std::filesystem::path()> chooseFile;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::filesystem::path dataDirectory_;
    QPushButton* import_ = nullptr;
};

} // namespace torvane
