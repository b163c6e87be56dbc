#pragma once

// 「データの保存先を選んでください」: the folder for the workshop's data, asked at a first
// start outside a data directory. The proposed folder stands in the box; 「参照...」 picks
// another; OK makes the folder when it is not there yet.

#include <QDialog>

#include <filesystem>
#include <optional>

class QLineEdit;
class QPushButton;

namespace torvane {

class DataFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataFolderDialog(const std::filesystem::path& proposed, QWidget* parent = nullptr);

    // The folder as it stands in the box (made by OK).
    std::filesystem::path folder() const;

    // Shows the dialog until a folder is there or the user cancels (nothing then).
    static std::optional<std::filesystem::path> ask(const std::filesystem::path& proposed);

    QLineEdit* FolderEdit;
    QPushButton* BrowseButton;
    QPushButton* OKButton;

protected:
    void accept() override;
};

} // namespace torvane
