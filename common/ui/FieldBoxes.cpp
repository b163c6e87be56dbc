/*
 * Makes caption panels and field-bound boxes at the shared BoxHeight. captionLabel marks each
 * panel with the TitlePanel property. That property is how colourTitlePanels later picks the
 * panels out from every label under a widget, so labels made any other way keep their colours.
 */
#include "common/ui/FieldBoxes.h"

#include "store/Table.h"

namespace torvane::ui {

QLabel* captionLabel(const QString& caption, int width) {
    auto* l = new QLabel(caption);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Button);
    l->setProperty(TitlePanel, true);
    l->setFixedHeight(BoxHeight);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

DBEdit* fieldEdit(DataLink& link, const char* field, bool readOnly) {
    // Created without a parent; the layout the caller puts it in takes it over.
    auto* e = new DBEdit(link, field);
    e->setObjectName(QString::fromUtf8(field));
    e->setFixedHeight(BoxHeight);
    e->setReadOnly(readOnly);
    const store::Table& t = link.table();
    // An unknown field (index -1) keeps the default left alignment; Text and Flag fields stay
    // left, and every other type is aligned right.
    const int index = t.fieldIndex(field);
    if (index >= 0 && t.field(index).type != store::FieldType::Text &&
        t.field(index).type != store::FieldType::Flag)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

DBComboBox* fieldCombo(DataLink& link, const char* field) {
    auto* c = new DBComboBox(link, field);
    c->setObjectName(QString::fromUtf8(field));
    c->setFixedHeight(BoxHeight);
    return c;
}

void colourTitlePanels(QWidget* root, const QColor& colour) {
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (!l->property(TitlePanel).toBool())
            continue;
        QPalette p = l->palette();
        p.setColor(l->backgroundRole(), colour);
        // The caption stays readable: white on a dark panel, black on a light one.
        p.setColor(l->foregroundRole(), colour.lightness() < 128 ? Qt::white : Qt::black);
        l->setPalette(p);
    }
}

} // namespace torvane::ui
