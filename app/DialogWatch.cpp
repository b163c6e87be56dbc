#include "app/DialogWatch.h"

#include <QDialog>
#include <QEvent>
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
    if (event->type() != QEvent::Show || event->spontaneous())
        return QObject::eventFilter(watched, event);
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow()) {
        // Before the dialog is placed (centred) and mapped, so it opens at its new width.
        const int needed = titleWidth(dialog);
        if (dialog->width() < needed && dialog->maximumWidth() >= needed)
            dialog->resize(needed, dialog->height());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvane
