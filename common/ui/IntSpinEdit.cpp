/*
 * A free-text integer box on QAbstractSpinBox: the text lives only in the line edit, and value()
 * parses it afresh on each call, so stepping, clamping and the focus-out tidy-up all use that one
 * reading.
 */
#include "common/ui/IntSpinEdit.h"

#include "common/Numbers.h"
#include "common/Sjis.h"

#include <QLineEdit>

#include <algorithm>

namespace torvane::ui {

IntSpinEdit::IntSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
    connect(lineEdit(), &QLineEdit::textChanged, this, &IntSpinEdit::textChanged);
}

QString IntSpinEdit::text() const {
    return lineEdit()->text();
}

int32_t IntSpinEdit::value() const {
    // Digits typed with the input method on count as ASCII digits.
    const sjis::Bytes typed = sjis::fromQString(lineEdit()->text().trimmed());
    const auto number = numbers::parseWhole(numbers::halfWidthNumber(typed));
    if (!range_)
        return number.value_or(0);
    // With a range of 1..9, "12" reads 9 and "x" reads 1.
    return number ? std::clamp(*number, range_->lowest, range_->highest) : range_->lowest;
}

void IntSpinEdit::setValue(int32_t value) {
    lineEdit()->setText(QString::number(value));
}

void IntSpinEdit::setText(const QString& text) {
    lineEdit()->setText(text);
}

void IntSpinEdit::setMaxLength(int characters) {
    lineEdit()->setMaxLength(characters);
}

void IntSpinEdit::stepBy(int steps) {
    // Summed in 64 bits so the result cannot overflow before the clamp; without a range the clamp
    // is to the int32 limits, so INT32_MAX stepped up stays INT32_MAX.
    const int64_t next = static_cast<int64_t>(value()) + static_cast<int64_t>(steps) * step_;
    int64_t lowest = INT32_MIN;
    int64_t highest = INT32_MAX;
    if (range_) {
        lowest = range_->lowest;
        highest = range_->highest;
    }
    setValue(static_cast<int32_t>(std::clamp<int64_t>(next, lowest, highest)));
    selectAll();
}

void IntSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // The text is rewritten only when it differs from the clamped reading: " 5" becomes "5", and
    // "5" is left alone.
    if (range_ && lineEdit()->text() != QString::number(value()))
        setValue(value());
}

} // namespace torvane::ui
