/*
 * Carries out the 利益計算 command and the 利益除外名称 entry. run() checks the password kept in the first
 * line of the Pass1 file and, when 期間指定 is ticked, narrows the list to a chosen period. It then
 * gathers the sums over the list, leaving out the workshop's exclusion word, and hands them to the
 * dialog, which is made once in the constructor and reused on every run. The dialog's password
 * button leads back here to setPassword.
 */
#include "profit/ui/ProfitCommand.h"

#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/ui/DataControls.h"
#include "common/ui/InputBox.h"
#include "profit/ui/TTotalDlg.h"
#include "settings/Workshop.h"
#include "store/Table.h"

#include <QCheckBox>

namespace torvane::profit_ui {

ProfitCommand::ProfitCommand(std::filesystem::path dataDirectory, store::Table& list,
                             Workshop& workshop, Prompts& prompts, Hooks hooks, QWidget* window)
    : QObject(window)
    , dataDir_(std::move(dataDirectory))
    , list_(list)
    , workshop_(workshop)
    , prompts_(prompts)
    , hooks_(std::move(hooks))
    , window_(window)
    , dialog_(new TTotalDlg(dataDir_, prompts_, window)) {
    // The dialog only emits passwordRequested; this connection is what makes its button ask for
    // and store a new password.
    connect(dialog_, &TTotalDlg::passwordRequested, this, &ProfitCommand::setPassword);
}

bool ProfitCommand::passwordGiven() {
    const auto lines = settings::readOrReport(dataDir_ / files::Pass1, prompts_);
    // No settings file that can be read, or an empty first line, means no password is set, and the
    // command goes on.
    if (!lines || lines->line(1).empty())
        return true;
    const std::optional<std::string> typed = prompts_.askPassword("パスワード");
    // Cancelling the prompt fails the check; the typed UTF-8 text is converted to the file's
    // encoding before it is compared.
    return typed && sjis::fromUtf8(*typed) == lines->line(1);
}

void ProfitCommand::run() {
    if (!passwordGiven())
        return;
    QString caption = QString::fromUtf8("利益計算");
    // The box's state comes from the settings file read when the dialog was made, or from the last
    // time the dialog was used.
    if (dialog_->PeriodCheckBox->isChecked()) {
        const std::optional<listing::Period> period = hooks_.choosePeriod();
        if (!period)
            return;
        caption +=
            QString::fromUtf8("（") + sjis::toQString(period->text) + QString::fromUtf8("）");
        // The list goes on showing the period after the dialog has closed.
        if (!ui::guarded([&] { list_.applyFilter(period->filter, true); }))
            return;
    }
    dialog_->setWindowTitle(caption);
    // The titles are set before rowsShown() is read below, because the rows that are shown decide
    // which expense rows are summed.
    dialog_->setRows(hooks_.rowTitles());
    dialog_->setPanelColour(hooks_.panelColour());
    profit::Sums sums;
    // checkBrowseMode runs inside the same guard as the summing, so a failure of either leaves the
    // dialog unshown.
    if (!ui::guarded([&] {
            list_.checkBrowseMode();
            sums = profit::gatherSums(list_, workshop_.words.notCalc, dialog_->rowsShown());
        }))
        return;
    dialog_->setSums(sums);
    dialog_->exec();
}

void ProfitCommand::setPassword() {
    const std::optional<std::string> typed = prompts_.askPassword("パスワードの設定");
    if (!typed)
        return;
    try {
        // The new password replaces the file's only line; an empty entry writes an empty line,
        // which passwordGiven then reads as no password.
        settings::write(dataDir_ / files::Pass1, {sjis::fromUtf8(*typed)}, true);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

void ProfitCommand::editExclusionWord() {
    const std::optional<QString> word =
        ui::askText(window_, QString::fromUtf8("名称の変更（利益除外名称）"),
                    QString::fromUtf8("利益に計算しない名称を入力してください。"),
                    sjis::toQString(workshop_.words.notCalc));
    if (!word)
        return;
    // The word in force changes even when writing its file fails below; that failure is only shown
    // to the user.
    workshop_.words.notCalc = sjis::fromQString(*word);
    try {
        settings::write(dataDir_ / files::NotCalc, {workshop_.words.notCalc});
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

} // namespace torvane::profit_ui
