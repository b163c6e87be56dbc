/*
 * Builds the list-print settings dialog and moves a print::ListPrintSettings value between the
 * files, the widgets and back. load reads the settings, falling back to defaults when the read
 * fails, and hands them to display, which keeps the whole value in settings_ and fills every
 * widget from it. shown lays the widget contents over a copy of settings_, so the font fields and
 * any other field the dialog has no widget for pass through unchanged. pickFont edits settings_
 * directly, and confirm writes shown(), closing only when the write succeeds. updateEnabled runs
 * after each radio toggle and after display, greying out what the chosen output mode ignores.
 */
#include "print/ui/TPrintPatDlg.h"

#include "common/FileError.h"
#include "common/ui/ButtonRow.h"
#include "common/ui/IntSpinEdit.h"
#include "common/ui/TwoListChooser.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvane {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QLineEdit* lineEdit(const char* name, int width) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

} // namespace

TPrintPatDlg::TPrintPatDlg(std::filesystem::path dataDirectory, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , dataDir_(std::move(dataDirectory))
    , prompts_(prompts) {
    setObjectName("PrintPatDlg");
    setWindowTitle(q("印刷設定"));
    // The default picker wraps QFontDialog; an empty optional on cancel makes pickFont leave the
    // stored font alone, and replacing this member swaps the dialog out without touching pickFont.
    chooseFont = [](const QFont& current, QWidget* parent) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, current, parent);
        return ok ? std::optional<QFont>(f) : std::nullopt;
    };
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* howMany = new QGroupBox(q("出力件数"));
    auto* hv = new QVBoxLayout(howMany);
    currentOnlyButton = new QRadioButton(q("現在表示されている１件のみ"));
    currentOnlyButton->setObjectName("CurrentOnlyButton");
    wholeListButton = new QRadioButton(q("全件（フィルタの状態）"));
    wholeListButton->setObjectName("WholeListButton");
    hv->addWidget(currentOnlyButton);
    hv->addWidget(wholeListButton);
    top->addWidget(howMany);
    auto* perJob = new QHBoxLayout;
    perJob->addWidget(new QLabel(q("１頁に印刷する件数")));
    perJobEdit = new ui::IntSpinEdit;
    perJobEdit->setObjectName("PerJobEdit");
    perJob->addWidget(perJobEdit);
    top->addLayout(perJob);
    auto* what = new QGroupBox(q("出力方法"));
    auto* wv = new QVBoxLayout(what);
    chosenFieldsButton = new QRadioButton(q("指定した項目のみ"));
    chosenFieldsButton->setObjectName("ChosenFieldsButton");
    screenButton = new QRadioButton(q("全項目（画面出力）"));
    screenButton->setObjectName("ScreenButton");
    wv->addWidget(chosenFieldsButton);
    wv->addWidget(screenButton);
    top->addWidget(what);
    v->addLayout(top);
    // Two groups of radio buttons, each its own.
    auto* g1 = new QButtonGroup(this);
    g1->addButton(currentOnlyButton);
    g1->addButton(wholeListButton);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(chosenFieldsButton);
    g2->addButton(screenButton);

    auto* order = new QGroupBox(q("出力順序"));
    auto* ov = new QVBoxLayout(order);
    chooser = new ui::TwoListChooser(q("出力しない項目"), q("出力する項目"));
    ov->addWidget(chooser);
    // Stretch factor 1 gives the field chooser all the spare height when the dialog grows.
    v->addWidget(order, 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(q("境界線の長さ")), 0, 0);
    borderEdit = new ui::IntSpinEdit;
    borderEdit->setObjectName("BorderEdit");
    bottom->addWidget(borderEdit, 0, 1);
    groupingBox = new QCheckBox(q("位取り点の付加"));
    groupingBox->setObjectName("GroupingBox");
    bottom->addWidget(groupingBox, 0, 2);
    fontButton = new QPushButton(q("印刷文字サイズ変更"));
    fontButton->setObjectName("FontButton");
    bottom->addWidget(fontButton, 0, 3);
    v->addLayout(bottom);

    titlePanel_ = new QWidget;
    auto* tp = new QGridLayout(titlePanel_);
    tp->setContentsMargins(0, 0, 0, 0);
    titleEdit = lineEdit("TitleEdit", 400);
    titlePositionEdit = lineEdit("TitlePositionEdit", 60);
    titleSizeEdit = lineEdit("TitleSizeEdit", 60);
    datePositionEdit = lineEdit("DatePositionEdit", 60);
    dateSizeEdit = lineEdit("DateSizeEdit", 60);
    tp->addWidget(new QLabel(q("表　題　名　称")), 0, 0);
    tp->addWidget(titleEdit, 0, 1);
    tp->addWidget(new QLabel(q("位置")), 0, 2);
    tp->addWidget(titlePositionEdit, 0, 3);
    tp->addWidget(new QLabel(q("サイズ")), 0, 4);
    tp->addWidget(titleSizeEdit, 0, 5);
    tp->addWidget(new QLabel(q("日付位置")), 1, 2);
    tp->addWidget(datePositionEdit, 1, 3);
    tp->addWidget(new QLabel(q("サイズ")), 1, 4);
    tp->addWidget(dateSizeEdit, 1, 5);
    v->addWidget(titlePanel_);

    auto* buttons = new ui::ButtonRow;
    v->addWidget(buttons);

    // Each switch makes one button lose its check and another gain it, so updateEnabled runs
    // twice; it only reads check states, so the repeat does no harm.
    for (QRadioButton* b : {currentOnlyButton, wholeListButton, chosenFieldsButton, screenButton})
        connect(b, &QRadioButton::toggled, this, &TPrintPatDlg::updateEnabled);
    connect(fontButton, &QPushButton::clicked, this, &TPrintPatDlg::pickFont);
    connect(buttons->ok(), &QPushButton::clicked, this, &TPrintPatDlg::confirm);
    connect(buttons->cancel(), &QPushButton::clicked, this, &QDialog::reject);
    // Filled once here so the widgets hold file values even before edit is called; edit reloads
    // anyway.
    load();
}

// The defaults are every printable field on the unchosen side and nothing chosen; they are shown
// only when the read throws, because the assignment is then skipped and the error is reported.
void TPrintPatDlg::load() {
    print::ListPrintSettings s;
    s.unchosen = print::printableFields();
    try {
        s = print::readListPrintSettings(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    display(s);
}

void TPrintPatDlg::display(const print::ListPrintSettings& s) {
    // Keeping the whole value preserves the font name, size and height, which have no widget, for
    // shown() and pickFont.
    settings_ = s;
    (s.currentOnly() ? currentOnlyButton : wholeListButton)->setChecked(true);
    (s.screenOutput() ? screenButton : chosenFieldsButton)->setChecked(true);
    perJobEdit->setText(sjis::toQString(s.perJob));
    borderEdit->setText(sjis::toQString(s.border));
    chooser->setLists(s.unchosen, s.chosen);
    titleEdit->setText(sjis::toQString(s.title));
    titlePositionEdit->setText(sjis::toQString(s.titlePosition));
    titleSizeEdit->setText(sjis::toQString(s.titleSize));
    datePositionEdit->setText(sjis::toQString(s.datePosition));
    dateSizeEdit->setText(sjis::toQString(s.dateSize));
    groupingBox->setChecked(s.grouping);
    // Called explicitly because setChecked on a button that is already checked emits no toggled,
    // so the enabled states would otherwise stay as they were.
    updateEnabled();
}

// Per-job count applies only to whole-list output of chosen fields; screen output disables
// everything field-related. E.g. current-only plus chosen fields disables just perJobEdit; screen
// output disables perJobEdit, the chooser, border, font button and title panel; groupingBox stays
// enabled in every case.
void TPrintPatDlg::updateEnabled() {
    const bool chosenFields = chosenFieldsButton->isChecked();
    perJobEdit->setEnabled(wholeListButton->isChecked() && chosenFields);
    chooser->setEnabled(chosenFields);
    borderEdit->setEnabled(chosenFields);
    fontButton->setEnabled(chosenFields);
    titlePanel_->setEnabled(chosenFields);
}

// Starts from settings_ so the font chosen by pickFont and unshown fields are written with the
// rest.
print::ListPrintSettings TPrintPatDlg::shown() const {
    print::ListPrintSettings s = settings_;
    s.howMany = currentOnlyButton->isChecked() ? 0 : 1;
    s.what = screenButton->isChecked() ? 1 : 0;
    s.perJob = sjis::fromQString(perJobEdit->text());
    s.border = sjis::fromQString(borderEdit->text());
    s.unchosen = chooser->left();
    s.chosen = chooser->right();
    s.title = sjis::fromQString(titleEdit->text());
    s.titlePosition = sjis::fromQString(titlePositionEdit->text());
    s.titleSize = sjis::fromQString(titleSizeEdit->text());
    s.datePosition = sjis::fromQString(datePositionEdit->text());
    s.dateSize = sjis::fromQString(dateSizeEdit->text());
    s.grouping = groupingBox->isChecked();
    return s;
}

void TPrintPatDlg::pickFont() {
    // The picker opens on the stored font; setPointSize needs a positive size, so a stored 0 or
    // negative size becomes 1.
    QFont current(sjis::toQString(settings_.fontName));
    current.setPointSize(std::max(settings_.fontSize, 1));
    if (const auto font = chooseFont(current, this)) {
        settings_.fontName = sjis::fromQString(font->family());
        // The height rounds pointSize×96/72 to the nearest integer by adding 36, half of 72,
        // before dividing, then negates it: 10 pt gives (960+36)/72 = 13, stored as −13.
        settings_.fontSize = font->pointSize();
        // The height as the font was measured on a 96-dpi screen.
        settings_.height = -((font->pointSize() * 96 + 36) / 72);
    }
}

// A failed write shows the error and returns without accepting, so the dialog stays open with the
// edits intact for another try or Cancel.
void TPrintPatDlg::confirm() {
    try {
        print::writeListPrintSettings(dataDir_, shown());
    } catch (const FileError& e) {
        prompts_.error(e.what());
        return;
    }
    accept();
}

// Reloading refills settings_ and every widget; exec returns Accepted only through confirm, so
// true means the write succeeded.
bool TPrintPatDlg::edit() {
    load();
    return exec() == QDialog::Accepted;
}

} // namespace torvane
