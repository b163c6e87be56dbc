#pragma once

// The 検索 menu's commands on the statement list: 検索 (the dialog, then the walk from the
// first statement), 次を検索 and 前を検索 (the walk on from the current statement with the
// dialog's field and text, once it was closed with OK), each ending on the match or with
// the not-found message.

#include "listing/Search.h"

#include <QObject>

namespace torvane {

class Prompts;
class TFindDlg;
namespace store {
class Table;
}

namespace listing {

class FindCommands : public QObject {
    Q_OBJECT
public:
    FindCommands(store::Table& list, TFindDlg& dialog, Prompts& prompts, QObject* parent = nullptr);

    void find();
    void findNext();
    void findPrevious();

private:
    void walk(FindFrom from);

    store::Table& list_;
    TFindDlg& dialog_;
    Prompts& prompts_;
};

} // namespace listing
} // namespace torvane
