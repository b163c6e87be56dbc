#pragma once

// "消費税", the tax dialog: one whole number, the setting in force.

#include "settings/ui/SettingsDialog.h"

namespace torvane {

// "消費税": the consumption-tax percentage, Zei.INI. 5 when the file is absent.
class TZeiSetForm : public settings_ui::SettingsDialog {
    Q_OBJECT
public:
    TZeiSetForm(const std::filesystem::path& dataDirectory, Prompts& prompts,
                QWidget* parent = nullptr);
    int32_t percent() const { return SpinEdit1->value(); }
    ui::IntSpinEdit* SpinEdit1;

protected:
    std::vector<sjis::Bytes> lines() const override;
};

} // namespace torvane
