/*
 * The 郵便番号変換 dialog over table PostData. A grid shows code and address and is kept in step with
 * the table's current record both ways, and OK takes the current row. codeToAddress and
 * addressToCode position the table from a statement's field, run the dialog modally, and on OK
 * write the other field back into the statement. A search bar appears only in addressToCode when
 * the address is not found. データ読込 imports a CSV file into PostData under a wait cursor, with any
 * question shown under the normal cursor.
 */
#include "input/ui/TPostForm.h"

#include "common/FileError.h"
#include "common/ui/DataLink.h"
#include "common/ui/InputBox.h"
#include "common/ui/TRestorePos.h"
#include "common/ui/TableGridModel.h"
#include "common/ui/WaitCursor.h"
#include "input/PostalImport.h"
#include "input/PostalLookup.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace torvane {
namespace {

constexpr const char* CodeField = "郵便番号７桁";
constexpr const char* AddressField = "住所";
// Buttons are 2 × 37 + 1 = 75 px wide and are centred on their x positions.
constexpr int ButtonHalfWidth = 37;
constexpr int PanelHeight = 41;

// The ordinary cursor while a question asked during a WaitCursor is on screen.
class PlainCursor {
public:
    // Lifts the override cursor while in scope and puts the wait cursor back afterwards, so it
    // assumes a WaitCursor is active around it.
    PlainCursor() { QApplication::restoreOverrideCursor(); }
    ~PlainCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    PlainCursor(const PlainCursor&) = delete;
    PlainCursor& operator=(const PlainCursor&) = delete;
};

// The questions of a task that runs under a WaitCursor.
class PromptsDuringWait : public Prompts {
public:
    explicit PromptsDuringWait(Prompts& prompts)
        : prompts_(prompts) {}

    // Each call drops the wait cursor only while its question or message is on screen.
    Answer askYesNoCancel(const std::string& text) override {
        PlainCursor plain;
        return prompts_.askYesNoCancel(text);
    }
    bool askYesNo(const std::string& text) override {
        PlainCursor plain;
        return prompts_.askYesNo(text);
    }
    void error(const std::string& text) override {
        PlainCursor plain;
        prompts_.error(text);
    }
    void inform(const std::string& text) override {
        PlainCursor plain;
        prompts_.inform(text);
    }
    std::optional<std::string> askPassword(const std::string& caption) override {
        PlainCursor plain;
        return prompts_.askPassword(caption);
    }

private:
    Prompts& prompts_;
};

} // namespace

TPostForm::TPostForm(std::filesystem::path dataDirectory, store::Database& db, Prompts& prompts,
                     QWidget* parent)
    : QDialog(parent)
    , dataDirectory_(std::move(dataDirectory))
    , db_(db)
    , prompts_(prompts)
    , postData_(std::make_unique<store::Table>(db, "PostData"))
    , link_(std::make_unique<ui::DataLink>(*postData_)) {
    setObjectName("PostForm");
    setWindowTitle(QStringLiteral("郵便番号変換"));
    resize(480, 400);

    searchBar_ = new QWidget(this);
    searchBar_->setObjectName("searchBar");
    auto* searchLayout = new QHBoxLayout(searchBar_);
    searchLayout->setContentsMargins(8, 6, 8, 6);
    searchLayout->addWidget(new QLabel(QStringLiteral("検索する住所"), searchBar_));
    searchEdit_ = new QLineEdit(searchBar_);
    searchEdit_->setObjectName("searchEdit");
    searchLayout->addWidget(searchEdit_, 1);
    auto* searchButton = new QPushButton(QStringLiteral("住所検索"), searchBar_);
    searchButton->setObjectName("searchButton");
    searchButton->setAutoDefault(false);
    searchLayout->addWidget(searchButton);
    searchBar_->hide();

    // Grid column 0 is the code field and column 1 the address.
    model_ = std::make_unique<ui::TableGridModel>(
        *link_,
        std::vector<int>{postData_->requireField(CodeField), postData_->requireField(AddressField)},
        false);
    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    grid_->setModel(model_.get());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only: rows are only chosen, never edited here.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The code column is fixed at 90 px; the address column stretches to fill the rest.
    grid_->setColumnWidth(0, 90);
    grid_->setWordWrap(false);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setFixedHeight(PanelHeight);
    okButton_ = new QPushButton(QStringLiteral("OK(&Y)"), buttonPanel_);
    okButton_->setObjectName("okButton");
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), buttonPanel_);
    cancelButton_->setObjectName("cancelButton");
    loadButton_ = new QPushButton(QStringLiteral("データ読込"), buttonPanel_);
    loadButton_->setObjectName("loadButton");
    loadButton_->setToolTip(QStringLiteral("運輸省のデータ読込"));
    for (auto* b : {okButton_, cancelButton_, loadButton_}) {
        b->setFixedSize(2 * ButtonHalfWidth + 1, 25);
        // With autoDefault off, a focused button does not take Enter from OK.
        b->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(searchBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttonPanel_);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(loadButton_, &QPushButton::clicked, this, &TPostForm::importFile);
    connect(searchButton, &QPushButton::clicked, this, &TPostForm::searchAddress);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &TPostForm::searchAddress);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    // Grid to table: the row moved to becomes the record (recNo is 1-based). syncing_ skips this
    // while showCurrentRow moves the grid, so the two updates do not feed each other.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid())
                    postData_->setRecNo(current.row() + 1);
            });
    // Table to grid: each record change selects and centres the matching row.
    connect(link_.get(), &ui::DataLink::recordChanged, this, &TPostForm::showCurrentRow);

    auto* position = new TRestorePos(this);
    position->KeyName = QStringLiteral("Torvane");
    position->setValueNames(QStringLiteral("Post"));
    // Restores the saved position and size after the default resize above, so a saved size wins.
    position->restore();
    // The buttons are placed by hand, not by the layout; resizeEvent repeats this.
    placeButtons();
    showCurrentRow();
}

TPostForm::~TPostForm() {
    // The grid goes before the model it shows.
    delete grid_;
    // Nulled so that showCurrentRow, if reached during the rest of destruction, does nothing.
    grid_ = nullptr;
}

void TPostForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeButtons();
}

// The buttons sit at a quarter, a half and three quarters of the window's width.
void TPostForm::placeButtons() {
    const int w = width();
    const int y = (PanelHeight - okButton_->height()) / 2;
    // E.g. width 480: OK at x 83, ｷｬﾝｾﾙ at 203, データ読込 at 323, each at y (41 − 25) / 2 = 8.
    okButton_->move(w / 4 - ButtonHalfWidth, y);
    cancelButton_->move(w / 2 - ButtonHalfWidth, y);
    loadButton_->move(w * 3 / 4 - ButtonHalfWidth, y);
}

void TPostForm::showCurrentRow() {
    if (!grid_)
        return;
    const int row = postData_->recNo() - 1;
    // A record number below 1, as with an empty table, leaves the grid as it is.
    if (row < 0)
        return;
    syncing_ = true;
    const QModelIndex index = model_->index(row, 0);
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    syncing_ = false;
}

void TPostForm::goToCode(std::string_view code) {
    // An unknown code opens the dialog on the first row.
    if (!input::locatePostal(*postData_, CodeField, code))
        postData_->first();
}

bool TPostForm::goToAddress(std::string_view address) {
    return input::locatePostal(*postData_, AddressField, address);
}

void TPostForm::showSearchBar(const QString& address) {
    searchEdit_->setText(address);
    searchBar_->show();
}

void TPostForm::hideSearchBar() {
    searchBar_->hide();
}

void TPostForm::searchAddress() {
    // A failed search shows the first row, and focus moves to the grid so Enter and the arrow keys
    // work there.
    if (!goToAddress(sjis::fromQString(searchEdit_->text())))
        postData_->first();
    grid_->setFocus();
}

bool TPostForm::codeToAddress(store::Table& statement) {
    // The table is positioned before exec, so the dialog opens on the matching row.
    goToCode(statement.text("郵便番号"));
    if (exec() != QDialog::Accepted)
        return false;
    const sjis::Bytes address = postData_->text(AddressField);
    statement.ensureEditing();
    statement.setText("住所", address);
    return true;
}

bool TPostForm::addressToCode(store::Table& statement) {
    const sjis::Bytes address = statement.text("住所");
    // The bar opens prefilled with the statement's address and is hidden again however the dialog
    // closes.
    if (!goToAddress(address)) {
        postData_->first();
        showSearchBar(sjis::toQString(address));
    }
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        const sjis::Bytes code = postData_->text(CodeField);
        statement.ensureEditing();
        statement.setText("郵便番号", code);
    }
    hideSearchBar();
    return ok;
}

void TPostForm::importFile() {
    const std::filesystem::path file =
        chooseFile ? chooseFile() : ui::askCsvFile(this, dataDirectory_);
    if (file.empty())
        return;
    try {
        // The column numbers are read on each import, so an edited PostData.INI counts at once.
        const input::PostalColumns columns = input::readPostalColumns(dataDirectory_);
        // The wait cursor and the wrapper live only in the try block, so they are gone before an
        // error below is shown.
        ui::WaitCursor wait;
        PromptsDuringWait prompts(prompts_);
        // On No the table stays as it was and is shown again from its start.
        input::importPostData(db_, file, columns, prompts);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    } catch (const store::StoreError& e) {
        prompts_.error(e.what());
    }
    // Runs after success, failure and No alike: the grid reloads and goes to the first row.
    postData_->refresh();
    postData_->first();
}

} // namespace torvane
