#pragma once

// What closing the main window does to a statement being edited: it asks whether to save
// it, and saves, discards or keeps the window open.

#include "common/Prompts.h"

namespace torvane::store {
class Table;
}

namespace torvane::statement {

enum class CloseOutcome {
    Close,   // nothing pending, saved, or discarded: the window closes
    Stay,    // the user chose Cancel: the window stays, the settings are written all the same
    Abandon, // the save was refused (a check, a failing write): the close stops at once
};

// "登録していません！ / 登録してよろしいですか？" when the statement is being edited or
// inserted. Yes moves to the next statement, which saves the edit; No discards it.
CloseOutcome askToClose(store::Table& statements, Prompts& prompts);

} // namespace torvane::statement
