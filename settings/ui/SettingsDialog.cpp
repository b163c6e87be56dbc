#include "settings/ui/SettingsDialog.h"

#include "common/FileError.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane::settings_ui {

SettingsDialog::SettingsDialog(std::filesystem::path file, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , file_(std::move(file))
    , prompts_(prompts) {
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QString::fromUtf8("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::optional<SettingsLines> SettingsDialog::readFile() const {
    return settings::readOrReport(file_, prompts_);
}

void SettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Before the dialog takes the focus, which would otherwise go to OK (the buttons are
    // made first) and let Enter write the old value.
    if (!firstBox_)
        return;
    firstBox_->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(firstBox_))
        line->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(firstBox_))
        spin->selectAll();
}

void SettingsDialog::confirm() {
    // A failed write is said; the dialog closes all the same and the values stay in force.
    try {
        settings::write(file_, lines());
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    accept();
}

ui::IntSpinEdit* SettingsDialog::numberRow(const char* label, int32_t step) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(label)));
    auto* spin = new ui::IntSpinEdit;
    spin->setObjectName("SpinEdit1");
    spin->setSingleStep(step);
    spin->setMinimumWidth(120);
    row->addWidget(spin);
    body_->addLayout(row);
    return spin;
}

} // namespace torvane::settings_ui
