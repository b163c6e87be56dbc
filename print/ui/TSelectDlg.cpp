/*
 * Offers the print names in an editable combo box and records whether the user really picked one.
 * offer fills the box in list order, presets the text and clears any pick. picked_ is set only by
 * the activated signal and cleared by any keystroke in the edit line. The box's own
 * editing-finished and return handlers are disconnected so that text merely typed to equal a name
 * is never turned into a pick. OK and Cancel just accept or reject; the caller reads picked().
 */
#include "print/ui/TSelectDlg.h"

#include "common/Sjis.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane::print_ui {

TSelectDlg::TSelectDlg(QWidget* parent)
    : QDialog(parent)
    , box_(new QComboBox(this)) {
    setObjectName("TSelectDlg");
    setWindowTitle(QString::fromUtf8("印刷名"));
    box_->setObjectName("NameComboBox");
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setMinimumWidth(220);
    // A typed text that equals a name is no pick: QComboBox would make it current on
    // leaving the box or on Enter and report it as activated.
    QObject::disconnect(box_->lineEdit(), SIGNAL(editingFinished()), box_,
                        SLOT(_q_editingFinished()));
    QObject::disconnect(box_->lineEdit(), SIGNAL(returnPressed()), box_, SLOT(_q_returnPressed()));
    // With NoInsert nothing typed is added to the box, so a row index is also the position in the
    // offered list.
    connect(box_, &QComboBox::activated, this,
            [this](int index) { picked_ = static_cast<size_t>(index); });
    // textEdited fires only for user typing, not for setEditText in offer; any keystroke after a
    // pick drops it, even if the text ends up unchanged.
    connect(box_->lineEdit(), &QLineEdit::textEdited, this, [this] { picked_.reset(); });

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName("CancelButton");
    // Only OK is default, so Enter accepts rather than cancels.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("印刷名を指定して下さい。"), this));
    layout->addWidget(box_);
    layout->addLayout(buttons);
}

void TSelectDlg::offer(const std::vector<print::PrintName>& list) {
    box_->clear();
    for (const print::PrintName& p : list)
        box_->addItem(sjis::toQString(p.name));
    // setEditText emits no activated, so the preset text is no pick; the reset below also drops a
    // pick made during an earlier offer.
    box_->setEditText(QString::fromUtf8(print::AddNewName));
    picked_.reset();
}

} // namespace torvane::print_ui
