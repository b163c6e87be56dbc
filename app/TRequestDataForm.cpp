/*
 * Runs the statement window: the 明細書 editor page and the 一覧 list page over the "Request" table,
 * with menus, a tool bar and a status-bar hint. The constructor builds the widgets, then runs its
 * creation steps in a fixed order, because later steps read workshop_.request and the pointers
 * that earlier ones set. After that it installs the save hooks, the dialogs and the commands.
 * Edits in the editor's boxes arrive as signals and go to the statement functions, each wrapped in
 * ui::guarded so failures are reported. On the first show, two one-shot timers run firstIdle and
 * passwordCheck from the event loop. Closing asks first, then writes Request.INI and the column
 * widths and makes the daily copy.
 */
#include "app/TRequestDataForm.h"

#include "app/Keyboard.h"
#include "app/ListMaintenance.h"
#include "app/MainDialogs.h"
#include "app/MainMenus.h"
#include "app/MainToolBar.h"
#include "app/WindowKeys.h"
#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/Sjis.h"
#include "common/ui/DataControls.h"
#include "common/ui/FieldBoxes.h"
#include "common/ui/InputBox.h"
#include "common/ui/TRestorePos.h"
#include "common/ui/TabStrip.h"
#include "data/DatabaseCopies.h"
#include "data/ui/BackupCommand.h"
#include "data/ui/CleanupCommand.h"
#include "data/ui/MigrationCommand.h"
#include "data/ui/RestoreCommand.h"
#include "data/ui/TableImportCommand.h"
#include "input/Reading.h"
#include "input/ui/TDateSDlg.h"
#include "input/ui/TPostForm.h"
#include "input/ui/TYomiDBMemo.h"
#include "listing/ColumnLayout.h"
#include "listing/Search.h"
#include "listing/ui/FindCommands.h"
#include "listing/ui/ListControls.h"
#include "listing/ui/ListPage.h"
#include "listing/ui/TDspPatDlg.h"
#include "listing/ui/TFilterDlg.h"
#include "listing/ui/TFindDlg.h"
#include "listing/ui/TMSetDlg.h"
#include "print/ListPrint.h"
#include "print/ui/ListPrintCommand.h"
#include "print/ui/PrintCommands.h"
#include "print/ui/TInDTLenForm.h"
#include "print/ui/TPrintPatDlg.h"
#include "print/ui/TPrintSlctDlg.h"
#include "print/ui/TToolEditForm.h"
#include "profit/ui/ProfitCommand.h"
#include "settings/FirstIdle.h"
#include "settings/TitleColours.h"
#include "settings/ui/TColorDlg.h"
#include "settings/ui/TRateSetForm.h"
#include "settings/ui/TUserSetForm.h"
#include "settings/ui/TZeiSetForm.h"
#include "statement/Closing.h"
#include "statement/CopyStatement.h"
#include "statement/DateFields.h"
#include "statement/LedgerCallUp.h"
#include "statement/LedgerNote.h"
#include "statement/LineEdit.h"
#include "statement/SaveSteps.h"
#include "statement/StatementList.h"
#include "statement/ui/CustomerPanel.h"
#include "statement/ui/DiscountDialogsUi.h"
#include "statement/ui/InspectionPanel.h"
#include "statement/ui/ItemArea.h"
#include "statement/ui/ItemNameLists.h"
#include "statement/ui/StatementPage.h"
#include "statement/ui/TCFormDlg.h"
#include "statement/ui/TCopyPatDlg.h"
#include "statement/ui/TDFormDlg.h"
#include "statement/ui/TFormDlg.h"
#include "statement/ui/TotalsRow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvane {
namespace {

// The window is never narrower than this: setMinimumWidth enforces it, and applyColumnLayout
// widens the window back to it.
constexpr int MinimumWidth = 648;

// These hints go to the status-bar label when a date box, the ledger box or an item name box is
// clicked or typed in.
const char* const DateHint = " ダブルクリックでカレンダー表示で入力出来ます。";
const char* const LedgerHint = " ダブルクリックで車検管理表から呼び出せます。";
const char* const NameHint =
    " 左の数字をダブルクリックすると分類毎の作業・部品名の選択が出来ます。";

// UTF-8 literals use this overload; CP932 bytes from settings and tables use the next one. The
// argument's type picks the overload.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
QString q(const sjis::Bytes& cp932) {
    return sjis::toQString(cp932);
}

} // namespace

TRequestDataForm::TRequestDataForm(std::filesystem::path dataDirectory, store::Database& database,
                                   Prompts& prompts, QWidget* parent)
    : QMainWindow(parent)
    , dataDir_(std::move(dataDirectory))
    , db_(database)
    , prompts_(prompts) {
    setObjectName("RequestDataForm");
    setWindowTitle(q("Torvane For Win32"));
    // Failures caught by ui::guarded are shown through prompts_. The lambda captures this, so the
    // destructor clears the sink.
    ui::setErrorSink([this](const std::string& message) { prompts_.error(message); });

    // All three tables share db_. list_ is the statement table that every editor box and
    // calculation writes to.
    list_ = std::make_unique<store::Table>(db_, "Request");
    // The item master: every save to it brings the name lists up to date.
    master_ = std::make_unique<store::Table>(db_, "ReqItem");
    // The inspection ledger. Ledger notes are written into it after a save, and the call-up dialog
    // reads it.
    ledger_ = std::make_unique<store::Table>(db_, "INDATA");
    itemNames_ = new statement_ui::ItemNameLists(*master_, this);
    link_ = new ui::DataLink(*list_, this);

    // Menus and tool bar come before the pages: later steps find their actions by object name, and
    // they use the combo-box pointers that buildToolBar stores.
    buildMenus();
    buildToolBar();
    tabHost_ = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(tabHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    pages_ = new QTabWidget(tabHost_);
    pages_->setObjectName("PageControl1");
    // buildEditorPage also sets page_, customerPanel_, inspectionPanel_ and itemArea_, which every
    // later step relies on.
    pages_->addTab(buildEditorPage(), q("明細書"));
    grid_ = new listing::ListPage(*link_);
    pages_->addTab(grid_, q("一覧"));
    hostLayout->addWidget(pages_, 1);
    // The thin border line above the tabs, in the border-line colour.
    borderLine_ = new QFrame(tabHost_);
    borderLine_->setObjectName("BorderLine");
    borderLine_->setFixedHeight(2);
    borderLine_->setAutoFillBackground(true);
    hostLayout->addWidget(borderLine_);
    // Index 1 is the 一覧 tab.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Sized to what they show unless stored widths came with the layout.
        if (page == 1)
            grid_->sizeColumnsOnce();
    });
    tabBar_ = new ui::TabStrip(tabHost_);
    tabBar_->setObjectName("TabControl1");
    hostLayout->addWidget(tabBar_);
    setCentralWidget(tabHost_);

    hintLabel_ = new QLabel(this);
    hintLabel_->setFixedWidth(500);
    statusBar()->addWidget(hintLabel_);
    setMinimumWidth(MinimumWidth);
    resize(1000, 740);

    // Creation steps, in their order.
    workshop_.readAtStart(dataDir_, prompts_); // the files the window reads when made
    readRequestSettings();                     // Request.INI
    // Needs page_, since the optional row is shown or hidden at once.
    bindOptionalFields();                      // 受付番号, 車検期限, 点検日
    // The list controls drive the month tab strip and the two tool-bar boxes. The settle day read
    // at start decides where the months split.
    listControls_ = new listing::ListControls(
        *list_, {tabBar_, filterCombo_, filterAction_, selectCombo_, selectAction_},
        workshop_.request.settleDay, dataDir_, prompts_, this);
    connect(listControls_, &listing::ListControls::listChanged, this,
            &TRequestDataForm::updateCount);
    listControls_->loadFilterEntries(); // ReFilter1.INI
    readSingleLineSettings();           // captions and the vocabulary
    readListSettings();                 // ReSelect.INI, ReClass.INI
    // Remembered from the start: saveColumnWidths writes widths only if the display file existed
    // then and still exists at close.
    columnLayoutSaved_ = settings::exists(dataDir_ / files::Display);
    if (columnLayoutSaved_)
        applyDisplaySettings(); // ReDsplay.INI, RequestLen.INI
    // A stored password hides the tabs until passwordCheck accepts it.
    readPassword();             // RePass.INI
    setUpExpenseRows();         // ReExpense
    keyboard::setCapsLock(true);
    // A failure here is reported and the creation steps go on.
    ui::guarded([&] { list_->setIndexName("降順"); });
    listControls_->rebuildMonthTabs();

    // Every save: the date key and the checks first; then the month tabs, since a new
    // 作成日 may open a new month.
    list_->beforePost = [this](store::Table& t) {
        // Built from the menu check marks, not from the stored settings, so toggling 入庫日 or 走行距離
        // checking affects the next save.
        const RequestSettings s = currentSettings();
        statement::beforeSave(t, {s.checkInDate, s.checkMileage}, prompts_, era::today());
    };
    list_->afterPost = [this](store::Table&) {
        // A statement filled from the inspection ledger leaves a note in its record.
        if (!workshop_.linkMarker.empty())
            ui::guarded([&] {
                statement::writeLedgerNote(*list_, *ledger_, workshop_.titlePadLength,
                                           ledgerDateField_);
            });
        // Cleared after every post, whether or not a note was written. afterCancel clears it too,
        // so a marker never outlives the record it was set for.
        workshop_.linkMarker.clear();
        listControls_->rebuildMonthTabs();
    };
    list_->afterCancel = [this](store::Table&) { workshop_.linkMarker.clear(); };

    // A new current record refreshes the count and brings the inspection panel back into view.
    connect(link_, &ui::DataLink::recordChanged, this, [this] {
        updateCount();
        page_->showInspectionPanel();
    });
    connect(link_, &ui::DataLink::stateChanged, this, &TRequestDataForm::updateCount);
    updateCount();

    windowKeys_ = new WindowKeys(this, itemArea_->scrollArea(), [this] { focusNextChild(); });

    // Both timers are started only in showEvent, with a 1 ms single shot. Their work therefore
    // runs from the event loop after the first show has been handled, not inside the constructor.
    firstIdleTimer_.setSingleShot(true);
    firstIdleTimer_.setInterval(1);
    connect(&firstIdleTimer_, &QTimer::timeout, this, &TRequestDataForm::firstIdle);
    passwordTimer_.setSingleShot(true);
    passwordTimer_.setInterval(1);
    connect(&passwordTimer_, &QTimer::timeout, this, &TRequestDataForm::passwordCheck);

    // The dialogs come after the main window's own creation; each reads its settings
    // files now and keeps the settings in force for the whole run.
    // The print commands hold the calibration sets, which the calibration dialog edits.
    printCommands_ = new print_ui::PrintCommands(dataDir_, db_, *list_, workshop_, prompts_,
                                                 printActions_, pdfAction_, this);
    dialogs_ = std::make_unique<MainDialogs>(this, dataDir_, db_, *master_, prompts_, workshop_,
                                             *printCommands_);
    connect(action("FilterItem"), &QAction::triggered, this, &TRequestDataForm::editFilterEntries);
    // The menu item and the tool-bar button run the same copy.
    for (const char* name : {"CopyItem", "CopyButton"}) {
        QAction* copy = action(name);
        copy->setEnabled(true);
        connect(copy, &QAction::triggered, this, &TRequestDataForm::copyCurrent);
    }
    dialogs_->openFromMenus(this, *printCommands_);
    setUpBackupAndRestore();
    setUpProfitAndPassword();
    setUpWordsAndColours();
    setUpListCommands();
    // The first callback shows an edited pick list again. The second rebuilds the expense rows
    // after their list has changed.
    listMaintenance_ =
        new ListMaintenance(this, dataDir_, db_, *master_, *itemNames_, workshop_, prompts_,
                            {[this](settings::PickList list) { showPickList(list); },
                             [this] {
                                 setUpExpenseRows();
                                 // The free rows are made anew: they get the names of ReExp.INI
                                 // again.
                                 showPickList(settings::PickList::ExpenseNames);
                             }});
    // A saved digit-length setting schedules the item name lists to be rebuilt.
    connect(dialogs_->digitLength, &TInDTLenForm::saved, itemNames_,
            &statement_ui::ItemNameLists::schedule);
    QAction* printSet = action("PrintSetItem");
    printSet->setEnabled(true);
    connect(printSet, &QAction::triggered, printCommands_, &print_ui::PrintCommands::editLayout);

    // The window's position is restored after everything is built, under the key set here.
    restorePos_ = new TRestorePos(this);
    restorePos_->KeyName = "Torvane";
    restorePos_->setValueNames("ZedAviz ");
    restorePos_->restore();
}

TRequestDataForm::~TRequestDataForm() {
    // Deleted first so no key handling reaches the window while it is being torn down.
    delete windowKeys_;
    // Cleared because the sink captures this.
    ui::setErrorSink({});
    // The boxes and the link read the statement table: they go before it does.
    delete tabHost_;
    delete link_;
    // listMaintenance_ is deleted after the link and the pages.
    delete listMaintenance_;
}

// The path is relative to the data directory. Callers skip their step when no lines come back.
std::optional<SettingsLines> TRequestDataForm::readSettings(const char* file) const {
    return settings::readOrReport(dataDir_ / file, prompts_);
}

// ---------------------------------------------------------------- creation steps

void TRequestDataForm::readRequestSettings() {
    // The menu check marks and the field box become the live copy of these settings:
    // currentSettings reads them back at save and at close.
    checkInDateAction_->setChecked(workshop_.request.checkInDate);
    checkMileageAction_->setChecked(workshop_.request.checkMileage);
    // Only the action whose SettleDays entry equals the stored day is checked. If the stored day
    // matches no entry, none is.
    for (size_t i = 0; i < settleActions_.size(); ++i)
        settleActions_[i]->setChecked(listing::SettleDays[i].day == workshop_.request.settleDay);
    periodBackupAction_->setChecked(workshop_.request.periodBackup);
    selectCombo_->setEditText(q(workshop_.request.selectField));
}

void TRequestDataForm::bindOptionalFields() {
    // fitOptionalFields learns whether the table has a 受付番号 field, so the row is only offered
    // where the fields exist.
    workshop_.request.fitOptionalFields(list_->hasField("受付番号"));
    showOptionalFields();
}

void TRequestDataForm::showOptionalFields() {
    receptionAction_->setChecked(workshop_.request.optionalFields);
    page_->showOptionalRow(workshop_.request.optionalFields);
}

void TRequestDataForm::toggleOptionalFields() {
    workshop_.request.switchOptionalFields(list_->hasField("受付番号"));
    showOptionalFields();
}

// Reports what the panel actually shows, not the settings flag.
bool TRequestDataForm::optionalFieldsShown() const {
    return customerPanel_->optionalRowShown();
}

void TRequestDataForm::readSingleLineSettings() {
    if (auto l = readSettings(files::CarForm); l && !l->line(1).empty()) {
        const auto utf8 = sjis::toUtf8(l->line(1));
        ledgerDateField_ = utf8 ? *utf8 : "作成日";
    }
    showWords();
}

void TRequestDataForm::showWords() {
    page_->totalsRow()->setAdjustmentCaption(q(workshop_.adjustmentCaption()));
    // The comment caption changes only when a word has been set for it.
    if (workshop_.words.comment)
        customerPanel_->setCommentCaption(q(*workshop_.words.comment));
    inspectionPanel_->setExpenseCaption(q(workshop_.expenseCaption()));
}

void TRequestDataForm::renameWord(const Workshop::RenamableWord& w) {
    const QString entry = QString::fromUtf8(w.entry);
    // The box starts with the current word only when the entry asks for it; otherwise it starts
    // empty. Cancelling changes nothing.
    const std::optional<QString> text = ui::askText(
        this, q("名称の変更（") + entry + q("）"), entry + q("の代わりの名称を入力してください。"),
        w.startsWithCurrent ? q(workshop_.word(w.word)) : QString());
    if (!text)
        return;
    // In force at once, for the captions and every later calculation.
    workshop_.setWord(w.word, sjis::fromQString(*text));
    showWords();
    // The word is written alone to its own file. If the write fails it is reported, but the new
    // word stays in force for the rest of the run.
    ui::guarded([&] { settings::write(dataDir_ / w.file, {workshop_.word(w.word)}); });
}

void TRequestDataForm::applyTitleColours() {
    const settings::TitleColourNames names = colorDlg_->names();
    // A name without a colour leaves that part as it was.
    if (const auto colour = colourOf(names.title)) {
        // Kept so that caption panels built later, in setUpExpenseRows, can take the same colour.
        titleColour_ = *colour;
        ui::colourTitlePanels(tabHost_, *colour);
    }
    if (const auto colour = colourOf(names.border)) {
        QPalette p = borderLine_->palette();
        p.setColor(QPalette::Window, *colour);
        borderLine_->setPalette(p);
    }
}

void TRequestDataForm::setUpWordsAndColours() {
    for (size_t k = 0; k < Workshop::RenamableWords.size(); ++k) {
        QAction* item = action(QString("RenameItem%1").arg(k + 1));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this,
                [this, k] { renameWord(Workshop::RenamableWords[k]); });
    }
    colorDlg_ = new TColorDlg(this);
    titleColour_ = palette().color(QPalette::Button); // until a name gives a colour
    colorDlg_->setNames(settings::readTitleColours(dataDir_, prompts_));
    applyTitleColours();
    QAction* colours = action("TitleColorItem");
    colours->setEnabled(true);
    connect(colours, &QAction::triggered, this, [this] {
        // A cancelled dialog applies and writes nothing.
        if (colorDlg_->exec() != QDialog::Accepted)
            return;
        applyTitleColours();
        ui::guarded([&] { settings::writeTitleColours(dataDir_, colorDlg_->names()); });
    });
}

void TRequestDataForm::readListSettings() {
    // clear also wipes the edit text, so the stored field is put back after the items are added.
    selectCombo_->clear();
    selectCombo_->addItems(sjis::toQStringList(workshop_.customerFields));
    selectCombo_->setEditText(q(workshop_.request.selectField));
    itemArea_->classGroup()->setItems(sjis::toQStringList(workshop_.classes));
}

void TRequestDataForm::showPickList(settings::PickList list) {
    // Any list other than the classes refills all three pick lists (titles, staff, expense names)
    // from workshop_.
    if (list == settings::PickList::Classes)
        itemArea_->classGroup()->setItems(sjis::toQStringList(workshop_.classes));
    else
        page_->fillPickLists(workshop_.titles, workshop_.staff, workshop_.expenseNames);
}

void TRequestDataForm::readPassword() {
    // Only a non-empty first line sets a password; otherwise the tabs stay visible and
    // passwordCheck asks nothing.
    if (auto l = readSettings(files::Pass); l && !l->line(1).empty()) {
        password_ = q(l->line(1));
        tabHost_->hide(); // until the password is given
    }
}

void TRequestDataForm::setUpExpenseRows() {
    // A failed read is reported, and the rows are then laid out from whatever list workshop_
    // holds.
    ui::guarded([&] { workshop_.readExpenseList(db_); });
    inspectionPanel_->setExpenses(workshop_.expenseList(), workshop_.expenseLayout());
    showWords();
    // At creation colorDlg_ is not made yet, so this is skipped; applyTitleColours later colours
    // the whole tab host, these panels included. On later calls the new panels are coloured here.
    if (colorDlg_) // laid out again: the new caption panels in the title colour too
        ui::colourTitlePanels(inspectionPanel_, titleColour_);
    // The item area ends right after the last usable slot.
    itemArea_->setExpenseSlotCount(workshop_.expenseSlotCount);
}

// ---------------------------------------------------------------- building

QAction* TRequestDataForm::action(const QString& objectName) const {
    // Returns nullptr when no child carries that name.
    return findChild<QAction*>(objectName);
}

void TRequestDataForm::buildMenus() {
    const MainMenus m = buildMainMenus(*menuBar());
    printActions_ = m.print;
    pdfAction_ = m.pdf;
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    receptionAction_ = m.reception;
    connect(receptionAction_, &QAction::triggered, this, [this] { toggleOptionalFields(); });
    checkInDateAction_ = m.checkInDate;
    checkMileageAction_ = m.checkMileage;
    settleActions_ = m.settle;
    // Each settle item captures its own day, so the handler needs no lookup.
    for (size_t i = 0; i < settleActions_.size(); ++i) {
        const int day = listing::SettleDays[i].day;
        connect(settleActions_[i], &QAction::triggered, this,
                [this, day] { chooseSettleDay(day); });
    }
    periodBackupAction_ = m.periodBackup;
    viewerSeparator_ = m.viewerSeparator;
    viewerAction_ = m.viewer;
    connectHelpMenu(m, this, dataDir_, prompts_);
}

void TRequestDataForm::buildToolBar() {
    auto* bar = new MainToolBar(this);
    addToolBar(bar);
    // Deleting from the tool bar goes through deleteStatement, which asks first.
    bar->navigate(*list_, [this] { deleteStatement(); });
    filterCombo_ = bar->filterBox();
    filterAction_ = bar->filterBoxAction();
    selectCombo_ = bar->fieldBox();
    selectAction_ = bar->fieldBoxAction();
    countLabel_ = bar->countLabel();
}

QWidget* TRequestDataForm::buildEditorPage() {
    page_ = new statement_ui::StatementPage(*link_);
    customerPanel_ = page_->customerPanel();
    inspectionPanel_ = page_->inspectionPanel();
    itemArea_ = page_->itemArea();
    // Every date box shows the calendar hint on a click and opens the calendar on a double click.
    for (ui::DBEdit* box : page_->dateBoxes())
        wireDateBox(box);
    wireCustomerPanel();
    connect(inspectionPanel_, &statement_ui::InspectionPanel::amountLeft, this,
            &TRequestDataForm::inspectionStep);
    connect(inspectionPanel_, &statement_ui::InspectionPanel::depositLeft, this,
            [this] { calculate(statement::DepositStep); });
    wireItemArea();
    connect(page_->totalsRow(), &statement_ui::TotalsRow::adjustmentLeft, this,
            [this] { calculate(statement::AdjustmentStep); });
    return page_;
}

void TRequestDataForm::wireDateBox(ui::DBEdit* e) {
    connect(e, &ui::DBEdit::clicked, this, [this] { setHint(q(DateHint)); });
    connect(e, &ui::DBEdit::doubleClicked, this, [this, e] { pickDate(e); });
    // Leaving 車検期限 fills the check date. A message returned from that step is shown as an error.
    if (e->fieldName() == "車検期限")
        connect(e, &ui::DBEdit::exited, this, [this] {
            ui::guarded([&] {
                if (auto message = statement::fillCheckDate(*list_, era::today()))
                    prompts_.error(*message);
            });
        });
    // Leaving 作成日 writes the reception numbers, using the serial setting and today's date.
    if (e->fieldName() == "作成日")
        connect(e, &ui::DBEdit::exited, this, [this] {
            ui::guarded([&] {
                statement::writeReceptionNumbers(*list_, workshop_.request.receptionSerial,
                                                 workshop_.commentIsReception(), era::today());
            });
        });
}

void TRequestDataForm::pickDate(ui::DBEdit* box) {
    // The calendar opens at the date the box holds. An empty result means it was closed without a
    // choice.
    const sjis::Bytes picked = dialogs_->date->pick(era::CharToDate(list_->text(box->fieldName())));
    if (picked.empty())
        return;
    ui::guarded([&] {
        // The record is put into editing before the text is set, so a browsed record can take the
        // date.
        list_->ensureEditing();
        list_->setText(box->fieldName(), era::changeChar(picked));
    });
}

void TRequestDataForm::YomiDBMemo1YomiOut(QObject*, sjis::Bytes& reading) {
    const auto* furigana = findChild<ui::DBEdit*>("ふりがな");
    const sjis::Bytes shown = sjis::fromQString(furigana->text());
    // The reading is appended to what ふりがな shows, and the result is passed back through reading.
    ui::guarded([&] { reading = input::appendReading(*list_, shown, reading); });
}

void TRequestDataForm::wireCustomerPanel() {
    connect(customerPanel_, &statement_ui::CustomerPanel::ledgerBoxClicked, this,
            [this] { setHint(q(LedgerHint)); });
    connect(customerPanel_, &statement_ui::CustomerPanel::ledgerBoxDoubleClicked, this,
            &TRequestDataForm::callUpLedger);
    connect(customerPanel_, &statement_ui::CustomerPanel::postalCodeRequested, this,
            [this] { ui::guarded([&] { dialogs_->postal->addressToCode(*list_); }); });
    connect(customerPanel_, &statement_ui::CustomerPanel::addressRequested, this,
            [this] { ui::guarded([&] { dialogs_->postal->codeToAddress(*list_); }); });
    // The name box keeps the reading of what is typed and adds it to ふりがな.
    TYomiDBMemo* name = customerPanel_->nameBox();
    name->VKkana = false;
    name->OnYomiOut = [this](QObject* sender, sjis::Bytes& reading) {
        YomiDBMemo1YomiOut(sender, reading);
    };
}

void TRequestDataForm::wireItemArea() {
    using statement_ui::ItemArea;
    // Names come from the shared model, and they are refreshed each time the name lists are
    // rebuilt.
    itemArea_->setNameModel(itemNames_->model());
    connect(itemNames_, &statement_ui::ItemNameLists::rebuilt, itemArea_, &ItemArea::refreshNames);
    connect(itemArea_, &ItemArea::nameTyped, this, [this] { setHint(q(NameHint)); });
    // Leaving quantity or price recomputes the part amount, leaving hours recomputes the labour,
    // and leaving a name runs the discount check.
    connect(itemArea_, &ItemArea::quantityOrPriceLeft, this, &TRequestDataForm::PartCalc);
    connect(itemArea_, &ItemArea::hoursLeft, this, &TRequestDataForm::DataCalc);
    connect(itemArea_, &ItemArea::nameLeft, this, &TRequestDataForm::ServiceCheck);
    connect(itemArea_, &ItemArea::namePicked, this,
            [this](int slot, int position) { ListSet(slot, position); });
    connect(itemArea_, &ItemArea::numberDoubleClicked, this, &TRequestDataForm::chooseName);
    connect(itemArea_, &ItemArea::labourDoubleClicked, this, &TRequestDataForm::directLabourInput);
    const auto lineEdit = [this](bool insert, int slot) {
        // Read at the moment of the request, so renamed words and changed rates apply.
        const auto live = liveSettings();
        ui::guarded([&] {
            if (insert)
                statement::insertLine(*list_, slot, live);
            else
                statement::deleteLine(*list_, slot, live);
        });
    };
    connect(itemArea_, &ItemArea::lineInsertRequested, this,
            [lineEdit](int slot) { lineEdit(true, slot); });
    connect(itemArea_, &ItemArea::lineDeleteRequested, this,
            [lineEdit](int slot) { lineEdit(false, slot); });
}

// ---------------------------------------------------------------- running

void TRequestDataForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show runs the start-up work; later shows, such as after a restore from
    // minimised, only call the base class.
    if (firstShown_)
        return;
    firstShown_ = true;
    firstShow();
    firstIdleTimer_.start();
    passwordTimer_.start();
}

void TRequestDataForm::firstShow() {
    page_->showInspectionPanel();
    // Column 0 is the record's id.
    grid_->setColumnHidden(0, true);
    ui::guarded([&] { statement::goToNewestUnfinished(*list_); });
}

void TRequestDataForm::firstIdle() {
    // The pick lists are read here rather than in the constructor, so the window is already on
    // screen.
    workshop_.readPickLists(dataDir_, prompts_);
    page_->fillPickLists(workshop_.titles, workshop_.staff, workshop_.expenseNames);

    printCommands_->firstIdle();
    const FirstIdleFindings found = findAtFirstIdle(dataDir_);
    inspectionLedgerPresent_ = found.inspectionLedger;
    viewerAction_->setVisible(found.viewer);
    viewerSeparator_->setVisible(found.viewer);
    // The labour-rate and company dialogs open only when findAtFirstIdle asks for them.
    if (found.askLabourRate)
        dialogs_->rate->exec();
    if (found.askCompany)
        dialogs_->company->exec();
    itemNames_->rebuild();
    // Tab 全て: the whole list, unless a filter entry narrows it.
    {
        // The blocker stops currentChanged, so tabChanged(0) below applies tab 全て exactly once.
        const QSignalBlocker quiet(tabBar_);
        tabBar_->setCurrentIndex(0);
    }
    listControls_->tabChanged(0);
}

void TRequestDataForm::passwordCheck() {
    // An empty password skips the question; the tabs were never hidden.
    if (!password_.isEmpty()) {
        const std::optional<std::string> typed = prompts_.askPassword("パスワード");
        // A dismissed dialog and a wrong password are treated alike. Pending edits are cancelled,
        // and close goes through closeEvent like any other close.
        if (!typed || QString::fromStdString(*typed) != password_) {
            list_->cancel();
            close();
            return;
        }
        tabHost_->show();
    }
    applyColumnLayout();
}

void TRequestDataForm::applyColumnLayout() {
    // Only widens the window; it never narrows it. For example, a width of 600 becomes 648.
    if (width() < MinimumWidth)
        resize(MinimumWidth, height());
}

void TRequestDataForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyColumnLayout();
}

void TRequestDataForm::updateCount() {
    // Called when the list changes, when the record changes and when the table's state changes.
    countLabel_->setText(QString::number(list_->recordCount()));
}

QString TRequestDataForm::countText() const {
    return countLabel_->text();
}

void TRequestDataForm::setHint(const QString& text) {
    hintLabel_->setText(text);
}

QString TRequestDataForm::hint() const {
    return hintLabel_->text();
}

void TRequestDataForm::chooseSettleDay(int day) {
    for (size_t i = 0; i < settleActions_.size(); ++i)
        settleActions_[i]->setChecked(listing::SettleDays[i].day == day);
    workshop_.request.settleDay = day;
    // The month tabs are rebuilt for the new settle day, and the list returns to tab 全て.
    listControls_->rebuildMonthTabs();
    tabBar_->setCurrentIndex(0);
    listControls_->tabChanged(0);
}

void TRequestDataForm::deleteStatement() {
    // An empty table goes on to the question only while a record is being inserted.
    if (list_->isEmpty() && list_->state() != store::Table::State::Insert)
        return;
    if (prompts_.askYesNo("レコードを削除しますか?"))
        list_->remove();
}

const std::vector<sjis::Bytes>& TRequestDataForm::classNames() const {
    return workshop_.classes;
}

void TRequestDataForm::ListSet(int n, std::optional<int> q) {
    ui::guarded([&] {
        // Fills item slot n from the master. Position is absent when the item was chosen in the
        // name dialog.
        statement::ListSet(*list_, *master_, n, q, itemNames_->list(), classNames(),
                           liveSettings());
    });
}

void TRequestDataForm::chooseName(int row) {
    const int slot = slotOfRow(row);
    // The dialog's row number is first turned into its item slot.
    const bool chosen = dialogs_->names->choose(*list_, slot);
    // Only an item the user chose is applied; a dialog closed without one (or a code that
    // matched nothing) leaves the line as typed and only recomputes it.
    if (chosen) {
        ListSet(slot, std::nullopt);
    } else {
        DataCalc(slot);
        PartCalc(slot);
    }
    // The master's filter is cleared whatever the dialog's outcome.
    ui::guarded([&] { master_->setFiltered(false); });
    // The discount check runs only for rows 1–15 or lower; row 15 gets it, row 16 does not.
    if (row <= 15)
        ServiceCheck(slot);
}

std::optional<std::pair<int, int>> TRequestDataForm::choosePeriod() {
    // The captions are those of the month tabs, in tab order; the dialog returns the indices of
    // the first and last month.
    QStringList captions;
    for (const auto& tab : listControls_->monthTabs())
        captions << sjis::toQString(tab.caption);
    return dialogs_->period->choose(captions);
}

sjis::Bytes TRequestDataForm::periodFilterText(int from, int to) const {
    return listControls_->periodFilterText(from, to);
}

std::optional<listing::Period> TRequestDataForm::chooseListPeriod() {
    const auto chosen = choosePeriod();
    if (!chosen)
        return std::nullopt;
    // The period's text is built from the two month captions, together with the matching filter
    // text. Cancelling gives no period.
    return listing::Period{data::periodText(listControls_->monthCaption(chosen->first),
                                            listControls_->monthCaption(chosen->second)),
                           periodFilterText(chosen->first, chosen->second)};
}

void TRequestDataForm::setUpProfitAndPassword() {
    profit_ = new profit_ui::ProfitCommand(
        dataDir_, *list_, workshop_, prompts_,
        {[this] { return chooseListPeriod(); },
         [this] {
             // Row 0 takes the expense caption, and rows 1 onward take each box's own title.
             std::array<QString, profit::ExpenseRows> titles{q(workshop_.expenseCaption())};
             for (int box = 1; box < profit::ExpenseRows; ++box)
                 titles[static_cast<size_t>(box)] = q(workshop_.expenseBoxTitle(box));
             return titles;
         },
         [this] { return titleColour_; }},
        this);
    // The password asked at the next start; an empty one asks none.
    const auto setStartPassword = [this] {
        // A dismissed dialog writes nothing. An empty entry is written, and so asks no password at
        // the next start.
        if (const auto typed = prompts_.askPassword("パスワードの設定"))
            ui::guarded(
                [&] { settings::write(dataDir_ / files::Pass, {sjis::fromUtf8(*typed)}, true); });
    };
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"ProfitButton", [this] { profit_->run(); }},
        {"NotCalcItem", [this] { profit_->editExclusionWord(); }},
        {"PasswordItem", setStartPassword}};
    for (const auto& [name, run] : commands) {
        QAction* item = action(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, run);
    }
}

void TRequestDataForm::setUpBackupAndRestore() {
    const auto period = [this] { return chooseListPeriod(); };
    // Any serial of 1 or more counts as in use; 0 does not.
    const auto optionalFields = [this] { return workshop_.request.receptionSerial >= 1; };
    // After a restore or a cleanup the list holds every statement under tab 全て.
    const auto showWhole = [this] {
        listControls_->rebuildMonthTabs();
        tabBar_->setCurrentIndex(0);
        listControls_->tabChanged(0);
    };
    backup_ = new data_ui::BackupCommand(
        dataDir_, *list_, prompts_,
        {[this] { return periodBackupAction_->isChecked(); }, optionalFields, period}, this);
    restore_ = new data_ui::RestoreCommand(dataDir_, *list_, prompts_, showWhole, this);
    tableImport_ = new data_ui::TableImportCommand(db_, prompts_, this);
    connect(action("LedgerImportItem"), &QAction::triggered, this,
            [this] { tableImport_->run(data::LedgerImport, "車検管理表の読込"); });
    connect(action("FeeImportItem"), &QAction::triggered, this,
            [this] { tableImport_->run(data::FeeImport, "法定費用表の読込"); });
    // Owned by this window as its Qt parent, and captured by pointer in its menu command.
    auto* cleanup = new data_ui::CleanupCommand(dataDir_, *list_, prompts_,
                                                {period, optionalFields, showWhole}, this);
    migration_ = new data_ui::MigrationCommand(prompts_, this);
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"BackupItem", [this] { backup_->run(); }},
        {"RestoreItem", [this] { restore_->run(); }},
        {"CleanupItem", [cleanup] { cleanup->run(); }},
        {"MigrateItem", [this] { migration_->run(); }}};
    for (const auto& [name, run] : commands) {
        QAction* item = action(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, run);
    }
}

void TRequestDataForm::setUpListCommands() {
    // The search dialog is made once and keeps its field and text for the run.
    auto* find = new TFindDlg(dataDir_, prompts_, this);
    find->pickDate = [this](const era::Date& start) { return dialogs_->date->pick(start); };
    // Search fields that have a pick list offer its entries; any other field gets an empty list.
    find->choicesOf = [this](const QString& field) {
        const std::string name = field.toStdString();
        if (name == "タイトル")
            return sjis::toQStringList(workshop_.titles);
        if (name == "受付担当" || name == "整備担当")
            return sjis::toQStringList(workshop_.staff);
        if (name == "作業内容")
            return sjis::toQStringList(itemNames_->list().names);
        if (name == "種別")
            return sjis::toQStringList(workshop_.classes);
        return QStringList();
    };
    auto* commands = new listing::FindCommands(*list_, *find, prompts_, this);
    const std::pair<const char*, void (listing::FindCommands::*)()> searches[] = {
        {"FindItem", &listing::FindCommands::find},
        {"FindButton", &listing::FindCommands::find},
        {"FindNextItem", &listing::FindCommands::findNext},
        {"FindNextButton", &listing::FindCommands::findNext},
        {"FindPriorItem", &listing::FindCommands::findPrevious},
        {"FindPriorButton", &listing::FindCommands::findPrevious}};
    for (const auto& [name, run] : searches) {
        QAction* a = action(name);
        a->setEnabled(true);
        connect(a, &QAction::triggered, commands, run);
    }
    viewerAction_->setEnabled(true);
    connect(viewerAction_, &QAction::triggered, this, &TRequestDataForm::launchViewer);

    // 一覧印刷 and its settings.
    const auto screenColumns = [this] {
        // Computed when printing starts, from the columns the grid shows at that moment. Grid
        // column 3, for example, prints field 2.
        std::vector<print::ListColumn> columns;
        for (const auto& c : grid_->shownColumnWidths()) {
            // Column 0 is the record's id: field f is column f + 1.
            const auto name = sjis::fromUtf8(list_->field(c.column - 1).name);
            columns.push_back({name, c.width, print::isTextColumn(name)});
        }
        return columns;
    };
    auto* listPrint = new print_ui::ListPrintCommand(
        dataDir_, db_, *list_,
        [this]() -> print_ui::PrinterChooser& { return printCommands_->printerChooser(); },
        screenColumns, prompts_, this);
    QAction* printItem = action("ListPrintItem");
    printItem->setEnabled(true);
    connect(printItem, &QAction::triggered, listPrint, &print_ui::ListPrintCommand::run);
    auto* printSettings = new TPrintPatDlg(dataDir_, prompts_, this);
    QAction* printSettingsItem = action("ListPrintSetItem");
    printSettingsItem->setEnabled(true);
    connect(printSettingsItem, &QAction::triggered, printSettings, &TPrintPatDlg::edit);

    // 一覧表示設定: its lists are read once, now.
    // The list page's columns: the record's id, then the fields of a backup's columns.
    std::vector<sjis::Bytes> fieldNames{"ID"};
    for (int i = 0; i < std::min(list_->fieldCount(), print::PrintableFieldCount); ++i)
        fieldNames.push_back(sjis::fromUtf8(list_->field(i).name));
    auto* display = new TDspPatDlg(dataDir_, fieldNames, prompts_, this);
    QAction* displayItem = action("DisplayItem");
    displayItem->setEnabled(true);
    connect(displayItem, &QAction::triggered, display, &QDialog::exec);
}

void TRequestDataForm::callUpLedger(const QString& field) {
    // A field with no ledger key does nothing on a double click.
    const auto key = statement::ledgerKeyOf(field.toStdString());
    if (!key)
        return;
    // The ledger may have been filled since the start: its table is looked at again.
    bool present = inspectionLedgerPresent_;
    if (!present)
        ui::guarded([&] { present = statement::inspectionLedgerPresent(dataDir_, db_); });
    if (!present)
        return;
    // The call-up dialog is made on first use and kept for the run.
    if (!callUp_)
        callUp_ = new TCFormDlg(dataDir_, db_, *ledger_, workshop_, prompts_, this);
    callUp_->callUp(*list_, *key);
}

void TRequestDataForm::launchViewer() {
    // A program of its own: started in its folder, given nothing, not waited for.
    const std::filesystem::path program = dataDir_ / files::ViewerProgram;
    std::filesystem::path folder = dataDir_ / "Quillon";
    std::error_code ec;
    // The error-code overload turns a failed check into the fallback to the data folder, instead
    // of an exception.
    if (!std::filesystem::is_directory(folder, ec))
        folder = dataDir_;
    if (!QProcess::startDetached(QString::fromStdString(program.string()), {},
                                 QString::fromStdString(folder.string())))
        prompts_.error("修理明細書表示を起動できませんでした。\n" + program.string());
}

void TRequestDataForm::applyDisplaySettings() {
    try {
        const auto lists = listing::readDisplayLists(dataDir_);
        // Without display lists the grid keeps its default columns.
        if (!lists)
            return;
        // One grid column per field, plus the id column first: a table of 40 fields gives 41.
        const int columns = list_->fieldCount() + 1; // the id column first
        const std::vector<bool> shown = listing::shownColumns(*lists, columns);
        const auto pairs = listing::readColumnWidths(dataDir_);
        // Missing widths give an empty list, so the columns are arranged with no stored widths.
        grid_->applyDisplaySettings(
            shown, listing::arrangeColumns(columns, shown,
                                           pairs.value_or(std::vector<listing::ColumnWidth>{})));
    } catch (const FileError& e) {
        // Only FileError is caught here; any other exception goes on to the caller.
        prompts_.error(e.what());
    }
}

void TRequestDataForm::saveColumnWidths() {
    if (!columnLayoutSaved_ || !settings::exists(dataDir_ / files::Display))
        return;
    try {
        listing::writeColumnWidths(dataDir_, grid_->shownColumnWidths());
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

void TRequestDataForm::editFilterEntries() {
    // The filter box's current text is kept, so the reloaded entries can return to it; the entry
    // is then applied again.
    const QString remembered = filterCombo_->currentText();
    dialogs_->filter->exec();
    listControls_->loadFilterEntries(remembered);
    listControls_->filterEntryChanged();
}

void TRequestDataForm::copyCurrent() {
    const auto fields = dialogs_->copy->ask();
    // A cancelled copy dialog does nothing.
    if (!fields)
        return;
    ui::guarded([&] { statement::copyStatement(*list_, *fields); });
}

void TRequestDataForm::directLabourInput(int slot) {
    const sjis::Bytes typed = dialogs_->directLabour->ask();
    // What was typed goes to that slot, with the settings in force now.
    ui::guarded([&] { statement::directLabour(*list_, slot, typed, liveSettings()); });
}

RequestSettings TRequestDataForm::currentSettings() const {
    // Starts from the stored settings, then takes the four values the user can change on screen.
    RequestSettings s = workshop_.request;
    s.checkInDate = checkInDateAction_->isChecked();
    s.checkMileage = checkMileageAction_->isChecked();
    s.periodBackup = periodBackupAction_->isChecked();
    s.selectField = sjis::fromQString(selectCombo_->currentText());
    return s;
}

void TRequestDataForm::writeRequestIni() {
    try {
        // Request.INI is rewritten whole from the current settings.
        settings::write(dataDir_ / files::Request, currentSettings().toLines());
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

void TRequestDataForm::closeEvent(QCloseEvent* event) {
    // Abandon keeps the window open and writes nothing. Stay writes the settings but keeps the
    // window open. Any other outcome closes the window and makes the daily copy.
    const statement::CloseOutcome outcome = statement::askToClose(*list_, prompts_);
    if (outcome == statement::CloseOutcome::Abandon) {
        event->ignore();
        return;
    }
    // Every close attempt that gets this far writes the settings, Cancel included.
    keyboard::setCapsLock(false);
    writeRequestIni();
    saveColumnWidths();
    if (outcome == statement::CloseOutcome::Stay) {
        event->ignore();
        return;
    }
    event->accept();
    makeDailyCopy();
}

void TRequestDataForm::makeDailyCopy() {
    // Once a day, at the first close: a copy that cannot be made is said and the window
    // closes all the same.
    try {
        // Any std::exception is caught, so the window closes even when the copy fails.
        data::makeDailyCopy(db_, dataDir_, era::today());
    } catch (const std::exception& e) {
        prompts_.error(std::string(e.what()) + "\n今日の自動バックアップは作られていません。");
    }
}

statement::LiveSettings TRequestDataForm::liveSettings() const {
    // Built fresh on each call, so renamed words and changed rates apply to the next calculation.
    return workshop_.live();
}

QScrollArea* TRequestDataForm::itemScroll() const {
    return itemArea_->scrollArea();
}

int TRequestDataForm::slotOfRow(int row) const {
    return itemArea_->slotOfRow(row);
}

void TRequestDataForm::PartCalc(int n) {
    ui::guarded([&] { statement::PartCalc(*list_, n, liveSettings()); });
}

void TRequestDataForm::DataCalc(int n) {
    ui::guarded([&] { statement::DataCalc(*list_, n, liveSettings()); });
}

void TRequestDataForm::ServiceCheck(int n) {
    const statement::DiscountCaptions captions = workshop_.discountCaptions();
    ui::guarded([&] {
        statement::ServiceCheck(*list_, n, liveSettings(), captions, *dialogs_->discounts);
    });
}

void TRequestDataForm::inspectionStep() {
    ui::guarded([&] { statement::InspectionStep(*list_, liveSettings()); });
}

// Takes a plain step function such as DepositStep or AdjustmentStep and runs it on the statement
// table.
void TRequestDataForm::calculate(void (*step)(store::Table&)) {
    ui::guarded([&] { step(*list_); });
}

void TRequestDataForm::setLinkMarker(const QString& marker) {
    // A non-empty marker makes the next post write a ledger note. Post and cancel both clear it.
    workshop_.linkMarker = sjis::fromQString(marker);
}

QString TRequestDataForm::linkMarker() const {
    return q(workshop_.linkMarker);
}
int TRequestDataForm::expenseAmountBoxCount() const {
    // How many amount boxes and free rows the current expense layout has.
    return workshop_.expenseLayout().amountBoxes;
}
int TRequestDataForm::expenseFreeRowCount() const {
    return workshop_.expenseLayout().freeRows;
}

} // namespace torvane
