/*
 * Builds the About box, which shows the program's name in a larger bold font, the statement
 * program's version as the application reports it, and an OK button that accepts the dialog.
 */
#include "app/TVersionDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

TVersionDlg::TVersionDlg(QWidget* parent)
    : QDialog(parent) {
    setObjectName("VersionDlg");
    setWindowTitle(QString::fromUtf8("バージョン情報"));
    auto* v = new QVBoxLayout(this);
    auto* name = new QLabel(QString::fromUtf8("Torvane For Win32"));
    QFont f = name->font();
    // Six points above the label's default size, so the name stands out over the version line.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    name->setFont(f);
    v->addWidget(name);
    v->addWidget(new QLabel(
        QString::fromUtf8("修理明細書 バージョン %1").arg(QCoreApplication::applicationVersion())));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    v->addWidget(buttons);
}

} // namespace torvane
