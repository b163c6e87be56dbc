#pragma once

// What every dialog of the program gets, watched from one place (an application event
// filter) rather than in each dialog: room for its title, and Caps Lock off while a file
// dialog is open (file names on Linux tell capitals from small letters).

#include <QObject>
#include <QSet>

class QWidget;

namespace torvane {

class DialogWatch : public QObject {
    Q_OBJECT
public:
    explicit DialogWatch(QObject* parent = nullptr);

    // The width a window needs to show its whole title beside the window's buttons.
    static int titleWidth(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fileDialogShown(QObject* dialog);
    void fileDialogHidden(QObject* dialog);

    QSet<QObject*> openFileDialogs_;
    bool capsLockBefore_ = true;
};

} // namespace torvane
