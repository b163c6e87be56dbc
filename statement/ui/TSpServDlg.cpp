/*
 * Asks for a discount percentage with a 0 to 100 spin box and returns its text after the modal
 * run.
 */
#include "statement/ui/TSpServDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace torvane {

TSpServDlg::TSpServDlg(QWidget* parent)
    : EnterClosesDialog(parent) {
    setObjectName("SpServDlg");
    setWindowTitle(QString::fromUtf8("特別値引きの選択"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QString::fromUtf8("作業工賃の割合"));
    auto* h = new QHBoxLayout(frame);
    percent_ = new QSpinBox;
    percent_->setObjectName("PercentEdit");
    percent_->setRange(0, 100);
    // Set only here, so between runs the box keeps the value last entered.
    percent_->setValue(0);
    h->addWidget(percent_);
    h->addWidget(new QLabel(QString::fromUtf8("％引き")));
    v->addWidget(frame);
}

sjis::Bytes TSpServDlg::ask() {
    percent_->setFocus();
    // Selected so the first key typed replaces the old value.
    percent_->selectAll();
    exec();
    return percent_->text().toStdString();
}

} // namespace torvane
