/*
 * Keeps one string model in step with the item master. Each post to the master starts a 1 ms
 * single-shot timer unless suppressed, and its timeout rebuilds the lists, refills the model and
 * signals rebuilt.
 */
#include "statement/ui/ItemNameLists.h"

#include "common/Sjis.h"
#include "common/ui/DataControls.h"

#include <QStringListModel>

namespace torvane::statement_ui {

ItemNameLists::ItemNameLists(store::Table& master, QObject* parent)
    : QObject(parent)
    , master_(master)
    , model_(new QStringListModel(this)) {
    timer_.setSingleShot(true);
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &ItemNameLists::rebuild);
    master_.afterPost = [this](store::Table&) { schedule(); };
}

void ItemNameLists::schedule() {
    if (!suppressed_)
        timer_.start();
}

void ItemNameLists::rebuild() {
    // Stopping the timer makes a direct call also stand in for a pending scheduled one.
    timer_.stop();
    ui::guarded([&] { list_ = statement::rebuildItemList(master_); });
    model_->setStringList(sjis::toQStringList(list_.names));
    emit rebuilt();
}

} // namespace torvane::statement_ui
