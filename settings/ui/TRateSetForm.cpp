/*
 * Builds the labour-rate dialog on SettingsDialog: one number row stepping by 500, filled from the
 * file's first line. lines() writes the value back as the file's only line.
 */
#include "settings/ui/TRateSetForm.h"

#include "common/Numbers.h"
#include "common/SettingsCatalogue.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

int32_t wholeNumberLine(const SettingsLines& lines) {
    // A missing or non-numeric first line gives 0, so a file whose first line is text shows a rate
    // of 0.
    return numbers::parseWhole(lines.line(1)).value_or(0);
}

TRateSetForm::TRateSetForm(const std::filesystem::path& dir, Prompts& prompts, QWidget* parent)
    : SettingsDialog(dir / files::Rate, prompts, parent) {
    setObjectName("RateSetForm");
    setWindowTitle(QString::fromUtf8("作業工賃単価"));
    body()->addWidget(new QLabel(QString::fromUtf8("１時間当たりの作業工賃を入力してください。")));
    SpinEdit1 = numberRow("作業工賃単価　：", 500);
    setFirstBox(SpinEdit1);
    SpinEdit1->setValue(0);
    if (auto l = readFile())
        SpinEdit1->setValue(wholeNumberLine(*l));
}

std::vector<sjis::Bytes> TRateSetForm::lines() const {
    return {std::to_string(rate())};
}

} // namespace torvane
