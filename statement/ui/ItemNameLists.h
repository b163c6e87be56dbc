#pragma once

// The name lists of the item rows, built from the item master: one model behind all
// twenty name drop-downs, and the lists that applying a name reads. Every save to the
// master brings them up to date a moment later, unless a list editor holds that off
// while it works.

#include "statement/NameEntry.h"
#include "store/Table.h"

#include <QObject>
#include <QTimer>

class QStringListModel;

namespace torvane::statement_ui {

class ItemNameLists : public QObject {
    Q_OBJECT
public:
    ItemNameLists(store::Table& master, QObject* parent = nullptr);

    QStringListModel* model() const { return model_; }
    const statement::ItemList& list() const { return list_; }
    // Builds them now.
    void rebuild();
    // Builds them once the event loop is back.
    void schedule();
    void setSuppressed(bool on) { suppressed_ = on; }

signals:
    void rebuilt();

private:
    store::Table& master_;
    QStringListModel* model_;
    statement::ItemList list_;
    QTimer timer_;
    bool suppressed_ = false;
};

} // namespace torvane::statement_ui
