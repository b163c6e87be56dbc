/*
 * Holds the single error sink that the data-aware boxes report through, and the helpers they
 * share: a guard that turns table exceptions into a false result, the focus-leaving test and the
 * comma swap.
 */
#include "common/ui/DataControls.h"

#include "common/Numbers.h"
#include "common/Sjis.h"
#include "store/StoreError.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace torvane::ui {
namespace {

std::function<void(const std::string&)>& sink() {
    // A function-local static, so the sink exists before any report; until setErrorSink is called
    // it is empty and reports go nowhere.
    static std::function<void(const std::string&)> s;
    return s;
}

} // namespace

QString fieldText(DataLink& link, int index) {
    if (index < 0)
        return {};
    return sjis::toQString(link.table().value(index).textForm());
}

bool isLeaving(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

void setErrorSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

void reportError(const std::string& message) {
    if (sink())
        sink()(message);
}

bool guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const store::Abort&) {
        return false;
    } catch (const std::exception& e) {
        reportError(e.what());
        return false;
    }
}

bool replaceTypedCommas(QLineEdit& edit) {
    const QString text = edit.text();
    if (!text.contains(u','))
        return false;
    const int cursor = edit.cursorPosition();
    // 0xFF0C is the full-width comma; "a,b" becomes "a，b", one character for one, so the old
    // cursor position still fits.
    edit.setText(QString(text).replace(u',', QChar(0xFF0C)));
    edit.setCursorPosition(cursor);
    return true;
}

} // namespace torvane::ui
