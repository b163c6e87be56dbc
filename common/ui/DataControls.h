#pragma once

// What the data-aware boxes (DBEdit, DBComboBox, DBCheckBox, DBRadioGroup) share: where
// they report errors, the guard around table actions, the focus rule. Each box shows one
// field of the current record of a DataLink's table; a value set by code (a calculation)
// shows at once.

#include "common/ui/DataLink.h"

#include <QString>

class QLineEdit;

#include <functional>
#include <string>

class QFocusEvent;

namespace torvane::ui {

// Where data-aware boxes report a refused value or a failing table; the main window
// points it at its message boxes.
void setErrorSink(std::function<void(const std::string&)> sink);
void reportError(const std::string& message);

// Runs an action on the table and reports a StoreError instead of letting it escape
// into Qt's event loop; false when it failed or was aborted.
bool guarded(const std::function<void()>& action);

// Whether focus leaves a box for good: not when another window comes to the front or a
// popup (a drop-down list, a context menu) opens.
bool isLeaving(const QFocusEvent* event);

// The text form of a field of the current record, or empty when the box has no field.
QString fieldText(DataLink& link, int index);

// A comma cannot travel in the workshop's CSV files: a comma typed into a text box becomes
// the full-width comma, visibly, the cursor staying where it was. True when one was there.
bool replaceTypedCommas(QLineEdit& edit);

} // namespace torvane::ui
