#pragma once

// The dialogs of the main window. They are made after the window's own creation steps,
// in this order; each reads its settings files when made and keeps them for the run. The
// company, labour-rate and tax dialogs hand what they show to the settings in force
// whenever they close, OK or not; the calibration dialog edits the print commands'
// calibration sets in force the same way.

#include "common/Prompts.h"
#include "settings/Workshop.h"

#include <filesystem>
#include <memory>

class QWidget;

namespace torvane {

namespace store {
class Database;
class Table;
} // namespace store
namespace print_ui {
class PrintCommands;
}

class DiscountDialogsUi;
class TCopyPatDlg;
class TDateSDlg;
class TDFormDlg;
class TFilterDlg;
class TFormDlg;
class TInDTLenForm;
class TMSetDlg;
class TPostForm;
class TPrintSlctDlg;
class TRateSetForm;
class TServDlg;
class TSpServDlg;
class TToolEditForm;
class TUserSetForm;
class TZeiSetForm;

struct MainDialogs {
    MainDialogs(QWidget* window, const std::filesystem::path& dataDirectory, store::Database& db,
                store::Table& itemMaster, Prompts& prompts, Workshop& workshop,
                print_ui::PrintCommands& printCommands);
    ~MainDialogs();
    MainDialogs(const MainDialogs&) = delete;
    MainDialogs& operator=(const MainDialogs&) = delete;

    // The menu entries that only open a dialog: 自社情報, 工賃, 消費税, 印刷順序変更 (the
    // print commands follow the new order), 印刷機能修正 and 印刷等桁数設定; and the layout
    // editor's picture button, which opens the calibration dialog.
    void openFromMenus(QWidget* window, print_ui::PrintCommands& printCommands);

    TRateSetForm* rate = nullptr;
    TUserSetForm* company = nullptr;
    TZeiSetForm* tax = nullptr;
    TDateSDlg* date = nullptr;
    TPostForm* postal = nullptr;
    TDFormDlg* directLabour = nullptr;
    TFormDlg* names = nullptr;
    TCopyPatDlg* copy = nullptr;
    TMSetDlg* period = nullptr;
    TFilterDlg* filter = nullptr;
    TSpServDlg* specialService = nullptr;
    TServDlg* service = nullptr;
    std::unique_ptr<DiscountDialogsUi> discounts;
    TPrintSlctDlg* printOrder = nullptr;
    TToolEditForm* calibration = nullptr;
    TInDTLenForm* digitLength = nullptr;
};

} // namespace torvane
