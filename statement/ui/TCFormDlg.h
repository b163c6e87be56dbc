#pragma once

// "車検管理表からの呼び出し": takes owner and vehicle from a record of the inspection ledger
// into the statement and, for an inspection statement, computes the statutory fees. Made
// on the first call-up and kept; the fee tables stay open with it.

#include "common/Prompts.h"
#include "statement/LedgerCallUp.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

namespace torvane {
class Workshop;
namespace store {
class Database;
class Table;
} // namespace store

class TCFormDlg : public QDialog {
    Q_OBJECT
public:
    // Reads ReCarForm.INI (line 2: the ledger field of the second list) and opens the fee
    // tables.
    TCFormDlg(const std::filesystem::path& dataDirectory, store::Database& db, store::Table& ledger,
              Workshop& workshop, Prompts& prompts, QWidget* parent = nullptr);
    ~TCFormDlg() override;

    // Shows the dialog for the statement, opened from the box of `key`. True when OK
    // closed it.
    bool callUp(store::Table& statement, const statement::LedgerKey& key);
    // The opening without showing: no filter, the ledger on the record that matches the
    // statement's two fields, both boxes cleared, the fee group only for an inspection
    // statement.
    void prepare(store::Table& statement, const statement::LedgerKey& key);

    QLineEdit* filterBox() const { return filter_; }
    QListView* firstList() const { return first_; }
    QListView* secondList() const { return second_; }
    QGroupBox* feeGroup() const { return feeGroup_; }
    QCheckBox* temporaryPlateBox() const { return plate_; }
    QCheckBox* insuranceBox() const { return insurance_; }
    QPushButton* okButton() const { return ok_; }
    const std::string& secondKey() const { return secondKey_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterBy(const sjis::Bytes& text, bool keepRecord);
    void fillLists();
    void choose(int row);
    void copyAndCompute();

    std::filesystem::path dataDir_;
    store::Table& ledger_;
    Workshop& workshop_;
    Prompts& prompts_;
    std::unique_ptr<store::Table> fees_;
    std::unique_ptr<store::Table> weights_;
    std::unique_ptr<store::Table> expenses_;
    store::Table* statement_ = nullptr;
    std::string firstKey_ = "使用者";
    std::string secondKey_ = "自動車登録番号";
    std::string firstField_ = "氏名";
    std::string secondField_ = "自動車登録番号";
    bool quiet_ = false; // the lists and the filter box are being set by code

    QLineEdit* filter_;
    QLabel* firstLabel_;
    QLabel* secondLabel_;
    QListView* first_;
    QListView* second_;
    QStringListModel* firstValues_;
    QStringListModel* secondValues_;
    QPushButton* ok_;
    QGroupBox* feeGroup_;
    QCheckBox* plate_;
    QCheckBox* insurance_;
};

} // namespace torvane
