#pragma once

// The common frame of the small settings dialogs: OK (default, Enter) and "ｷｬﾝｾﾙ", a
// settings file read once when the dialog is made and rewritten whole on OK. The dialog
// opens with the focus in its first box.

#include "common/Prompts.h"
#include "common/SettingsFile.h"
#include "common/ui/IntSpinEdit.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace torvane::settings_ui {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(std::filesystem::path file, Prompts& prompts, QWidget* parent);

    const std::filesystem::path& file() const { return file_; }

protected:
    QVBoxLayout* body() const { return body_; }
    // The file's lines, or nothing when it is absent or cannot be read (then said).
    std::optional<SettingsLines> readFile() const;
    // The lines OK writes.
    virtual std::vector<sjis::Bytes> lines() const = 0;
    // The box that has the focus, its text selected, whenever the dialog opens: typing
    // replaces the value and Enter confirms it.
    void setFirstBox(QWidget* box) { firstBox_ = box; }
    // A labelled whole-number box added to the body (the labour rate, the tax).
    ui::IntSpinEdit* numberRow(const char* label, int32_t step);
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    QWidget* firstBox_ = nullptr;

    std::filesystem::path file_;
    Prompts& prompts_;
    QVBoxLayout* body_;
};

} // namespace torvane::settings_ui
