#pragma once

// The main window: the statement editor "明細書", the list "一覧", the month tabs, the
// menus and the tool bar. Every other window is reached from here.

#include "app/MainDialogs.h"
#include "common/Prompts.h"
#include "common/ui/DBEdit.h"
#include "common/ui/DataLink.h"
#include "listing/ListSelection.h"
#include "listing/MonthTabs.h"
#include "settings/Workshop.h"
#include "statement/Calculation.h"
#include "statement/NameEntry.h"
#include "statement/RowPaging.h"
#include "store/Database.h"
#include "store/Table.h"

#include <QColor>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <filesystem>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QScrollArea;
class QStringListModel;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace torvane::listing {
class ListControls;
class ListPage;
} // namespace torvane::listing
namespace torvane::print_ui {
class PrintCommands;
}
namespace torvane::data_ui {
class BackupCommand;
class MigrationCommand;
class RestoreCommand;
class TableImportCommand;
} // namespace torvane::data_ui
namespace torvane {
class TCFormDlg;
class TColorDlg;
class ListMaintenance;
} // namespace torvane
namespace torvane::profit_ui {
class ProfitCommand;
}
namespace torvane::statement_ui {
class CustomerPanel;
class InspectionPanel;
class ItemArea;
class ItemNameLists;
class StatementPage;
class TotalsRow;
} // namespace torvane::statement_ui

namespace torvane {

namespace ui {
class TabStrip;
}
class TRestorePos;

class TRequestDataForm : public QMainWindow {
    Q_OBJECT
public:
    TRequestDataForm(std::filesystem::path dataDirectory, store::Database& database,
                     Prompts& prompts, QWidget* parent = nullptr);
    ~TRequestDataForm() override;

    // ---- program-wide state
    const std::filesystem::path& dataDirectory() const { return dataDir_; }
    store::Table& statements() { return *list_; }
    int settleDay() const { return workshop_.request.settleDay; }
    int receptionSerial() const { return workshop_.request.receptionSerial; }
    int expenseSlotCount() const { return workshop_.expenseSlotCount; }
    bool columnLayoutSaved() const { return columnLayoutSaved_; }
    int titlePadLength() const { return workshop_.titlePadLength; }
    bool commentIsReception() const { return workshop_.commentIsReception(); }
    // The settings in force.
    const Workshop& workshop() const { return workshop_; }

    // The caption-held vocabulary.
    QString linkMarker() const;
    // Set while the statement was filled from the inspection ledger's current record.
    void setLinkMarker(const QString& marker);
    store::Table& inspectionLedger() { return *ledger_; }
    // The call-up dialog, once a call-up has made it.
    TCFormDlg* callUpDialog() const { return callUp_; }

    // Switches the optional fields 受付番号, 車検期限, 点検日 on or off ("受付番号" menu).
    void toggleOptionalFields();
    bool optionalFieldsShown() const;

    // The current settings as Request.INI holds them.
    RequestSettings currentSettings() const;

    QAction* action(const QString& objectName) const;

    // The period choice over the month tabs: From and To as tab positions (2 on), or
    // nothing when cancelled or when there is no month; and the filter text of a period.
    std::optional<std::pair<int, int>> choosePeriod();
    sjis::Bytes periodFilterText(int from, int to) const;
    // The period dialog, and the chosen period as its text and the list filter for it.
    std::optional<listing::Period> chooseListPeriod();

    // ---- the settings in force and the calculation
    statement::LiveSettings liveSettings() const;
    // The slot a row (1..20) of the item area shows now.
    int slotOfRow(int row) const;
    void PartCalc(int n);
    void DataCalc(int n);
    void ServiceCheck(int n);
    // Applies an item of the master to slot n: the one at list position q of the name
    // drop-downs, or (without q) the one the master is on.
    void ListSet(int n, std::optional<int> q);

    // The name lists follow every save to the item master (the length and expense tables'
    // editors call this too), a moment later; the list editors suppress it while they work.
    statement_ui::ItemNameLists& itemNames() { return *itemNames_; }
    store::Table& itemMaster() { return *master_; }

    // The dialogs the window made.
    const MainDialogs& dialogs() const { return *dialogs_; }
    print_ui::PrintCommands* printCommands() const { return printCommands_; }
    data_ui::BackupCommand* backupCommand() const { return backup_; }
    data_ui::RestoreCommand* restoreCommand() const { return restore_; }
    data_ui::TableImportCommand* tableImportCommand() const { return tableImport_; }
    data_ui::MigrationCommand* migrationCommand() const { return migration_; }
    profit_ui::ProfitCommand* profitCommand() const { return profit_; }
    QScrollArea* itemScroll() const;
    // The name box's reading handler: the reading in hiragana goes after ふりがな.
    void YomiDBMemo1YomiOut(QObject* sender, sjis::Bytes& reading);
    QString countText() const;
    QString hint() const;
    int expenseAmountBoxCount() const;
    int expenseFreeRowCount() const;
    // 「ﾘｽﾄ修正」's dialogs.
    ListMaintenance* listMaintenance() const { return listMaintenance_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // creation
    void readRequestSettings();
    void bindOptionalFields();
    void showOptionalFields();
    void readSingleLineSettings();
    void readListSettings();
    void readPassword();
    void setUpExpenseRows();
    // The pick lists in force shown in their controls (the class buttons, one column per
    // class, or the drop-downs of the titles, the staff and the free expense rows).
    void showPickList(settings::PickList list);

    // building the window
    void buildMenus();
    void buildToolBar();
    QWidget* buildEditorPage();
    void wireCustomerPanel();
    void wireItemArea();
    // The calendar on a double click; leaving 車検期限 or 作成日 fills in what follows.
    void wireDateBox(ui::DBEdit* box);
    void pickDate(ui::DBEdit* box);
    void directLabourInput(int slot);
    void chooseName(int row);
    // The copy command: a new statement from the fields chosen in the copy dialog.
    void copyCurrent();
    // "フィルタ項目": edits the filter entries and applies the one chosen.
    void editFilterEntries();
    void setUpBackupAndRestore();
    // 利益計算, 利益除外名称 and パスワードの設定.
    void setUpProfitAndPassword();
    // 名称変更 and ﾀｲﾄﾙ色変更; the colours of ReTitleColor.INI applied at start.
    void setUpWordsAndColours();
    // The database's copy of the day in バックアップ/, the newest 30 kept.
    void makeDailyCopy();
    void renameWord(const Workshop::RenamableWord& word);
    // The renamable captions as the settings in force hold them.
    void showWords();
    void applyTitleColours();
    // 検索, 次を検索, 前を検索, 修理明細書表示; 一覧印刷 and its settings; 一覧表示設定.
    void setUpListCommands();
    // The list page's columns from ReDsplay.INI and RequestLen.INI (at start), and
    // RequestLen.INI written (at close).
    void applyDisplaySettings();
    void saveColumnWidths();
    void launchViewer();
    // A double click on a box that calls up the inspection ledger (when there is one).
    void callUpLedger(const QString& field);
    const std::vector<sjis::Bytes>& classNames() const;

    // running
    void firstShow();
    void firstIdle();
    void passwordCheck();
    void applyColumnLayout();
    void updateCount();
    void setHint(const QString& text);
    void chooseSettleDay(int day);
    void deleteStatement();
    void writeRequestIni();
    void inspectionStep();
    void calculate(void (*step)(store::Table&));
    std::optional<SettingsLines> readSettings(const char* file) const;

    std::filesystem::path dataDir_;
    store::Database& db_;
    Prompts& prompts_;
    std::unique_ptr<store::Table> list_;
    std::unique_ptr<store::Table> master_;
    std::unique_ptr<store::Table> ledger_;
    std::string ledgerDateField_ = "作成日";
    statement_ui::ItemNameLists* itemNames_ = nullptr;
    ui::DataLink* link_ = nullptr;

    Workshop workshop_;
    bool inspectionLedgerPresent_ = false;
    bool columnLayoutSaved_ = false;
    listing::ListControls* listControls_ = nullptr;
    QString password_;
    bool firstShown_ = false;

    // menus and tool bar
    QAction* receptionAction_ = nullptr;
    QAction* checkInDateAction_ = nullptr;
    QAction* checkMileageAction_ = nullptr;
    QAction* periodBackupAction_ = nullptr;
    std::array<QAction*, 6> settleActions_{};
    std::array<QAction*, 10> printActions_{};
    QAction* pdfAction_ = nullptr;
    QAction* viewerAction_ = nullptr;
    QAction* viewerSeparator_ = nullptr;
    QComboBox* filterCombo_ = nullptr;
    QAction* filterAction_ = nullptr;
    QAction* selectAction_ = nullptr;
    QComboBox* selectCombo_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;

    // pages
    QWidget* tabHost_ = nullptr;
    ui::TabStrip* tabBar_ = nullptr;
    QTabWidget* pages_ = nullptr;
    listing::ListPage* grid_ = nullptr;

    // editor
    statement_ui::StatementPage* page_ = nullptr;
    statement_ui::CustomerPanel* customerPanel_ = nullptr;
    statement_ui::InspectionPanel* inspectionPanel_ = nullptr;
    statement_ui::ItemArea* itemArea_ = nullptr;

    std::unique_ptr<MainDialogs> dialogs_;
    print_ui::PrintCommands* printCommands_ = nullptr;
    data_ui::BackupCommand* backup_ = nullptr;
    data_ui::RestoreCommand* restore_ = nullptr;
    data_ui::TableImportCommand* tableImport_ = nullptr;
    data_ui::MigrationCommand* migration_ = nullptr;
    profit_ui::ProfitCommand* profit_ = nullptr;
    TColorDlg* colorDlg_ = nullptr;
    TCFormDlg* callUp_ = nullptr; // made on the first call-up
    ListMaintenance* listMaintenance_ = nullptr;
    QColor titleColour_; // of the caption panels
    QFrame* borderLine_ = nullptr;
    TRestorePos* restorePos_ = nullptr;
    QObject* windowKeys_ = nullptr;

    QTimer firstIdleTimer_;
    QTimer passwordTimer_;
};

} // namespace torvane
