/*
 * Builds the 利益計算 dialog and keeps its boxes in step with the sums handed in by setSums. A toggled
 * checkbox recomputes every box through profit::compute. A change of the percentage first
 * recomputes the parts share and then refreshes only the parts and billed boxes. The percentage,
 * the tax choice, the five include boxes and 期間指定 are read from the Total settings file when the
 * dialog is built and written back each time it closes, whatever the result.
 */
#include "profit/ui/TTotalDlg.h"

#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/ui/FieldBoxes.h"
#include "common/ui/IntSpinEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Every amount box is read-only: its text is set only by showAmounts and percentChanged.
QLineEdit* amountBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(110);
    return box;
}

QLabel* sign(const char* text) {
    auto* l = new QLabel(q(text));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

TTotalDlg::TTotalDlg(std::filesystem::path dataDirectory, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , dataDir_(std::move(dataDirectory))
    , prompts_(prompts) {
    setObjectName("TotalDlg");
    setWindowTitle(q("利益計算"));

    // The expense rows side by side, above the bottom row.
    auto* expenses = new QHBoxLayout;
    // Each expense row is its own widget so that setRows can hide the whole row (title, box and
    // checkbox together); the object names count from 1, ExpenseEdit1 to ExpenseEdit5.
    for (int k = 0; k < profit::ExpenseRows; ++k) {
        auto* row = new QWidget(this);
        auto* g = new QGridLayout(row);
        g->setContentsMargins(0, 0, 0, 0);
        expenseTitles_[k] = ui::captionLabel(QString());
        ExpenseEdits[k] = amountBox(row, QString("ExpenseEdit%1").arg(k + 1));
        IncludeCheckBoxes[k] = new QCheckBox(q("計算に含む"), row);
        IncludeCheckBoxes[k]->setObjectName(QString("IncludeCheckBox%1").arg(k + 1));
        IncludeCheckBoxes[k]->setChecked(true);
        g->addWidget(expenseTitles_[k], 0, 0);
        g->addWidget(ExpenseEdits[k], 1, 0);
        g->addWidget(sign("＋"), 1, 1);
        g->addWidget(IncludeCheckBoxes[k], 2, 0);
        expenseRows_[k] = row;
        expenses->addWidget(row);
        // Toggling an include box recomputes every box from the stored sums.
        connect(IncludeCheckBoxes[k], &QCheckBox::toggled, this, &TTotalDlg::showAmounts);
    }
    expenses->addStretch();

    // 部品代合計 (its share) + 作業工賃合計 + 消費税 = 請求額.
    auto* bottom = new QGridLayout;
    PartsEdit = amountBox(this, "PartsEdit");
    LabourEdit = amountBox(this, "LabourEdit");
    TaxEdit = amountBox(this, "TaxEdit");
    BilledEdit = amountBox(this, "BilledEdit");
    PercentEdit = new ui::IntSpinEdit(this);
    PercentEdit->setObjectName("PercentEdit");
    // The range is 0 to 100 in steps of 5; the default of 100 counts the whole parts total as
    // profit.
    PercentEdit->setRange(0, 100);
    PercentEdit->setSingleStep(5);
    PercentEdit->setValue(100);
    PercentEdit->setMaximumWidth(60);
    auto* parts = new QHBoxLayout;
    parts->addWidget(PartsEdit);
    parts->addWidget(PercentEdit);
    parts->addWidget(new QLabel(q("％")));
    const char* titles[] = {"部 品 代 合 計", "作業工賃合計", "消　費　税", "請　求　額"};
    // The captions take the even columns 0, 2, 4 and 6 above the amounts, and the odd columns
    // between them hold the ＋ and ＝ signs.
    for (int i = 0; i < 4; ++i) {
        bottom->addWidget(ui::captionLabel(q(titles[i])), 0, i * 2);
    }
    bottom->addLayout(parts, 1, 0);
    bottom->addWidget(sign("＋"), 1, 1);
    bottom->addWidget(LabourEdit, 1, 2);
    bottom->addWidget(sign("＋"), 1, 3);
    bottom->addWidget(TaxEdit, 1, 4);
    bottom->addWidget(sign("＝"), 1, 5);
    bottom->addWidget(BilledEdit, 1, 6);

    TaxCheckBox = new QCheckBox(q("税込み計算"), this);
    TaxCheckBox->setObjectName("TaxCheckBox");
    PeriodCheckBox = new QCheckBox(q("期間指定"), this);
    PeriodCheckBox->setObjectName("PeriodCheckBox");
    // Ticked by default; readSettings below may clear it from the file.
    PeriodCheckBox->setChecked(true);
    PasswordButton = new QPushButton(q("パスワードの設定"), this);
    PasswordButton->setObjectName("PasswordButton");
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TaxCheckBox);
    buttons->addWidget(PeriodCheckBox);
    buttons->addStretch();
    buttons->addWidget(PasswordButton);
    buttons->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(expenses);
    layout->addLayout(bottom);
    layout->addLayout(buttons);

    for (QCheckBox* box : {TaxCheckBox, PeriodCheckBox})
        connect(box, &QCheckBox::toggled, this, &TTotalDlg::showAmounts);
    // Every text change of the percentage recomputes the parts share and the billed amount, but
    // leaves the other boxes as they are.
    connect(PercentEdit, &ui::IntSpinEdit::textChanged, this, &TTotalDlg::percentChanged);
    connect(PasswordButton, &QPushButton::clicked, this, &TTotalDlg::passwordRequested);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // This is read last, once every box exists, so the file's values override the defaults set
    // above; the toggled signals already fire here, while sums_ is still all zero.
    readSettings();
}

void TTotalDlg::readSettings() {
    const auto lines = settings::readOrReport(dataDir_ / files::Total, prompts_);
    if (!lines)
        return;
    PercentEdit->setText(sjis::toQString(lines->line(1)));
    TaxCheckBox->setChecked(settings::flag(lines->line(2)));
    for (int k = 0; k < profit::ExpenseRows; ++k)
        IncludeCheckBoxes[k]->setChecked(settings::flag(lines->line(static_cast<size_t>(k) + 3)));
    PeriodCheckBox->setChecked(settings::flag(lines->line(8)));
}

void TTotalDlg::writeSettings() {
    // The lines keep the order that readSettings expects: percentage, tax, the five include boxes
    // and 期間指定.
    std::vector<sjis::Bytes> lines{sjis::fromQString(PercentEdit->text()),
                                   settings::flagText(TaxCheckBox->isChecked())};
    for (QCheckBox* box : IncludeCheckBoxes)
        lines.push_back(settings::flagText(box->isChecked()));
    lines.push_back(settings::flagText(PeriodCheckBox->isChecked()));
    try {
        settings::write(dataDir_ / files::Total, lines);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
}

void TTotalDlg::done(int result) {
    // Accepting and rejecting both pass through done, so the choices are saved however the dialog
    // is closed.
    writeSettings();
    QDialog::done(result);
}

void TTotalDlg::setRows(const std::array<QString, profit::ExpenseRows>& titles) {
    for (int k = 0; k < profit::ExpenseRows; ++k) {
        expenseTitles_[k]->setText(titles[k]);
        // Row 1 (諸費用) stays visible even without a title; rowsShown applies the same rule to the
        // label texts.
        expenseRows_[k]->setVisible(k == 0 || !titles[k].isEmpty());
    }
}

std::array<bool, profit::ExpenseRows> TTotalDlg::rowsShown() const {
    std::array<bool, profit::ExpenseRows> shown{};
    for (int k = 0; k < profit::ExpenseRows; ++k)
        shown[k] = k == 0 || !expenseTitles_[k]->text().isEmpty();
    return shown;
}

void TTotalDlg::setPanelColour(const QColor& colour) {
    ui::colourTitlePanels(this, colour);
}

void TTotalDlg::setSums(const profit::Sums& sums) {
    sums_ = sums;
    // The share is kept in partsShare_ so that showAmounts can reuse it; only setSums and
    // percentChanged recompute it.
    partsShare_ = profit::partsShare(sums_, PercentEdit->value());
    showAmounts();
}

profit::Choices TTotalDlg::choices() const {
    profit::Choices c;
    c.percent = PercentEdit->value();
    c.taxIncluded = TaxCheckBox->isChecked();
    for (int k = 0; k < profit::ExpenseRows; ++k)
        c.included[k] = IncludeCheckBoxes[k]->isChecked();
    return c;
}

void TTotalDlg::showAmounts() {
    // choices() is read afresh on every call, so the boxes follow the checkboxes as they stand
    // now.
    const profit::Shown shown = profit::compute(sums_, choices(), partsShare_);
    const auto show = [](QLineEdit* box, int32_t amount) {
        box->setText(sjis::toQString(profit::amountText(amount)));
    };
    for (int k = 0; k < profit::ExpenseRows; ++k)
        show(ExpenseEdits[k], shown.expenses[k]);
    show(PartsEdit, shown.partsShare);
    show(LabourEdit, shown.labour);
    show(TaxEdit, shown.tax);
    show(BilledEdit, shown.billed);
}

void TTotalDlg::percentChanged() {
    // Only the parts share and the amount billed follow the percentage.
    partsShare_ = profit::partsShare(sums_, PercentEdit->value());
    // compute runs in full, but only two boxes are written; the expense, labour and tax boxes keep
    // their text.
    const profit::Shown shown = profit::compute(sums_, choices(), partsShare_);
    PartsEdit->setText(sjis::toQString(profit::amountText(shown.partsShare)));
    BilledEdit->setText(sjis::toQString(profit::amountText(shown.billed)));
}

} // namespace torvane
