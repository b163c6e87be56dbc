/*
 * Shows a field as a row of exclusive radio buttons made by setItems. The link's record and field
 * signals recheck the button whose caption equals the field's text. A click starts an edit and
 * writes that caption as CP932.
 */
#include "common/ui/DBRadioGroup.h"

#include "common/Sjis.h"
#include "common/ui/DataControls.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace torvane::ui {

DBRadioGroup::DBRadioGroup(DataLink& link, std::string field, QWidget* parent)
    : QWidget(parent)
    , link_(link)
    , field_(std::move(field))
    , index_(link.table().fieldIndex(field_)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    group_.setExclusive(true);
    connect(&link_, &DataLink::recordChanged, this, &DBRadioGroup::refresh);
    connect(&link_, &DataLink::fieldChanged, this, [this](int f) {
        if (f == index_)
            refresh();
    });
    connect(&group_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // A failed write rechecks the buttons from the field, which undoes the click.
        if (!guarded([&] {
                link_.ensureEditing();
                link_.table().setText(field_, sjis::fromQString(b->text()));
            }))
            refresh();
    });
}

void DBRadioGroup::setItems(const QStringList& items) {
    // Each old button is taken out of the group before it is deleted; the new ones go into the
    // layout made in the constructor.
    for (auto* b : group_.buttons()) {
        group_.removeButton(b);
        delete b;
    }
    for (const QString& item : items) {
        auto* b = new QRadioButton(item, this);
        group_.addButton(b);
        layout()->addWidget(b);
    }
    refresh();
}

QStringList DBRadioGroup::items() const {
    QStringList out;
    for (auto* b : group_.buttons())
        out << b->text();
    return out;
}

void DBRadioGroup::refresh() {
    const QString value = fieldText(link_, index_);
    // A value that is none of the items leaves every button unchecked.
    group_.setExclusive(false);
    for (auto* b : group_.buttons())
        b->setChecked(b->text() == value);
    group_.setExclusive(true);
}

} // namespace torvane::ui
