/*
 * Keeps a check box in step with a True/False field: it rereads the field when the record changes
 * or that field changes, and a click starts an edit and writes "True" or "False".
 */
#include "common/ui/DBCheckBox.h"

#include "common/ui/DataControls.h"

namespace torvane::ui {

DBCheckBox::DBCheckBox(DataLink& link, std::string field, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
    , link_(link)
    , field_(std::move(field))
    , index_(link.table().fieldIndex(field_)) {
    connect(&link_, &DataLink::recordChanged, this, &DBCheckBox::refresh);
    connect(&link_, &DataLink::fieldChanged, this, [this](int f) {
        if (f == index_)
            refresh();
    });
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        // If the write is refused, the box is set back to what the field holds.
        if (!guarded([&] {
                link_.ensureEditing();
                link_.table().setText(field_, on ? "True" : "False");
            }))
            refresh();
    });
    refresh();
}

void DBCheckBox::refresh() {
    // Only the exact text "True" checks the box; an unbound box (index -1) stays unchecked.
    const bool on = index_ >= 0 && link_.table().value(index_).textForm() == "True";
    if (on != isChecked())
        setChecked(on);
}

} // namespace torvane::ui
