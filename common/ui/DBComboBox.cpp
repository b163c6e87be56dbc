#include "common/ui/DBComboBox.h"

#include "common/Sjis.h"
#include "common/ui/DataControls.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace torvane::ui {

DBComboBox::DBComboBox(DataLink& link, std::string field, QWidget* parent)
    : QComboBox(parent)
    , link_(link)
    , field_(std::move(field))
    , index_(link.table().fieldIndex(field_)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A typed text is the field's text and nothing more: QComboBox would make a typed
    // text equal to an entry the current entry, and report it as picked, when the box is
    // left or Enter pressed. Only a pick in the open list or an arrow key picks.
    QObject::disconnect(lineEdit(), SIGNAL(editingFinished()), this, SLOT(_q_editingFinished()));
    QObject::disconnect(lineEdit(), SIGNAL(returnPressed()), this, SLOT(_q_returnPressed()));
    connect(&link_, &DataLink::recordChanged, this, &DBComboBox::refresh);
    connect(&link_, &DataLink::fieldChanged, this, [this](int f) {
        if (f == index_)
            refresh();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (index_ >= 0 && link_.table().field(index_).type == store::FieldType::Text)
            replaceTypedCommas(*lineEdit());
        write(lineEdit()->text());
        emit textTyped();
    });
    connect(this, &QComboBox::activated, this, [this](int i) { write(itemText(i)); });
    refresh();
}

void DBComboBox::setFieldName(std::string field) {
    field_ = std::move(field);
    index_ = link_.table().fieldIndex(field_);
    refresh();
}

void DBComboBox::refresh() {
    if (updating_)
        return;
    const QString text = fieldText(link_, index_);
    if (text != currentText())
        setEditText(text);
}

void DBComboBox::write(const QString& text) {
    if (index_ < 0)
        return;
    updating_ = true;
    guarded([&] {
        link_.ensureEditing();
        link_.table().setText(field_, sjis::fromQString(text));
    });
    updating_ = false;
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (isLeaving(event))
        emit exited();
}

} // namespace torvane::ui
