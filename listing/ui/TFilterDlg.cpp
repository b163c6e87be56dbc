/*
 * Edits the three parallel filter-entry lists: names, fields and values. They are held in
 * entryNames_, entryFields_ and entryValues_, shown in three list widgets and written to three
 * settings files on OK. Add, delete, up and down change the vectors first and then redraw all
 * three widgets from them, so a row means the same entry in each. Only the names widget can be
 * selected, and its selection drives every change. done reloads from the files whenever the dialog
 * closes. A double click on the value edit opens TDateSDlg for fields that listing::opensCalendar
 * accepts.
 */
#include "listing/ui/TFilterDlg.h"

#include "common/EraDate.h"
#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/TwoLists.h"
#include "input/ui/TDateSDlg.h"
#include "listing/FilterEntries.h"
#include "listing/FilterFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

TFilterDlg::TFilterDlg(std::filesystem::path dir, Prompts& prompts, TDateSDlg& dates,
                       QWidget* parent)
    : QDialog(parent)
    , dir_(std::move(dir))
    , prompts_(prompts)
    , dates_(dates) {
    setObjectName("FilterDlg");
    setWindowTitle(QString::fromUtf8("フィルタ"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit;
    name_->setObjectName("NameEdit");
    field_ = new QComboBox;
    field_->setObjectName("FieldCombo");
    field_->setEditable(true);
    for (std::string_view f : listing::FilterFields)
        field_->addItem(QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size())));
    // The editable field box starts with nothing chosen, so a field is picked or typed.
    field_->setCurrentIndex(-1);
    value_ = new QLineEdit;
    value_->setObjectName("ValueEdit");
    // Watched for the double click that opens the calendar.
    value_->installEventFilter(this);
    form->addRow(QString::fromUtf8("表示名称"), name_);
    form->addRow(QString::fromUtf8("フィルタ項目"), field_);
    form->addRow(QString::fromUtf8("フィルタ内容"), value_);
    v->addLayout(form);
    auto* lists = new QHBoxLayout;
    names_ = new QListWidget;
    names_->setObjectName("NamesList");
    // Several names can be selected for deleting or moving together.
    names_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fields_ = new QListWidget;
    fields_->setObjectName("FieldsList");
    values_ = new QListWidget;
    values_->setObjectName("ValuesList");
    for (QListWidget* l : {fields_, values_})
        l->setSelectionMode(QAbstractItemView::NoSelection); // for reading only
    for (QListWidget* l : {names_, fields_, values_})
        lists->addWidget(l);
    v->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    // Each button is created, given its object name, connected to its member and added to the
    // button row.
    const auto button = [&](const char* text, const char* name, void (TFilterDlg::*act)()) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, act);
        buttons->addWidget(b);
        return b;
    };
    button("追加", "AddButton", &TFilterDlg::addEntry);
    button("削除", "DeleteButton", &TFilterDlg::deleteEntries);
    button("↑", "UpButton", &TFilterDlg::moveUp);
    button("↓", "DownButton", &TFilterDlg::moveDown);
    buttons->addStretch(1);
    QPushButton* ok = button("OK", "OKButton", &TFilterDlg::confirm);
    ok->setDefault(true);
    v->addLayout(buttons);
    load();
}

void TFilterDlg::load() {
    entryNames_.clear();
    entryFields_.clear();
    entryValues_.clear();
    // On a failed read the lists stay empty after the error is shown.
    try {
        listing::FilterEntries read = listing::readFilterEntries(dir_);
        entryNames_ = std::move(read.names);
        entryFields_ = std::move(read.fields);
        entryValues_ = std::move(read.values);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    showEntries(entryNames_, entryFields_, entryValues_);
}

void TFilterDlg::showEntries(const std::vector<sjis::Bytes>& names,
                             const std::vector<sjis::Bytes>& fields,
                             const std::vector<sjis::Bytes>& values) {
    const auto fill = [](QListWidget* list, const std::vector<sjis::Bytes>& entries) {
        list->clear();
        for (const auto& e : entries)
            list->addItem(sjis::toQString(e));
    };
    fill(names_, names);
    fill(fields_, fields);
    fill(values_, values);
}

std::vector<bool> TFilterDlg::selection() const {
    std::vector<bool> out;
    // One flag per row of the names widget, by the same index as the entry vectors.
    for (int i = 0; i < names_->count(); ++i)
        out.push_back(names_->item(i)->isSelected());
    return out;
}

void TFilterDlg::addEntry() {
    // Taken as typed, without any test.
    entryNames_.push_back(sjis::fromQString(name_->text()));
    entryFields_.push_back(sjis::fromQString(field_->currentText()));
    entryValues_.push_back(sjis::fromQString(value_->text()));
    showEntries(entryNames_, entryFields_, entryValues_);
}

void TFilterDlg::deleteEntries() {
    // `first` and `last` bound the selection. A negative `first` means nothing is selected.
    const auto [first, last] = twolists::span(selection());
    if (first < 0)
        return;
    for (auto* list : {&entryNames_, &entryFields_, &entryValues_})
        if (last < static_cast<int>(list->size()))
            list->erase(list->begin() + first, list->begin() + last + 1);
    showEntries(entryNames_, entryFields_, entryValues_);
}

void TFilterDlg::moveUp() {
    const auto selected = selection();
    // The names decide the row to select. The other two lists are moved with the same flags so all
    // three stay aligned.
    const int select = twolists::moveUp(entryNames_, selected);
    for (auto* list : {&entryFields_, &entryValues_})
        twolists::moveUp(*list, selected);
    // A negative row means nothing moved, so the widgets are not redrawn.
    if (select < 0)
        return;
    showEntries(entryNames_, entryFields_, entryValues_);
    // The moved entry is selected again, so repeated presses keep moving it.
    names_->item(select)->setSelected(true);
}

void TFilterDlg::moveDown() {
    const auto selected = selection();
    const int select = twolists::moveDown(entryNames_, selected);
    for (auto* list : {&entryFields_, &entryValues_})
        twolists::moveDown(*list, selected);
    if (select < 0)
        return;
    showEntries(entryNames_, entryFields_, entryValues_);
    names_->item(select)->setSelected(true);
}

void TFilterDlg::confirm() {
    try {
        // The three files are written in order. A FileError is shown, and the dialog closes
        // anyway.
        settings::write(dir_ / files::Filter1, entryNames_);
        settings::write(dir_ / files::Filter2, entryFields_);
        settings::write(dir_ / files::Filter3, entryValues_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    accept();
}

void TFilterDlg::done(int result) {
    // Whenever it closes, what the files hold is what the dialog shows next time.
    QDialog::done(result);
    // Without the names file there is nothing to reload, and the in-memory lists stay as they are.
    if (settings::exists(dir_ / files::Filter1))
        load();
}

bool TFilterDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == value_ && event->type() == QEvent::MouseButtonDblClick) {
        if (listing::opensCalendar(field_->currentText().toStdString())) {
            const sjis::Bytes picked =
                dates_.pick(era::CharToDate(sjis::fromQString(value_->text())));
            if (!picked.empty())
                value_->setText(sjis::toQString(era::changeChar(picked)));
            // The double click is consumed whether or not a date was picked.
            return true;
        }
    }
    // Other events, and double clicks for fields without a calendar, go on as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace torvane
