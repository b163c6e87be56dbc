#pragma once

// The controls that narrow the statement list: the month tabs, the filter box of the
// filter entries and the field box of the 個人 tab. It turns their choices into the list
// filter (through listing::ListSelection) and rebuilds the month tabs.

#include "common/Prompts.h"
#include "common/Sjis.h"
#include "listing/ListSelection.h"
#include "listing/MonthTabs.h"

#include <QObject>

#include <filesystem>
#include <vector>

class QAction;
class QComboBox;

namespace torvane {
namespace store {
class Table;
}
namespace ui {
class TabStrip;
}
} // namespace torvane

namespace torvane::listing {

class ListControls : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        ui::TabStrip* tabs;
        QComboBox* filterBox;
        QAction* filterBoxShown; // the tool bar's action that shows the filter box
        QComboBox* fieldBox;
        QAction* fieldBoxShown;
    };
    // `settleDay` is read at each use: the settings in force.
    ListControls(store::Table& statements, Widgets widgets, const int& settleDay,
                 std::filesystem::path dataDirectory, Prompts& prompts, QObject* parent = nullptr);

    // The filter entries from their files; the choice kept when it still exists.
    void loadFilterEntries(const QString& keep = {});
    bool filterEntriesActive() const { return entriesActive_; }
    // The tabs 全て, 個人 and the months of the table, 全て chosen, the list unfiltered and
    // the current statement kept.
    void rebuildMonthTabs();
    // What choosing a tab, a filter entry or a customer field does to the list.
    void tabChanged(int index);
    void filterEntryChanged();
    void applyPersonalFilter();
    const std::vector<MonthTab>& monthTabs() const { return months_; }
    // The filter text of a period from tab `from` to tab `to` (both 2 and on).
    sjis::Bytes periodFilterText(int from, int to) const;
    // The caption of a month tab, by its index in the tab bar.
    const sjis::Bytes& monthCaption(int tab) const;

signals:
    // The list changed: the count display follows.
    void listChanged();

private:
    void apply(const ListFilter& filter);

    store::Table& list_;
    Widgets w_;
    const int& settleDay_;
    std::filesystem::path dataDir_;
    Prompts& prompts_;
    std::vector<MonthTab> months_;
    std::vector<sjis::Bytes> fields_;
    std::vector<sjis::Bytes> values_;
    bool entriesActive_ = false;
    ListSelection selection_;
};

} // namespace torvane::listing
