#pragma once

#include <QAbstractSpinBox>

#include <cstdint>
#include <optional>

namespace torvane::ui {

// A number box with arrow buttons. It takes any text, as the workshop's old spin fields
// did; text that is not a whole number reads as 0. A box given a range reads such text as
// the range's lowest value instead, reads a number outside it as the nearest end, and
// brings the text back into the range when the focus leaves it.
class IntSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit IntSpinEdit(QWidget* parent = nullptr);

    int32_t value() const;
    void setValue(int32_t value);
    void setSingleStep(int32_t step) { step_ = step; }
    void setRange(int32_t lowest, int32_t highest) { range_ = Range{lowest, highest}; }
    // The text as typed (which need not be a number).
    void setText(const QString& text);
    QString text() const;
    // The most characters the box takes.
    void setMaxLength(int characters);

    void stepBy(int steps) override;

signals:
    // The text changed: typed, stepped or set.
    void textChanged();

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Range {
        int32_t lowest;
        int32_t highest;
    };
    int32_t step_ = 1;
    std::optional<Range> range_;
};

} // namespace torvane::ui
