/*
 * Builds the statement's item area. A fixed heading holds the class radio group and the column
 * captions, above a scroll area of 20 hand-placed rows whose boxes are bound to slot fields.
 * RowPaging decides which slot each row shows and where it sits. Each scroll step leaves any
 * pending edit, rebinds the five rows of every group that moved, and places everything again. The
 * event filter marks groups as being edited, catches double clicks on row numbers, and turns
 * Ctrl+Insert and Ctrl+Delete into line requests. Every signal carries the slot the row shows at
 * that moment, not the row.
 */
#include "statement/ui/ItemArea.h"

#include "common/ui/FieldBoxes.h"
#include "statement/StatementRecord.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane::statement_ui {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

ItemArea::ItemArea(ui::DataLink& link, QWidget* parent)
    : QWidget(parent)
    , link_(link) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* heading = new QGridLayout;
    heading->setSpacing(1);
    // No, name and 数量 span both heading rows, while 部品代 and 作業工賃 span two columns over their 単価/金額
    // and 時間/金額 captions.
    heading->addWidget(ui::captionLabel(q("No"), 28), 0, 0, 2, 1);
    heading->addWidget(ui::captionLabel(q("作　業　・　部　品　名")), 0, 1, 2, 1);
    heading->addWidget(ui::captionLabel(q("数　量"), 60), 0, 2, 2, 1);
    heading->addWidget(ui::captionLabel(q("部　　　　　品　　　　　代")), 0, 3, 1, 2);
    heading->addWidget(ui::captionLabel(q("単　　　価"), 90), 1, 3);
    heading->addWidget(ui::captionLabel(q("金　　　額"), 90), 1, 4);
    heading->addWidget(ui::captionLabel(q("作　業　工　賃")), 0, 5, 1, 2);
    heading->addWidget(ui::captionLabel(q("時　間"), 60), 1, 5);
    heading->addWidget(ui::captionLabel(q("金　　　額"), 90), 1, 6);
    heading->setColumnStretch(1, 1);
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(4);
    headingRow->addWidget(ui::captionLabel(q("種別"), 40));
    // The radio group is bound to the statement's 種別 field.
    classGroup_ = new ui::DBRadioGroup(link_, "種別");
    classGroup_->setObjectName("ClassRadioGroup");
    headingRow->addWidget(classGroup_);
    headingRow->addStretch(1);
    v->addLayout(headingRow);
    auto* headingHost = new QWidget;
    headingHost->setLayout(heading);
    v->addWidget(headingHost);

    scroll_ = new QScrollArea;
    scroll_->setObjectName("ItemScrollBox");
    scroll_->setFrameShape(QFrame::NoFrame);
    // The heading keeps clear of the scroll bar so that its columns stand over the rows.
    heading->setContentsMargins(0, 0, scroll_->verticalScrollBar()->sizeHint().width(), 0);
    scroll_->setWidgetResizable(true);
    // The bar is always shown, so the heading's right margin always matches it.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Viewport resizes reach the event filter and re-lay the rows.
    scroll_->viewport()->installEventFilter(this);
    // The rows are placed by hand: three groups of them move as the area scrolls.
    rowsHost_ = new QWidget;
    rowsHost_->setObjectName("ItemRows");
    rowsHost_->installEventFilter(this);
    separator_ = new QFrame(rowsHost_);
    separator_->setFrameShape(QFrame::HLine);
    using statement::SlotField;
    // Rows start bound to slots 1 to 20, since no group has moved yet.
    for (int r = 1; r <= statement::RowCount; ++r) {
        Row& row = rows_[static_cast<size_t>(r - 1)];
        const auto field = [r](SlotField f) { return statement::slotFieldName(f, r); };
        row.number = ui::captionLabel(QString::number(r), 28);
        row.number->setParent(rowsHost_);
        row.number->setObjectName(QString("Panel8Title%1").arg(r));
        row.number->installEventFilter(this);
        row.name = new ui::DBComboBox(link_, field(SlotField::Name), rowsHost_);
        row.name->setObjectName(QString("DBLookupComboBox%1").arg(r));
        row.name->setFixedHeight(ui::BoxHeight);
        row.name->setCompleter(nullptr); // no automatic completion of typed names
        row.name->installEventFilter(this);
        // The filter is on both the combo and its line edit, because typed keys and input-method
        // text reach the line edit.
        row.name->lineEdit()->installEventFilter(this);
        connect(row.name, &ui::DBComboBox::textTyped, this, &ItemArea::nameTyped);
        const auto box = [&](SlotField f, const char* prefix, int width, bool readOnly) {
            auto* e = new ui::DBEdit(link_, field(f), rowsHost_);
            e->setObjectName(QString("%1%2").arg(prefix).arg(r));
            e->setFixedSize(width, ui::BoxHeight);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setReadOnly(readOnly);
            e->setAttribute(Qt::WA_InputMethodEnabled, false); // numbers: no input method
            return e;
        };
        row.quantity = box(SlotField::Quantity, "DBEditN", 60, false);
        row.unitPrice = box(SlotField::UnitPrice, "DBEditT", 90, false);
        row.partsAmount = box(SlotField::PartsAmount, "DBEditB", 90, true);
        row.hours = box(SlotField::Hours, "DBEditJ", 60, false);
        row.labourAmount = box(SlotField::LabourAmount, "DBEditG", 90, true);
        // Only the editable boxes are watched for keys. The read-only amount boxes never mark a
        // group as being edited.
        for (ui::DBEdit* e : {row.quantity, row.unitPrice, row.hours})
            e->installEventFilter(this);
        // Leaving a box recomputes what depends on it, for the slot the row shows now; then
        // the edit in progress of its group has ended.
        connect(row.quantity, &ui::DBEdit::exited, this,
                [this, r] { emit quantityOrPriceLeft(slotOfRow(r)); });
        connect(row.unitPrice, &ui::DBEdit::exited, this,
                [this, r] { emit quantityOrPriceLeft(slotOfRow(r)); });
        connect(row.hours, &ui::DBEdit::exited, this, [this, r] { emit hoursLeft(slotOfRow(r)); });
        connect(row.name, &ui::DBComboBox::exited, this,
                [this, r] { emit nameLeft(slotOfRow(r)); });
        connect(row.labourAmount, &ui::DBEdit::doubleClicked, this,
                [this, r] { emit labourDoubleClicked(slotOfRow(r)); });
        // activated gives a 0-based index, and it is sent on 1-based. Picking a name counts as
        // editing until the box is left.
        connect(row.name, &QComboBox::activated, this, [this, r](int index) {
            paging_.markEditing(r, true);
            emit namePicked(slotOfRow(r), index + 1);
        });
        // These are connected after the signal-emitting handlers, and Qt calls slots in connection
        // order, so the recalculation signal goes out while the mark is still set.
        for (ui::DBEdit* e : {row.quantity, row.unitPrice, row.hours})
            connect(e, &ui::DBEdit::exited, this, [this, r] { paging_.markEditing(r, false); });
        connect(row.name, &ui::DBComboBox::exited, this,
                [this, r] { paging_.markEditing(r, false); });
    }
    // the totals right after the last row
    partsTotalEnd_ = ui::fieldEdit(link_, "部品代合計", true);
    partsTotalEnd_->setObjectName("PartsTotalEnd");
    partsTotalEnd_->setParent(rowsHost_);
    labourTotalEnd_ = ui::fieldEdit(link_, "作業工賃合計", true);
    labourTotalEnd_->setObjectName("LabourTotalEnd");
    labourTotalEnd_->setParent(rowsHost_);
    scroll_->setWidget(rowsHost_);
    // Every scroll value runs through pagingStep.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ItemArea::pagingStep);
    layoutRows();
    v->addWidget(scroll_, 1);
}

void ItemArea::setNameModel(QAbstractItemModel* names) {
    // All twenty name boxes share the one model.
    for (const Row& row : rows_)
        row.name->setModel(names);
}

void ItemArea::refreshNames() {
    for (const Row& row : rows_)
        row.name->refresh();
}

void ItemArea::setExpenseSlotCount(int count) {
    // The count changes which rows are shown and where the totals stand.
    expenseSlotCount_ = count;
    layoutRows();
}

bool ItemArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // A double click on a row's number opens the name dialog for the row's slot.
        for (int r = 1; r <= statement::RowCount; ++r) {
            if (watched == rows_[static_cast<size_t>(r - 1)].number) {
                emit numberDoubleClicked(r);
                return true;
            }
        }
        break;
    case QEvent::Resize:
        // Width and minimum height depend on both widgets, so a resize of either re-lays the rows.
        if (watched == rowsHost_ || watched == scroll_->viewport())
            layoutRows();
        break;
    case QEvent::InputMethod:
        // Text typed through the input method is typed text as much as a key is.
        if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            if (const int row = nameBoxRow(watched))
                paging_.markEditing(row, true);
        break;
    case QEvent::KeyPress: {
        // The mark is set for any key, before the Ctrl check, so Ctrl+Insert marks the group too.
        if (const int row = editingBoxRow(watched))
            paging_.markEditing(row, true);
        // Ctrl+Insert and Ctrl+Delete in a name box insert and delete a line; Ctrl must be
        // the only modifier, and the key goes no further.
        auto* key = static_cast<QKeyEvent*>(event);
        // Comparing with == requires Ctrl alone; Ctrl+Shift+Insert passes through.
        if ((key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete) &&
            key->modifiers() == Qt::ControlModifier) {
            if (const int row = nameBoxRow(watched)) {
                if (key->key() == Qt::Key_Insert)
                    emit lineInsertRequested(slotOfRow(row));
                else
                    emit lineDeleteRequested(slotOfRow(row));
                // The key is consumed only in name boxes. In the number boxes it goes on to the
                // base filter.
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

int ItemArea::nameBoxRow(QObject* object) const {
    // Returns the row 1..20, or 0 when the object is in no name box, so callers can test the
    // result in an if.
    for (int r = 1; r <= statement::RowCount; ++r) {
        const ui::DBComboBox* name = rows_[static_cast<size_t>(r - 1)].name;
        if (name && (object == name || object == name->lineEdit()))
            return r;
    }
    return 0;
}

int ItemArea::editingBoxRow(QObject* object) const {
    // Name boxes are checked first, then the quantity, price and hours boxes.
    if (const int r = nameBoxRow(object))
        return r;
    for (int r = 1; r <= statement::RowCount; ++r) {
        const Row& row = rows_[static_cast<size_t>(r - 1)];
        if (object == row.quantity || object == row.unitPrice || object == row.hours)
            return r;
    }
    return 0;
}

void ItemArea::pagingStep(int p) {
    // An edit in progress is left first, so its calculation lands in the slot it was
    // typed into; only then do the rows move.
    if (paging_.mustLeaveEditFirst(p))
        focusNextChild();
    using statement::SlotField;
    for (int g : paging_.scrollTo(p)) {
        // A moved group's five rows are rebound. For example, once B moves, row 6 shows slot 26
        // and writes 数量26 and the other fields of that slot.
        for (int r = 5 * g + 1; r <= 5 * g + 5; ++r) {
            Row& row = rows_[static_cast<size_t>(r - 1)];
            const int slot = slotOfRow(r);
            row.number->setText(QString::number(slot));
            row.name->setFieldName(statement::slotFieldName(SlotField::Name, slot));
            row.quantity->setFieldName(statement::slotFieldName(SlotField::Quantity, slot));
            row.unitPrice->setFieldName(statement::slotFieldName(SlotField::UnitPrice, slot));
            row.partsAmount->setFieldName(statement::slotFieldName(SlotField::PartsAmount, slot));
            row.hours->setFieldName(statement::slotFieldName(SlotField::Hours, slot));
            row.labourAmount->setFieldName(statement::slotFieldName(SlotField::LabourAmount, slot));
        }
    }
    layoutRows();
}

void ItemArea::layoutRows() {
    // The resize filters are installed before the totals boxes exist, so a resize during
    // construction must return early.
    if (!rowsHost_ || !partsTotalEnd_)
        return;
    using statement::RowPaging;
    constexpr int Gap = 1;
    const int h = RowPaging::RowHeight - Gap;
    const int width = rowsHost_->width();
    // Columns: number, name (stretches), 数量, 単価, 部品代, 時間, 作業工賃.
    const int fixed[] = {60, 90, 90, 60, 90};
    int right = width;
    int x[7];
    // Fixed columns are laid from the right edge leftward. For example, a width of 600 gives x =
    // 206, 267, 358, 449, 510 and a name width of 205 - 29 = 176.
    for (int c = 6; c >= 2; --c) {
        right -= fixed[c - 2];
        x[c] = right;
        right -= Gap;
    }
    x[0] = 0;
    x[1] = 28 + Gap;
    // The name box keeps at least 40 pixels even when the area is narrower than the columns need.
    const int nameWidth = std::max(40, right - x[1]);
    // The last usable slot: for example, 2 expense slots make it 33.
    const int last = statement::usableSlots(expenseSlotCount_);
    for (int r = 1; r <= statement::RowCount; ++r) {
        const Row& row = rows_[static_cast<size_t>(r - 1)];
        const int top = paging_.rowTop(r);
        row.number->setGeometry(x[0], top, 28, h);
        row.name->setGeometry(x[1], top, nameWidth, h);
        QWidget* boxes[] = {row.quantity, row.unitPrice, row.partsAmount, row.hours,
                            row.labourAmount};
        for (int c = 0; c < 5; ++c)
            boxes[c]->setGeometry(x[c + 2], top, fixed[c], h);
        // A row showing a slot given over to expenses is cut off.
        const bool shown = slotOfRow(r) <= last;
        for (QWidget* w : {static_cast<QWidget*>(row.number), static_cast<QWidget*>(row.name)})
            w->setVisible(shown);
        for (QWidget* w : boxes)
            w->setVisible(shown);
    }
    // The separator lies at 400, just under row 20, which spans 380 to 400.
    separator_->setGeometry(0, RowPaging::SeparatorTop, width, 2);
    // With no expense slots the totals sit at 702, under slot 35's row at 682. With 2 expense
    // slots they sit at 662, under slot 33.
    const int totals = RowPaging::totalsTop(expenseSlotCount_);
    partsTotalEnd_->setGeometry(x[4], totals, fixed[2], h);
    labourTotalEnd_->setGeometry(x[6], totals, fixed[4], h);
    // However tall the area, it scrolls far enough for group C to move (past 300), so that
    // slots 31..35 can be reached in a maximized window too.
    const int viewport = scroll_->viewport()->height();
    // The host is at least as tall as the bottom of the totals row, and tall enough that the
    // scroll range passes 300 whatever the viewport height.
    rowsHost_->setMinimumHeight(std::max(
        totals + RowPaging::RowHeight, viewport + RowPaging::threshold(2) + RowPaging::RowHeight));
}

} // namespace torvane::statement_ui
