/*
 * Connects the 検索 commands to TFindDlg and findStatement. find shows the dialog first. findNext
 * and findPrevious reuse the dialog's last field and text without showing it. walk runs the search
 * inside ui::guarded and shows the not-found message only when the search ran and matched nothing.
 */
#include "listing/ui/FindCommands.h"

#include "common/Prompts.h"
#include "common/ui/DataControls.h"
#include "listing/Search.h"
#include "listing/ui/TFindDlg.h"

namespace torvane::listing {

FindCommands::FindCommands(store::Table& list, TFindDlg& dialog, Prompts& prompts, QObject* parent)
    : QObject(parent)
    , list_(list)
    , dialog_(dialog)
    , prompts_(prompts) {}

void FindCommands::find() {
    // A cancelled dialog or an empty text leaves the list as it is.
    if (!dialog_.ask() || dialog_.text().isEmpty())
        return;
    walk(FindFrom::First);
}

void FindCommands::findNext() {
    if (dialog_.searchReady())
        walk(FindFrom::Next);
}

void FindCommands::findPrevious() {
    if (dialog_.searchReady())
        walk(FindFrom::Previous);
}

void FindCommands::walk(FindFrom from) {
    const QString field = dialog_.field();
    const QString text = dialog_.text();
    bool found = false;
    const bool ran = ui::guarded(
        [&] { found = findStatement(list_, field.toStdString(), sjis::fromQString(text), from); });
    // When the guarded call does not run to its end, no not-found message follows.
    if (ran && !found)
        prompts_.inform(notFoundMessage(field.toStdString(), text.toStdString()));
}

} // namespace torvane::listing
