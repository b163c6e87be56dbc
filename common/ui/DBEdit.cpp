#include "common/ui/DBEdit.h"

#include "common/Numbers.h"
#include "common/Sjis.h"
#include "common/ui/DataControls.h"
#include "store/StoreError.h"

#include <QFocusEvent>

namespace torvane::ui {

DBEdit::DBEdit(DataLink& link, std::string field, QWidget* parent)
    : QLineEdit(parent)
    , link_(link)
    , field_(std::move(field))
    , index_(link.table().fieldIndex(field_)) {
    connect(&link_, &DataLink::recordChanged, this, &DBEdit::refresh);
    connect(&link_, &DataLink::fieldChanged, this, [this](int f) {
        // What the user is typing stays as typed ("1." stays, not "1").
        if (f == index_ && !pendingInvalid_ && !writing_)
            refresh();
    });
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
    refresh();
}

void DBEdit::setFieldName(std::string field) {
    field_ = std::move(field);
    index_ = link_.table().fieldIndex(field_);
    pendingInvalid_ = false;
    refresh();
}

void DBEdit::refresh() {
    pendingInvalid_ = false;
    const QString text = fieldText(link_, index_);
    if (text != this->text())
        setText(text);
}

void DBEdit::userEdited(const QString& text) {
    if (index_ < 0 || isReadOnly())
        return;
    const store::FieldType type = link_.table().field(index_).type;
    sjis::Bytes bytes = sjis::fromQString(text);
    if (type == store::FieldType::Text && replaceTypedCommas(*this)) {
        bytes = sjis::fromQString(this->text());
    } else if (type != store::FieldType::Text && type != store::FieldType::Flag) {
        // Digits typed with the input method on are taken, and shown, as ASCII digits.
        const sjis::Bytes ascii = numbers::halfWidthNumber(bytes);
        if (ascii != bytes) {
            const int cursor = cursorPosition();
            setText(sjis::toQString(ascii));
            setCursorPosition(cursor);
            bytes = ascii;
        }
    }
    guarded([&] {
        link_.ensureEditing();
        if (type == store::FieldType::Text || type == store::FieldType::Flag) {
            link_.table().setText(field_, bytes);
            return;
        }
        // The value before this visit to the box: a refused text brings it back.
        if (!original_)
            original_ = link_.table().value(index_);
        // A number box may hold half-typed text ("-", "1."); it is checked on leaving.
        writing_ = true;
        try {
            link_.table().setText(field_, bytes);
            pendingInvalid_ = false;
        } catch (const store::StoreError&) {
            pendingInvalid_ = true;
        }
        writing_ = false;
    });
}

bool DBEdit::commitPending() {
    if (!pendingInvalid_)
        return true;
    pendingInvalid_ = false;
    const sjis::Bytes bytes = sjis::fromQString(text());
    if (guarded([&] { link_.table().setText(field_, bytes); }))
        return true;
    // Refused: the field keeps the value it had before the box was entered.
    if (original_ && link_.table().editing())
        guarded([&] { link_.table().setValue(index_, *original_); });
    original_.reset();
    refresh();
    return false;
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    original_.reset();
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window coming to the front, or a menu opening, is no leaving of the box.
    if (!isLeaving(event))
        return;
    if (commitPending())
        emit exited();
    original_.reset();
}

void DBEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void DBEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    emit clicked();
}

} // namespace torvane::ui
