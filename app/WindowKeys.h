#pragma once

// Two habits of the main window, for every box in it: Enter (the numeric keypad's too)
// moves on to the next box as Tab does, and the wheel never changes a drop-down — over
// one of the item area it scrolls the area, over any other it does nothing. Watches the
// whole application, since the events go to the box under the pointer or with focus.

#include <QObject>

#include <functional>

class QScrollArea;
class QWidget;

namespace torvane {

class WindowKeys : public QObject {
public:
    // `focusNext` moves the focus on to the next box of the window.
    WindowKeys(QWidget* window, QScrollArea* itemArea, std::function<void()> focusNext);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QScrollArea* itemArea_;
    std::function<void()> focusNext_;
};

} // namespace torvane
