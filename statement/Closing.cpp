/*
 * Decides how closing goes while a statement is being edited, mapping each answer of the save
 * prompt to a close outcome.
 */
#include "statement/Closing.h"

#include "store/StoreError.h"
#include "store/Table.h"

namespace torvane::statement {

CloseOutcome askToClose(store::Table& statements, Prompts& prompts) {
    if (!statements.editing())
        return CloseOutcome::Close;
    switch (prompts.askYesNoCancel("登録していません！\n登録してよろしいですか？")) {
    case Prompts::Answer::Cancel:
        return CloseOutcome::Stay;
    case Prompts::Answer::Yes:
        try {
            statements.next();
        } catch (const store::Abort&) {
            return CloseOutcome::Abandon;
        } catch (const std::exception& e) {
            prompts.error(e.what());
            return CloseOutcome::Abandon;
        }
        // next() can return with the row still being edited, which also counts as a refused save.
        return statements.editing() ? CloseOutcome::Abandon : CloseOutcome::Close;
    case Prompts::Answer::No:
        statements.cancel();
        return CloseOutcome::Close;
    }
    return CloseOutcome::Close;
}

} // namespace torvane::statement
