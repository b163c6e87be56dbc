/*
 * Edits the printer calibration sets in place: one framed panel per set with scale, offsets, pad
 * width, printer name and a calibration-sheet button. showEvent copies sets_ into the panels each
 * time the dialog opens, and the finished signal copies the panels back through keepSets however
 * the dialog closes. confirm also writes the sets to disk and accepts even when the write fails,
 * so the sets in force still change. Only panel 1, without its printer row, is visible until
 * setMultiPrinter reveals the rest. printSheet prints with the panel's current field values rather
 * than sets_, so unsaved edits can be tried on paper.
 */
#include "print/ui/TToolEditForm.h"

#include "common/FileError.h"
#include "common/ui/ButtonRow.h"
#include "common/ui/IntSpinEdit.h"
#include "print/CalibrationSheet.h"
#include "print/PrintNames.h"
#include "print/render/PageRenderer.h"
#include "print/ui/CalibrationSheetPrint.h"
#include "print/ui/PrintCommands.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {
namespace {

// Caps typed input at four characters in every calibration field.
constexpr int FieldCharacters = 4;

ui::IntSpinEdit* spinField(const char* name, const print::CalibrationRange& range) {
    auto* spin = new ui::IntSpinEdit;
    spin->setObjectName(name);
    spin->setRange(range.lowest, range.highest);
    spin->setMaxLength(FieldCharacters);
    spin->setFixedWidth(64);
    return spin;
}

QLabel* caption(const char* text) {
    return new QLabel(QString::fromUtf8(text));
}

// The trailing stretch keeps each row's widgets packed to the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* r = new QHBoxLayout;
    for (QWidget* w : widgets)
        r->addWidget(w);
    r->addStretch(1);
    return r;
}

} // namespace

TToolEditForm::TToolEditForm(std::filesystem::path dataDirectory, print::CalibrationSets& sets,
                             std::function<print_ui::PrinterChooser&()> chooser, Prompts& prompts,
                             QWidget* parent)
    : QDialog(parent)
    , dataDir_(std::move(dataDirectory))
    , sets_(sets)
    , chooser_(std::move(chooser))
    , prompts_(prompts) {
    setObjectName("ToolEditForm");
    setWindowTitle(QStringLiteral("印刷機能修正"));

    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"プリンターによって尺度が異なる場合があります。",
                             "その場合は、実際に印刷しながら尺度の左側を変更してください。"}) {
        QLabel* l = caption(line);
        l->setAlignment(Qt::AlignHCenter);
        layout->addWidget(l);
    }
    // panels_ is 0-based and k is 1-based; panel(k) uses at(), which throws for k outside
    // 1..Count.
    for (int k = 1; k <= print::CalibrationSets::Count; ++k) {
        panels_[static_cast<size_t>(k - 1)] = makePanel(k);
        layout->addWidget(panel(k).frame);
    }
    auto* help =
        caption("「調整用紙印刷」で印刷された十字の位置を定規で測り、用紙の端から「20,20」の十字の"
                "中心までが縦・横とも20mmになるよう印字位置縦・横を直してください（横が21mmなら横を"
                "1減らします）。上と左の定規の0から100までの長さが100mmと違うときは、プリンタ尺度の"
                "左側を「今の値×100÷測った長さ(mm)」にしてください。");
    help->setObjectName("SheetHelp");
    help->setWordWrap(true);
    layout->addWidget(help);
    buttons_ = new ui::ButtonRow;
    layout->addWidget(buttons_);
    // A fixed size constraint makes the dialog resize itself to its layout, so it grows when
    // setMultiPrinter shows the hidden panels.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons_->ok(), &QPushButton::clicked, this, &TToolEditForm::confirm);
    connect(buttons_->cancel(), &QPushButton::clicked, this, &QDialog::reject);
    // However it closes, what it holds is in force for printing.
    connect(this, &QDialog::finished, this, &TToolEditForm::keepSets);

    // Panel 1 without its printer name, until several printers are found.
    panel(1).printerRow->hide();
    // Hidden panels still hold their sets: keepSets reads every panel, visible or not, so sets 2
    // onward keep their loaded values.
    for (int k = 2; k <= print::CalibrationSets::Count; ++k)
        panel(k).frame->hide();
}

TToolEditForm::Panel TToolEditForm::makePanel(int k) {
    // The object names below repeat in every panel; the frame's name Panel1, Panel2 and so on
    // tells the panels apart.
    Panel p{};
    p.frame = new QFrame;
    p.frame->setObjectName(QString("Panel%1").arg(k));
    p.frame->setFrameShape(QFrame::StyledPanel);
    p.numerator = spinField("NumeratorEdit", print::NumeratorRange);
    p.denominator = spinField("DenominatorEdit", print::DenominatorRange);
    p.vertical = spinField("VerticalEdit", print::OffsetRange);
    p.horizontal = spinField("HorizontalEdit", print::OffsetRange);
    p.padWidth = spinField("PadWidthEdit", print::PadWidthRange);
    p.printer = new QComboBox;
    p.printer->setObjectName("PrinterCombo");
    p.printer->setEditable(true);
    p.printer->setInsertPolicy(QComboBox::NoInsert);
    p.printer->setMinimumWidth(220);
    // A wheel turned over the closed list must not change the printer of the set.
    p.printer->setFocusPolicy(Qt::StrongFocus);
    // Works with the focus policy above: eventFilter swallows wheel events until the box has
    // focus.
    p.printer->installEventFilter(this);
    p.sheetButton = new QPushButton(QStringLiteral("調整用紙印刷"));
    p.sheetButton->setObjectName("SheetButton");
    p.sheetButton->setAutoDefault(false);
    // k is captured by value, so each button prints the sheet of its own panel.
    connect(p.sheetButton, &QPushButton::clicked, this, [this, k] { printSheet(k); });

    auto* v = new QVBoxLayout(p.frame);
    v->addLayout(row({caption("プリンタ尺度："), p.numerator, caption("／"), p.denominator}));
    v->addLayout(row(
        {caption("印字位置縦："), p.vertical, caption("mm　横："), p.horizontal, caption("mm")}));
    v->addLayout(row({caption("印　字　幅　："), p.padWidth, caption("/10 （金額等の位置揃え）")}));
    p.printerRow = new QWidget;
    auto* printerLine = row({caption("プリンタ名："), p.printer});
    printerLine->setContentsMargins(0, 0, 0, 0);
    p.printerRow->setLayout(printerLine);
    v->addWidget(p.printerRow);
    v->addLayout(row({p.sheetButton}));
    return p;
}

// A wheel over an unfocused combo box is consumed by returning true; a focused box and every other
// event go on to the normal handling.
bool TToolEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* box = qobject_cast<QComboBox*>(watched);
        if (box && !box->hasFocus())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TToolEditForm::setMultiPrinter(const QStringList& printers) {
    multiPrinter_ = true;
    for (const Panel& p : panels_) {
        // clear() would wipe the edit text, so the name in each box is saved first and restored
        // after the printers are added; index −1 keeps the first printer from replacing it.
        const QString typed = p.printer->currentText();
        p.printer->clear();
        p.printer->addItems(printers);
        p.printer->setCurrentIndex(-1);
        p.printer->setEditText(typed);
    }
    panel(1).printerRow->show();
    for (int k = 2; k <= print::CalibrationSets::Count; ++k)
        panel(k).frame->show();
}

// Refreshed on every show, so the panels always start from the sets in force, including changes
// kept when the dialog last closed.
void TToolEditForm::showEvent(QShowEvent* event) {
    showSets();
    QDialog::showEvent(event);
}

void TToolEditForm::showSets() {
    for (int k = 1; k <= print::CalibrationSets::Count; ++k) {
        const print::CalibrationSet& s = sets_.set(k);
        const Panel& p = panel(k);
        p.numerator->setValue(s.numerator);
        p.denominator->setValue(s.denominator);
        p.vertical->setValue(s.vertical);
        p.horizontal->setValue(s.horizontal);
        p.padWidth->setValue(s.padWidth);
        // The name goes in as edit text, not matched to a list entry, so a printer missing from
        // the list is still shown.
        p.printer->setEditText(sjis::toQString(s.printer));
    }
}

print::CalibrationSet TToolEditForm::fieldValues(int k) const {
    const Panel& p = panel(k);
    print::CalibrationSet s;
    s.numerator = p.numerator->value();
    s.denominator = p.denominator->value();
    s.vertical = p.vertical->value();
    s.horizontal = p.horizontal->value();
    s.padWidth = p.padWidth->value();
    // On an editable box currentText is the edit-line text, so a typed name not in the list is
    // kept.
    s.printer = sjis::fromQString(p.printer->currentText());
    return s;
}

// Runs on OK, Cancel and Escape alike through finished; on OK it runs twice, first in confirm and
// again when accept emits finished, with the same values.
void TToolEditForm::keepSets() {
    for (int k = 1; k <= print::CalibrationSets::Count; ++k)
        sets_.set(k) = fieldValues(k);
}

void TToolEditForm::confirm() {
    keepSets();
    try {
        // A write failure is only reported; the dialog still accepts, and the sets in force
        // already hold the fields.
        sets_.write(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    accept();
}

void TToolEditForm::printSheet(int k) {
    QPrinter printer(QPrinter::HighResolution);
    // Resolution and full-page mode are set before the chooser and again after it.
    printer.setResolution(print::render::DotsPerInch);
    printer.setFullPage(true);
    // A cancelled chooser prints nothing.
    if (!chooser_().choose(printer, this))
        return;
    // The dialog may have set its own resolution and margins.
    printer.setResolution(print::render::DotsPerInch);
    printer.setFullPage(true);
    // Paper size in millimetres is truncated to whole numbers: US Letter, 215.9 × 279.4 mm, is
    // planned as 215 × 279.
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    const print::CalibrationSheet sheet =
        print::planCalibrationSheet(fieldValues(k), k, print::Millimetres(int(paper.width())),
                                    print::Millimetres(int(paper.height())));
    sjis::Bytes face;
    try {
        face = print::readFontFace(dataDir_);
    } catch (const FileError& e) {
        // A failed font-face read is reported, yet the sheet still prints with face left as it was
        // before the read.
        prompts_.error(e.what());
    }
    print_ui::printCalibrationSheet(printer, sheet, sjis::toQString(face), prompts_);
}

} // namespace torvane
