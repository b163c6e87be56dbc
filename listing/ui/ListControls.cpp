/*
 * Keeps the month tabs, the filter-entry box and the 個人 field box in step with the statement
 * table's filter. Tab and box signals lead to tabChanged, filterEntryChanged and
 * applyPersonalFilter. These ask ListSelection or personalFilter for a filter and apply it, and
 * each of them emits listChanged. The state they share is months_ (tab index minus two), the
 * parallel fields_ and values_ of the filter entries, and entriesActive_. loadFilterEntries
 * refreshes the entries from their files, and rebuildMonthTabs refreshes the tabs from the table's
 * dates.
 */
#include "listing/ui/ListControls.h"

#include "common/EraDate.h"
#include "common/FileError.h"
#include "common/ui/DataControls.h"
#include "common/ui/TabStrip.h"
#include "listing/FilterEntries.h"
#include "store/Table.h"

#include <QAction>
#include <QComboBox>

namespace torvane::listing {

ListControls::ListControls(store::Table& statements, Widgets widgets, const int& settleDay,
                           std::filesystem::path dataDirectory, Prompts& prompts, QObject* parent)
    : QObject(parent)
    , list_(statements)
    , w_(widgets)
    , settleDay_(settleDay)
    , dataDir_(std::move(dataDirectory))
    , prompts_(prompts) {
    connect(w_.tabs, &ui::TabStrip::currentTabChanged, this, &ListControls::tabChanged);
    connect(w_.filterBox, &QComboBox::activated, this, &ListControls::filterEntryChanged);
    // Choosing another field applies the personal filter at once, using the current statement's
    // value of that field.
    connect(w_.fieldBox, &QComboBox::activated, this, [this] { applyPersonalFilter(); });
}

void ListControls::loadFilterEntries(const QString& keep) {
    // Active with two entries or more; the choice kept when it still exists and the entries
    // were active before, else the first entry.
    const bool wasActive = entriesActive_;
    // Everything is reset before reading, so a failed read leaves an empty box and inactive
    // entries.
    w_.filterBox->clear();
    fields_.clear();
    values_.clear();
    entriesActive_ = false;
    try {
        FilterEntries entries = readFilterEntries(dataDir_);
        // When the entries do not come from the files, the box stays empty and the entries
        // inactive.
        if (entries.fromFiles) {
            w_.filterBox->addItems(sjis::toQStringList(entries.names));
            fields_ = std::move(entries.fields);
            values_ = std::move(entries.values);
            entriesActive_ = entries.active();
            const int kept = w_.filterBox->findText(keep);
            // For example, with a kept name at index 2 that was active before and is active now,
            // index 2 stays chosen. On the first load wasActive is false, so index 0 is chosen.
            w_.filterBox->setCurrentIndex(entriesActive_ && wasActive && kept >= 0 ? kept : 0);
        }
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    // The filter box is hidden on tab 1 (個人), where the field box takes its place.
    w_.filterBoxShown->setVisible(entriesActive_ && w_.tabs->currentIndex() != 1);
}

void ListControls::rebuildMonthTabs() {
    ui::guarded([&] {
        // The current statement's id is kept so the same statement can be made current again after
        // the rebuild. An id of 0 is taken as none.
        const int64_t current = list_.currentId();
        // A filtered list keeps its filter text, but the filter is turned off, to match 全て being
        // current afterwards.
        if (list_.filtered())
            list_.applyFilter(list_.filter(), false);
        months_.clear();
        // The first and last 作成日 give the months' range. Without them months_ stays empty and only
        // 全て and 個人 are shown.
        if (const auto ends = list_.primaryEnds("作成日"))
            months_ = buildMonthTabs(ends->first.textForm(), ends->second.textForm(), settleDay_,
                                     era::today());
        QStringList captions{QString::fromUtf8("全て"), QString::fromUtf8("個人")};
        for (const auto& tab : months_)
            captions << sjis::toQString(tab.caption);
        w_.tabs->setTabs(captions); // 全て current, without the tab change
        if (current != 0)
            list_.moveToId(current);
    });
    // The signal is emitted even when the guarded step failed, so the count display is always
    // refreshed.
    emit listChanged();
}

void ListControls::apply(const ListFilter& filter) {
    ui::guarded([&] {
        // A null filter turns the table's filter off and keeps its text.
        if (filter)
            list_.applyFilter(*filter, true);
        else
            list_.applyFilter(list_.filter(), false);
    });
    emit listChanged();
}

void ListControls::tabChanged(int index) {
    w_.fieldBoxShown->setVisible(index == 1);
    w_.filterBoxShown->setVisible(index != 1 && entriesActive_);
    // When tabChosen gives no filter, the personal filter of the field box applies instead.
    const auto filter = selection_.tabChosen(
        index, months_, settleDay_,
        chosenEntryTest(fields_, values_, w_.filterBox->currentIndex(), entriesActive_));
    if (filter)
        apply(*filter);
    else
        applyPersonalFilter();
}

void ListControls::applyPersonalFilter() {
    // The statements of the same customer or car: the chosen field equals the current one's.
    ui::guarded([&] {
        const sjis::Bytes field = sjis::fromQString(w_.fieldBox->currentText());
        const auto utf8 = sjis::toUtf8(field);
        // The table is read by the field's UTF-8 name when the conversion succeeds, else by its
        // CP932 bytes.
        const sjis::Bytes value = list_.text(utf8 ? *utf8 : field);
        list_.applyFilter(personalFilter(field, value), true);
    });
    emit listChanged();
}

void ListControls::filterEntryChanged() {
    apply(selection_.entryChosen(
        chosenEntryTest(fields_, values_, w_.filterBox->currentIndex(), entriesActive_)));
}

sjis::Bytes ListControls::periodFilterText(int from, int to) const {
    // Tabs 0 and 1 are 全て and 個人, so tab 2 is months_[0]. at() throws for a tab below 2 or past
    // the last month.
    return listing::periodFilterText(months_.at(static_cast<size_t>(from - 2)),
                                     months_.at(static_cast<size_t>(to - 2)), settleDay_);
}

const sjis::Bytes& ListControls::monthCaption(int tab) const {
    // 全て and 個人 come before the month tabs.
    return months_.at(static_cast<size_t>(tab - 2)).caption;
}

} // namespace torvane::listing
