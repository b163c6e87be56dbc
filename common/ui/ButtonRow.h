#pragma once

// The bottom row of a dialog: "OK(&Y)" and "ｷｬﾝｾﾙ", placed on every resize at one
// third and two thirds of the row's width, minus 37 pixels (half a button).

#include <QWidget>

class QPushButton;

namespace torvane::ui {

class ButtonRow : public QWidget {
    Q_OBJECT
public:
    explicit ButtonRow(QWidget* parent = nullptr);

    QPushButton* ok() const { return ok_; }
    QPushButton* cancel() const { return cancel_; }

    static constexpr int ButtonOffset = 37;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace torvane::ui
