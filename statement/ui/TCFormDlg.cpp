/*
 * Lets the user pick an inspection-ledger record through two parallel lists, the first key's
 * values and the second key's, both filled from the ledger's current rows so that list row i is
 * record i+1. A pick moves the ledger and writes both keys into the statement at once. Typing in
 * the filter box narrows the ledger by the first key, and leaving the first list narrows it to the
 * chosen owner. OK passes statement and ledger to callUpLedger, with fee sources for an inspection
 * statement.
 */
#include "statement/ui/TCFormDlg.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/ui/DataControls.h"
#include "settings/Workshop.h"
#include "statement/InspectionFees.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace torvane {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QListView* valueList(const char* name, QStringListModel* model) {
    auto* list = new QListView;
    list->setObjectName(q(name));
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true); // 20,000 owners lay out at once
    list->setMinimumHeight(150);
    return list;
}

} // namespace

TCFormDlg::TCFormDlg(const std::filesystem::path& dataDirectory, store::Database& db,
                     store::Table& ledger, Workshop& workshop, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , dataDir_(dataDirectory)
    , ledger_(ledger)
    , workshop_(workshop)
    , prompts_(prompts) {
    setObjectName("CFormDlg");
    setWindowTitle(q("車検管理表からの呼び出し"));
    if (auto l = settings::readOrReport(dataDir_ / files::CarForm, prompts_);
        l && !l->line(2).empty()) {
        if (const auto utf8 = sjis::toUtf8(l->line(2)))
            secondKey_ = *utf8;
    }
    // The paired statement field is derived from the second key, so it must follow the read above.
    secondField_ = statement::pairedStatementField(secondKey_);

    auto* v = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(q("フィルタ指定")));
    filter_ = new QLineEdit;
    filter_->setObjectName("FilterEdit");
    filterRow->addWidget(filter_, 1);
    v->addLayout(filterRow);

    firstValues_ = new QStringListModel(this);
    secondValues_ = new QStringListModel(this);
    firstLabel_ = new QLabel;
    first_ = valueList("FirstList", firstValues_);
    secondLabel_ = new QLabel(QString::fromStdString(secondKey_));
    second_ = valueList("SecondList", secondValues_);
    v->addWidget(firstLabel_);
    v->addWidget(first_, 1);
    v->addWidget(secondLabel_);
    v->addWidget(second_, 1);
    ok_ = new QPushButton(q("OK"));
    ok_->setObjectName("OKButton");
    ok_->setDefault(true);
    v->addWidget(ok_, 0, Qt::AlignHCenter);

    feeGroup_ = new QGroupBox(q("諸費用計算方法"));
    feeGroup_->setObjectName("FeeGroup");
    auto* fees = new QVBoxLayout(feeGroup_);
    plate_ = new QCheckBox(q("仮ナンバー代を付けます。"));
    plate_->setObjectName("TemporaryPlateCheck");
    insurance_ = new QCheckBox(q("自賠責保険は持ち込みです。"));
    insurance_->setObjectName("InsuranceCheck");
    fees->addWidget(plate_);
    fees->addWidget(insurance_);
    v->addWidget(feeGroup_);
    resize(360, 460);

    // Typed filter text narrows the ledger without keeping the record; changes made while quiet_
    // is set are ignored.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!quiet_)
            filterBy(sjis::fromQString(text), false);
    });
    // A choice by key or click, the record already current included.
    for (QListView* list : {first_, second_}) {
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    if (!quiet_ && current.isValid())
                        choose(current.row());
                });
        connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                choose(index.row());
        });
    }
    first_->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &TCFormDlg::copyAndCompute);

    // A table that fails to open stays null; copyAndCompute checks for that before computing fees.
    ui::guarded([&] {
        fees_ = std::make_unique<store::Table>(db, "Expense");
        weights_ = std::make_unique<store::Table>(db, "WeightTax");
        expenses_ = std::make_unique<store::Table>(db, "ReExpense");
    });
}

TCFormDlg::~TCFormDlg() = default;

bool TCFormDlg::callUp(store::Table& statement, const statement::LedgerKey& key) {
    prepare(statement, key);
    const bool accepted = exec() == QDialog::Accepted;
    // Cleared after the dialog closes, so any late list signal stops at choose's null check.
    statement_ = nullptr;
    return accepted;
}

void TCFormDlg::prepare(store::Table& statement, const statement::LedgerKey& key) {
    statement_ = &statement;
    firstKey_ = key.ledgerField;
    firstField_ = key.statementField;
    firstLabel_->setText(q(key.label));
    {
        // Blocking signals keeps the clear from running a filter pass; the ledger filter is reset
        // explicitly below.
        const QSignalBlocker quietFilter(filter_);
        filter_->clear();
    }
    plate_->setChecked(false);
    insurance_->setChecked(false);
    feeGroup_->setVisible(statement.text("車検") == "True");
    ui::guarded([&] {
        ledger_.applyFilter({}, false);
        statement::positionLedger(ledger_, firstKey_, statement.text(firstField_), secondKey_,
                                  statement.text(secondField_));
    });
    fillLists();
    first_->setFocus();
}

void TCFormDlg::filterBy(const sjis::Bytes& text, bool keepRecord) {
    ui::guarded([&] {
        const int64_t id = ledger_.currentId();
        // The current id is taken before filtering so that, with keepRecord, the same record is
        // found again in the narrowed set; an id of 0 is not moved to.
        ledger_.applyFilter(statement::ledgerFilterText(firstKey_, text), true);
        // Leaving the list narrows it to the owner chosen, who stays chosen.
        if (keepRecord && id != 0)
            ledger_.moveToId(id);
    });
    fillLists();
}

void TCFormDlg::fillLists() {
    // quiet_ keeps the currentChanged handler from treating the selection set below as a user
    // choice.
    quiet_ = true;
    ui::guarded([&] {
        firstValues_->setStringList(sjis::toQStringList(ledger_.columnTexts(firstKey_)));
        secondValues_->setStringList(sjis::toQStringList(ledger_.columnTexts(secondKey_)));
    });
    // With no current record, recNo 0 gives row -1, an invalid index, and both lists show no
    // current item.
    const int row = ledger_.recNo() - 1;
    for (QListView* list : {first_, second_}) {
        const QModelIndex index = list->model()->index(row, 0);
        list->setCurrentIndex(index);
        if (index.isValid())
            list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    quiet_ = false;
}

void TCFormDlg::choose(int row) {
    if (!statement_)
        return;
    ui::guarded([&] {
        // Row 0 is record 1. The statement is put into editing before both keys are written, so
        // the pick reaches the statement at once, not only on OK.
        ledger_.setRecNo(row + 1);
        statement_->ensureEditing();
        statement_->setText(firstField_, ledger_.text(firstKey_));
        statement_->setText(secondField_, ledger_.text(secondKey_));
    });
    // Brings the other list to the same row without re-entering choose.
    quiet_ = true;
    for (QListView* list : {first_, second_})
        if (list->currentIndex().row() != row)
            list->setCurrentIndex(list->model()->index(row, 0));
    quiet_ = false;
}

bool TCFormDlg::eventFilter(QObject* watched, QEvent* event) {
    // The list's text is the current record's key, taken byte for byte from the ledger.
    if (watched == first_ && event->type() == QEvent::FocusOut &&
        ui::isLeaving(static_cast<QFocusEvent*>(event)) && first_->currentIndex().isValid() &&
        ledger_.recNo() > 0) {
        // Filtering on the record's own key with keepRecord narrows both lists to that owner and
        // leaves the same record chosen.
        sjis::Bytes key;
        ui::guarded([&] { key = ledger_.text(firstKey_); });
        filterBy(key, true);
    }
    return QDialog::eventFilter(watched, event);
}

void TCFormDlg::copyAndCompute() {
    if (!statement_ || ledger_.recNo() == 0) {
        accept(); // no record chosen: nothing to copy
        return;
    }
    store::Table& record = *statement_;
    const bool inspection = record.text("車検") == "True";
    // OK closes the dialog only when guarded returns true; otherwise the dialog stays open.
    const bool done = ui::guarded([&] {
        std::optional<statement::FeeSources> fees;
        if (inspection) {
            if (!fees_ || !weights_ || !expenses_)
                throw store::StoreError("法定費用表を開けません。");
            // Refreshed before each computation, so every call-up reads the tables' current rows.
            for (store::Table* t : {fees_.get(), weights_.get(), expenses_.get()})
                t->refresh();
            fees.emplace(statement::FeeSources{
                *fees_,
                *weights_,
                *expenses_,
                workshop_.classes,
                {plate_->isChecked(), insurance_->isChecked(), workshop_.spreadOverExpenses},
                workshop_.live()});
        }
        // Without an inspection, callUpLedger is given a null pointer for the fee sources.
        const statement::CallUpResult r = statement::callUpLedger(
            record, ledger_, fees ? &*fees : nullptr, dataDir_ / files::KenAll,
            {workshop_.request.optionalFields}, era::today());
        workshop_.linkMarker = r.linkMarker;
        // A date-check message shows as an error and a weight beyond the table as information;
        // neither keeps the dialog open.
        if (r.checkDateMessage)
            prompts_.error(*r.checkDateMessage);
        if (r.fees.beyondTable)
            prompts_.inform(statement::beyondTableMessage(r.fees.weight));
    });
    if (done)
        accept();
}

} // namespace torvane
