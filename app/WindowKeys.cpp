/*
 * Filters every event of the application for one window. A wheel over a drop-down of that window
 * is swallowed, or sent to the item area's viewport when the box lies inside it. A plain Enter
 * moves the focus on through the callback.
 */
#include "app/WindowKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>

namespace torvane {

WindowKeys::WindowKeys(QWidget* window, QScrollArea* itemArea, std::function<void()> focusNext)
    : QObject(window)
    , window_(window)
    , itemArea_(itemArea)
    , focusNext_(std::move(focusNext)) {
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() {
    // Removed on destruction, so the application never calls a filter that is gone.
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo && qobject_cast<QLineEdit*>(watched))
            combo = qobject_cast<QComboBox*>(watched->parent()); // an editable one's text
        if (combo && combo->window() == window_) {
            if (itemArea_->isAncestorOf(combo))
                QCoreApplication::sendEvent(itemArea_->viewport(), event);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the keypad flag is masked off, so Shift+Enter or Ctrl+Enter still reach the box.
        const bool plainEnter = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget &&
            widget->window() == window_ && plainEnter) {
            focusNext_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvane
