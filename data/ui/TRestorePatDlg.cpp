/*
 * Builds the 「リストア選択」 dialog: a two-list chooser in a group box, with OK(&Y) and ｷｬﾝｾﾙ wired to
 * accept and reject. ask runs it modally and returns the right list, the field for each file
 * column in order, or nothing when cancelled.
 */
#include "data/ui/TRestorePatDlg.h"

#include "common/ui/TwoListChooser.h"
#include "data/Backup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

TRestorePatDlg::TRestorePatDlg(QWidget* parent)
    : QDialog(parent) {
    setObjectName("RestorePatDlg");
    setWindowTitle(QString::fromUtf8("リストア選択"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QString::fromUtf8("リストア順序"));
    auto* fv = new QVBoxLayout(frame);
    chooser_ = new ui::TwoListChooser(QString::fromUtf8("リストアしない項目"),
                                      QString::fromUtf8("リストアする項目"));
    fv->addWidget(chooser_);
    v->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QString::fromUtf8("OK(&Y)"));
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"));
    cancel->setObjectName("CancelButton");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // At first every column of a backup is left out.
    std::vector<std::string> all;
    // backupColumns gives UTF-8 names; they are turned into CP932 because the chooser and the
    // returned map work in CP932 bytes.
    for (const std::string& name : data::backupColumns(false))
        all.push_back(sjis::fromUtf8(name));
    // The lists are filled only here, so each later ask opens with whatever the user left in them.
    chooser_->setLists(all, {});
}

std::optional<std::vector<sjis::Bytes>> TRestorePatDlg::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The right list's order is the file's column order.
    return chooser_->right();
}

} // namespace torvane
