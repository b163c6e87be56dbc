/*
 * Builds the list-editor dialog around a store::Table, which is either shared with the caller or
 * owned through owned_. At the top is a bar of navigation groups whose buttons first commit any
 * open cell and then act on the table. An editable grid shows a TableGridModel bound through a
 * DataLink, and OK sits by hand in a fixed bottom panel. Column widths are read in characters from
 * the widths file at construction and written back only by OK. Every way of closing commits the
 * cell and puts the table back into browse mode before the dialog ends.
 */
#include "settings/ui/ListGridForm.h"

#include "common/FileError.h"
#include "common/ui/DataControls.h"
#include "common/ui/DataLink.h"
#include "common/ui/TRestorePos.h"
#include "common/ui/TableGridModel.h"
#include "listing/ColumnLayout.h"
#include "store/Table.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace torvane {
namespace {
// OK is 2 × 37 + 1 = 75 px wide, so x = width / 2 − 37 centres it; in the 41 px panel a 25 px
// button sits (41 − 25) / 2 = 8 px from the top.
constexpr int ButtonHalfWidth = 37;
constexpr int PanelHeight = 41;
} // namespace

// A non-null shared table wins; otherwise owned must be non-null, because table_ is bound to
// *owned_ after it is moved in, an order the member declarations keep.
ListGridForm::ListGridForm(store::Table* shared, std::unique_ptr<store::Table> owned,
                           std::filesystem::path widthsFile, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , owned_(std::move(owned))
    , table_(shared ? *shared : *owned_)
    , widthsFile_(std::move(widthsFile))
    , prompts_(prompts)
    , link_(std::make_unique<ui::DataLink>(table_)) {
    resize(640, 400);

    auto* top = new QWidget(this);
    top->setObjectName("TopPanel");
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(8);
    buildNavigation(bar);
    bar->addStretch(1);
    topRight_ = new QHBoxLayout;
    bar->addLayout(topRight_);

    // Every field of the table becomes a column, in order, which is what the width pairs index.
    model_ =
        std::make_unique<ui::TableGridModel>(*link_, ui::TableGridModel::everyField(table_), false);
    model_->setInsertRow(true);
    grid_ = ui::editableGrid(*model_, this);

    bottom_ = new QWidget(this);
    bottom_->setFixedHeight(PanelHeight);
    ok_ = new QPushButton(QStringLiteral("OK"), bottom_);
    ok_->setObjectName("okButton");
    ok_->setFixedSize(2 * ButtonHalfWidth + 1, 25);
    ok_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(bottom_);

    connect(ok_, &QPushButton::clicked, this, &ListGridForm::confirm);
    // Leaving a row saves it: the table saves a pending edit whenever it moves.
    showCurrentRow_ = ui::followCurrentRecord(*grid_, *model_, *link_);

    // Widths are applied before the saved position and size are restored; placeOk then centres OK
    // for the width the restore leaves.
    applyWidths();
    position_ = new TRestorePos(this);
    position_->KeyName = QStringLiteral("Torvane");
    position_->setValueNames(QStringLiteral("FList "));
    position_->restore();
    placeOk();
}

// grid_ is a child widget, which Qt would delete only after model_ and link_ are destroyed;
// deleting it here and nulling the pointer keeps the view from outliving them.
ListGridForm::~ListGridForm() {
    // The grid goes before the model it shows, the model before the link.
    delete grid_;
    grid_ = nullptr;
}

// Finds the button by object name among the dialog's children; gives nullptr for an unknown name.
QToolButton* ListGridForm::navButton(const char* name) const {
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

void ListGridForm::buildNavigation(QHBoxLayout* bar) {
    store::Table* t = &table_;
    struct Button {
        const char* name;
        QStyle::StandardPixmap icon;
        const char* hint;
        std::function<void()> act;
    };
    // Each inner vector becomes one framed group, so the four moves and post share a frame while
    // delete, cancel and insert each stand alone.
    const std::vector<std::vector<Button>> groups = {
        {{"NavFirst", QStyle::SP_MediaSkipBackward, "先頭へ", [t] { t->first(); }},
         {"NavPrior", QStyle::SP_MediaSeekBackward, "前へ", [t] { t->prior(); }},
         {"NavNext", QStyle::SP_MediaSeekForward, "次へ", [t] { t->next(); }},
         {"NavLast", QStyle::SP_MediaSkipForward, "最後へ", [t] { t->last(); }},
         {"NavPost", QStyle::SP_DialogApplyButton, "登録", [t] { t->post(); }}},
        {{"NavDelete", QStyle::SP_TrashIcon, "削除", [this] { removeCurrent(); }}},
        {{"NavCancel", QStyle::SP_DialogCancelButton, "キャンセル", [t] { t->cancel(); }}},
        {{"NavInsert", QStyle::SP_FileIcon, "挿入", [this] { insertRecord(); }}},
    };
    for (const auto& group : groups) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(1, 1, 1, 1);
        row->setSpacing(0);
        for (const Button& b : group) {
            auto* button = new QToolButton(frame);
            button->setObjectName(b.name);
            button->setIcon(style()->standardIcon(b.icon));
            button->setToolTip(QString::fromUtf8(b.hint));
            button->setAutoRaise(true);
            // A click takes the focus, so that an open cell hands its text over first.
            button->setFocusPolicy(Qt::StrongFocus);
            row->addWidget(button);
            // act is copied into the slot because groups goes away when buildNavigation returns;
            // committing first lets post, moves and cancel see the text just typed.
            connect(button, &QToolButton::clicked, this, [this, act = b.act] {
                commitCell();
                ui::guarded(act);
            });
        }
        bar->addWidget(frame);
    }
}

// A cell being edited hands its text to the table (the view's own slot, as leaving it does).
void ListGridForm::commitCell() {
    // Acts only when the current cell has an open editor; commitData is QAbstractItemView's slot,
    // invoked by name with that editor.
    if (QWidget* editor = grid_->indexWidget(grid_->currentIndex()))
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
}

void ListGridForm::removeCurrent() {
    // With no current record (recNo 0) and no pending edit, it returns without asking; with an
    // edit open it still asks.
    if (table_.recNo() == 0 && !table_.editing())
        return;
    if (!prompts_.askYesNo("レコードを削除しますか？"))
        return;
    table_.remove();
}

// A new record in the insert row after the last one; saved when the grid leaves it (or
// by 登録), dropped by キャンセル or when left without a value typed.
void ListGridForm::insertRecord() {
    table_.append();
    grid_->setFocus();
}

void ListGridForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs the follow callback from followCurrentRecord on every show, then focuses the grid so
    // typing goes to it.
    showCurrentRow_();
    grid_->setFocus();
}

void ListGridForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeOk();
}

void ListGridForm::placeOk() {
    ok_->move(width() / 2 - ButtonHalfWidth, (PanelHeight - ok_->height()) / 2);
}

// Focus moves to OK so the grid's editor closes before the widths are measured; accept then goes
// through done, which checks browse mode.
void ListGridForm::confirm() {
    commitCell();
    ok_->setFocus();
    saveWidths();
    accept();
}

void ListGridForm::done(int result) {
    commitCell();
    // checkBrowseMode runs through ui::guarded, and the close goes on after it.
    ui::guarded([&] { table_.checkBrowseMode(); });
    QDialog::done(result);
}

int ListGridForm::columnChars(int column) const {
    // Rounds to nearest: a 100 px column at 7 px per character gives (100 + 3) / 7 = 14; a narrow
    // column still reports 1, and perCharacter is at least 1, so there is no division by zero.
    const int perCharacter = std::max(fontMetrics().averageCharWidth(), 1);
    return std::max(1, (grid_->columnWidth(column) + perCharacter / 2) / perCharacter);
}

// For every pair: the field's number less one is the grid column that gets the width.
void ListGridForm::applyWidths() {
    // A FileError is reported and leaves the grid's own widths, as does a read that returns
    // nothing.
    std::optional<std::vector<listing::ColumnWidth>> pairs;
    try {
        pairs = listing::readWidthPairs(widthsFile_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    if (!pairs)
        return;
    const int perCharacter = std::max(fontMetrics().averageCharWidth(), 1);
    const int columns = model_->columnCount();
    // Pairs outside the columns or with no positive width are skipped; 20 characters at 7 px give
    // 140 px, products are worked out in 64 bits and capped at 4000 px.
    for (const listing::ColumnWidth& p : *pairs)
        if (p.column >= 0 && p.column < columns && p.width > 0)
            grid_->setColumnWidth(p.column, static_cast<int>(std::min<int64_t>(
                                                int64_t{p.width} * perCharacter, 4000)));
}

void ListGridForm::saveWidths() {
    // One pair for every column, measured in characters; a failed write is reported, and OK still
    // closes the dialog.
    std::vector<listing::ColumnWidth> pairs;
    for (int c = 0; c < model_->columnCount(); ++c)
        pairs.push_back({c, columnChars(c)});
    try {
        listing::writeWidthPairs(widthsFile_, pairs);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

} // namespace torvane
