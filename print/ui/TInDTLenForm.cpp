#include "print/ui/TInDTLenForm.h"

#include "common/ui/ButtonRow.h"
#include "common/ui/DataControls.h"
#include "common/ui/DataLink.h"
#include "common/ui/TRestorePos.h"
#include "common/ui/TableGridModel.h"
#include "store/Table.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace torvane {

TInDTLenForm::TInDTLenForm(store::Database& db, QWidget* parent)
    : QDialog(parent)
    , lengths_(std::make_unique<store::Table>(db, "ReqLen"))
    , link_(std::make_unique<ui::DataLink>(*lengths_)) {
    setObjectName("InDTLenForm");
    setWindowTitle(QStringLiteral("印刷桁数設定"));
    resize(640, 300);

    model_ = std::make_unique<ui::TableGridModel>(*link_, ui::TableGridModel::everyField(*lengths_),
                                                  false);
    grid_ = ui::editableGrid(*model_, this);
    grid_->horizontalHeader()->setDefaultSectionSize(72);

    buttons_ = new ui::ButtonRow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttons_);

    connect(buttons_->ok(), &QPushButton::clicked, this, &TInDTLenForm::confirm);
    connect(buttons_->cancel(), &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, &TInDTLenForm::discard);
    // Leaving a row saves it: the table saves a pending edit whenever it moves.
    showCurrentRow_ = ui::followCurrentRecord(*grid_, *model_, *link_);
    lengths_->afterPost = [this](store::Table&) { emit saved(); };

    position_ = new TRestorePos(this);
    position_->KeyName = QStringLiteral("Torvane");
    position_->setValueNames(QStringLiteral("InDataLen "));
    position_->restore();
}

TInDTLenForm::~TInDTLenForm() {
    // The grid goes before the model it shows.
    delete grid_;
    grid_ = nullptr;
    lengths_->afterPost = nullptr;
}

void TInDTLenForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    showCurrentRow_();
    grid_->setFocus();
}

void TInDTLenForm::confirm() {
    // The focus leaving an open cell editor hands its text to the table first.
    buttons_->ok()->setFocus();
    ui::guarded([&] {
        lengths_->ensureEditing();
        lengths_->post();
    });
    accept();
}

// Closing without OK drops what the current row holds unsaved; rows left are saved.
void TInDTLenForm::discard() {
    if (lengths_->editing())
        ui::guarded([&] { lengths_->cancel(); });
}

} // namespace torvane
