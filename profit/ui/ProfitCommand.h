#pragma once

// The tool bar's 利益計算 and the menu entry 利益除外名称: the password, the period, the
// sums over the list and the dialog.

#include "common/Prompts.h"
#include "listing/ListSelection.h"
#include "profit/Profit.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace torvane {
class TTotalDlg;
class Workshop;
namespace store {
class Table;
}

namespace profit_ui {

class ProfitCommand : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<std::optional<listing::Period>()> choosePeriod; // nothing: cancelled
        // The titles of the expense rows: the 諸費用 caption, then named boxes 1..4.
        std::function<std::array<QString, profit::ExpenseRows>()> rowTitles;
        std::function<QColor()> panelColour; // of the window's 部品代合計 title
    };

    // The dialog is made (and reads ReTotal.INI) here, once for the run.
    ProfitCommand(std::filesystem::path dataDirectory, store::Table& list, Workshop& workshop,
                  Prompts& prompts, Hooks hooks, QWidget* window);

    // 利益計算: asks for the profit password when there is one, the period when 期間指定 is
    // ticked (the list then keeps showing that period), and shows the dialog.
    void run();
    // 利益除外名称: the word whose statements are left out of the profit.
    void editExclusionWord();

    TTotalDlg* dialog() const { return dialog_; }

private:
    bool passwordGiven();
    void setPassword();

    std::filesystem::path dataDir_;
    store::Table& list_;
    Workshop& workshop_;
    Prompts& prompts_;
    Hooks hooks_;
    QWidget* window_;
    TTotalDlg* dialog_;
};

} // namespace profit_ui
} // namespace torvane
