#include "app/DialogWatch.h"

#include "app/Keyboard.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace torvane {

DialogWatch::DialogWatch(QObject* parent)
    : QObject(parent) {}

int DialogWatch::titleWidth(const QWidget* window) {
    // The window manager draws the title in a font of its own, often bold and a little
    // larger, beside an icon and three buttons; measured generously.
    QFont font = window->font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(window->windowTitle()) * 6 / 5;
    const int button =
        std::max(28, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    return text + 4 * button;
}

bool DialogWatch::eventFilter(QObject* watched, QEvent* event) {
    // Only the program's own showing and hiding, not a window manager's minimising.
    const bool shown = event->type() == QEvent::Show && !event->spontaneous();
    const bool hidden = event->type() == QEvent::Hide && !event->spontaneous();
    if (!shown && !hidden)
        return QObject::eventFilter(watched, event);
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow())
        return QObject::eventFilter(watched, event);
    if (shown) {
        // Before the dialog is placed (centred) and mapped, so it opens at its new width.
        const int needed = titleWidth(dialog);
        if (dialog->width() < needed && dialog->maximumWidth() >= needed)
            dialog->resize(needed, dialog->height());
    }
    if (qobject_cast<QFileDialog*>(dialog)) {
        if (shown)
            fileDialogShown(dialog);
        else
            fileDialogHidden(dialog);
    }
    return QObject::eventFilter(watched, event);
}

void DialogWatch::fileDialogShown(QObject* dialog) {
    if (openFileDialogs_.contains(dialog))
        return;
    if (openFileDialogs_.isEmpty()) {
        // The program keeps Caps Lock on; where it cannot be read it is taken as on.
        capsLockBefore_ = keyboard::capsLock().value_or(true);
        keyboard::setCapsLock(false);
    }
    openFileDialogs_.insert(dialog);
    connect(dialog, &QObject::destroyed, this, &DialogWatch::fileDialogHidden,
            Qt::UniqueConnection);
}

void DialogWatch::fileDialogHidden(QObject* dialog) {
    if (!openFileDialogs_.remove(dialog))
        return;
    if (openFileDialogs_.isEmpty())
        keyboard::setCapsLock(capsLockBefore_);
}

} // namespace torvane
