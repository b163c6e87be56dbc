/*
 * Builds the tax dialog on SettingsDialog the same way as the labour-rate dialog, sharing its
 * first-line parser: one row stepping by 1, starting at 5 and replaced by the file's first line
 * when the file is read.
 */
#include "settings/ui/TZeiSetForm.h"

#include "common/SettingsCatalogue.h"
#include "settings/ui/TRateSetForm.h"

namespace torvane {

TZeiSetForm::TZeiSetForm(const std::filesystem::path& dir, Prompts& prompts, QWidget* parent)
    : SettingsDialog(dir / files::Zei, prompts, parent) {
    setObjectName("ZeiSetForm");
    setWindowTitle(QString::fromUtf8("消費税"));
    SpinEdit1 = numberRow("消　費　税　：", 1);
    setFirstBox(SpinEdit1);
    SpinEdit1->setValue(5);
    if (auto l = readFile())
        SpinEdit1->setValue(wholeNumberLine(*l));
}

std::vector<sjis::Bytes> TZeiSetForm::lines() const {
    return {std::to_string(percent())};
}

} // namespace torvane
