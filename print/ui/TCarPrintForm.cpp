/*
 * A dialog that edits print patterns stored in four parallel tables: layout, X positions, Y
 * positions and sizes. Data-bound controls reach those tables through `DataLink`s, and the
 * `SheetView` previews the pattern. Choosing an item by scroll bar, label press or drag rebinds
 * the item controls to the fields numbered after that item. Every position change, whether from a
 * scroll bar, typed text, a drag or an arrow key, goes through `setPosition` and `applyPosition`,
 * which clamp it to the sheet and post it. The navigator moves the layout table, and
 * `followLayout` keeps the other three tables on the same record. `syncing_` stops values that
 * code puts into scroll bars from being written back. `done` saves or cancels and then writes the
 * print-name list.
 */
#include "print/ui/TCarPrintForm.h"

#include "common/FileError.h"
#include "common/Prompts.h"
#include "common/ui/DBCheckBox.h"
#include "common/ui/DBComboBox.h"
#include "common/ui/DBEdit.h"
#include "common/ui/DataControls.h"
#include "common/ui/DataLink.h"
#include "common/ui/TRestorePos.h"
#include "print/ItemText.h"
#include "print/LayoutEditing.h"
#include "print/render/FormImage.h"
#include "print/ui/SheetView.h"
#include "store/Table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane::print_ui {
namespace {

// Turns a UTF-8 string literal into a `QString`.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Makes the numeric suffix of per-item field names; for item 12 the size field is "サイズ12".
std::string digits(int n) {
    return std::to_string(n);
}

class DialogChoices final : public EditorChoices {
public:
    // The open dialog starts in the given folder and lists .jpg and .bmp files. An empty string
    // means it was cancelled.
    QString imageFile(QWidget* parent, const QString& folder) override {
        return QFileDialog::getOpenFileName(parent, q("印刷フォーム"), folder,
                                            q("ｲﾒｰｼﾞﾌｧｲﾙ (*.jpg *.bmp)"));
    }
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override {
        bool ok = false;
        // Only scalable fonts are offered; cancelling gives no font.
        const QFont f = QFontDialog::getFont(&ok, initial, parent, q("文字フォント"),
                                             QFontDialog::ScalableFonts);
        return ok ? std::optional<QFont>(f) : std::nullopt;
    }
};

// A stored whole number of the current record; no value or no field reads 0.
int64_t whole(const store::Table& t, const std::string& field) {
    const int index = t.fieldIndex(field);
    // A field that does not exist reads 0.
    if (index < 0)
        return 0;
    const store::Value v = t.value(index);
    // A value that is not an integer is converted by truncation toward zero, so 12.7 reads 12 and
    // -3.9 reads -3.
    return v.isInteger() ? v.integer() : static_cast<int64_t>(v.number());
}

} // namespace

// `face` is held by reference, so a font picked here changes the face that printing uses too.
TCarPrintForm::TCarPrintForm(std::filesystem::path dataDirectory, print::PatternTables& tables,
                             sjis::Bytes& face, const store::Table& statements,
                             const Workshop& workshop, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , dataDir_(std::move(dataDirectory))
    , tables_(tables)
    , face_(face)
    , fields_(statements)
    , workshop_(workshop)
    , prompts_(prompts)
    , choices_(std::make_unique<DialogChoices>())
    , layoutLink_(new ui::DataLink(tables.layout(), this))
    , xLink_(new ui::DataLink(tables.positionsX(), this))
    , yLink_(new ui::DataLink(tables.positionsY(), this))
    , sizeLink_(new ui::DataLink(tables.sizes(), this)) {
    setObjectName("TCarPrintForm");
    setWindowTitle(q("印刷設定"));
    buildWindow();
    connectControls();
    // A saved layout record names its pair of the print-name list.
    tables_.layout().afterPost = [this](store::Table& t) {
        // The record number of the saved layout record picks which pair of the name list gets the
        // new name.
        print::nameSaved(names_, t.recNo(), t.text("印刷名"));
    };
    // `buildWindow` has set the maximum size by now, so the dialog opens at 620 × 400.
    resize(maximumSize());
    // The key and value names are set before `restore`, which reads the remembered position under
    // them.
    position_ = new TRestorePos(this);
    position_->KeyName = QStringLiteral("Torvane");
    position_->setValueNames(QStringLiteral("Print"));
    position_->restore();
}

TCarPrintForm::~TCarPrintForm() {
    // The hook captures this dialog, so it is cleared before the dialog goes away; the layout
    // table outlives it.
    tables_.layout().afterPost = nullptr;
}

void TCarPrintForm::setChoices(std::unique_ptr<EditorChoices> choices) {
    choices_ = std::move(choices);
}

// ------------------------------------------------------------------ the window

void TCarPrintForm::buildWindow() {
    // This limit also sets the opening size, which the constructor applies after the window is
    // built.
    setMaximumSize(620, 400);
    const auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    const auto caption = [this](const char* text) { return new QLabel(q(text), this); };

    // Top row: the navigator and the pattern's sheet.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(4);
    top->setVerticalSpacing(2);
    top->addWidget(caption("印刷タイプ："), 0, 0);
    auto* navigator = new QHBoxLayout;
    navigator->setSpacing(0);
    const char* arrows[] = {"|◀", "◀", "▶", "▶|", "＋"};
    const char* names[] = {"FirstButton", "PriorButton", "NextButton", "LastButton",
                           "InsertButton"};
    // The button index passed to `navigate` follows this order: 0 first, 1 prior, 2 next, 3 last
    // and 4 new. Reordering the arrays would change what each button does.
    for (int b = 0; b < 5; ++b) {
        auto* button = named(new QToolButton(this), names[b]);
        button->setText(q(arrows[b]));
        // Without focus, a click on a navigator button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, b] { navigate(b); });
        navigator->addWidget(button);
    }
    recordPanel_ = named(new QLabel(this), "RecordPanel");
    navigator->addWidget(recordPanel_);
    top->addLayout(navigator, 1, 0);
    top->addWidget(caption("印刷名："), 0, 1);
    nameEdit_ = named(new ui::DBEdit(*layoutLink_, "印刷名", this), "NameEdit");
    top->addWidget(nameEdit_, 1, 1);
    top->addWidget(caption("印刷フォーム："), 0, 2);
    auto* form = new QHBoxLayout;
    formEdit_ = named(new ui::DBEdit(*layoutLink_, "印刷フォーム", this), "FormEdit");
    browseButton_ = named(new QPushButton(q("参照"), this), "BrowseButton");
    browseButton_->setAutoDefault(false);
    form->addWidget(formEdit_);
    form->addWidget(browseButton_);
    top->addLayout(form, 1, 2);
    // Each sheet-size edit sits in its own column of the top grid, with a caption above and "mm"
    // beside it.
    const auto sizeField = [&](const char* text, const char* field, const char* name, int column) {
        top->addWidget(caption(text), 0, column);
        auto* row = new QHBoxLayout;
        auto* edit = named(new ui::DBEdit(*layoutLink_, field, this), name);
        edit->setMaximumWidth(48);
        row->addWidget(edit);
        row->addWidget(caption("mm"));
        top->addLayout(row, 1, column);
        return edit;
    };
    widthEdit_ = sizeField("印刷横サイズ：", "印刷サイズＸ", "WidthEdit", 3);
    heightEdit_ = sizeField("印刷縦サイズ：", "印刷サイズＹ", "HeightEdit", 4);
    top->addWidget(caption("尺度："), 0, 5);
    auto* scale = new QHBoxLayout;
    scale->addWidget(caption("1/"));
    scaleBox_ = named(new QComboBox(this), "ScaleComboBox");
    // Entries run from 1 to 5 and the box starts at "2". Text typed into it is not added to the
    // list; `previewScale` parses whatever text is there.
    scaleBox_->setEditable(true);
    scaleBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int s = 1; s <= 5; ++s)
        scaleBox_->addItem(QString::number(s));
    scaleBox_->setCurrentIndex(1);
    scaleBox_->setMaximumWidth(48);
    scale->addWidget(scaleBox_);
    top->addLayout(scale, 1, 5);

    // Left column: the item number, the item panel, the two check boxes.
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* no = new QHBoxLayout;
    no->addWidget(caption("NO."));
    noPanel_ = named(new QLabel("1", this), "NoPanel");
    noPanel_->setFrameShape(QFrame::Panel);
    noPanel_->setFrameShadow(QFrame::Sunken);
    noPanel_->setMinimumWidth(32);
    no->addWidget(noPanel_);
    noScrollBar_ = named(new QScrollBar(Qt::Horizontal, this), "NoScrollBar");
    // Positions 1..ItemCount are item numbers, so the bar's value is always a valid item.
    noScrollBar_->setRange(1, print::ItemCount);
    noScrollBar_->setPageStep(5);
    noScrollBar_->setMinimumWidth(150);
    no->addWidget(noScrollBar_, 1);
    left->addLayout(no);

    posSetPanel_ = named(new QWidget(this), "PosSetPanel");
    auto* panel = new QGridLayout(posSetPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setVerticalSpacing(2);
    panel->addWidget(new QLabel(q("項目名"), posSetPanel_), 0, 0);
    // The item controls start on item 1's fields; `chooseItem` rebinds them to each item chosen
    // later.
    itemBox_ = named(new ui::DBComboBox(*layoutLink_, "項目1", posSetPanel_), "MenuDBComboBox");
    for (const std::string& entry : print::itemBoxEntries())
        itemBox_->addItem(QString::fromStdString(entry));
    itemBox_->setMaxVisibleItems(20);
    itemBox_->setMinimumContentsLength(12);
    itemBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    panel->addWidget(itemBox_, 0, 1, 1, 2);
    dateWidthCaption_ = new QLabel(q("日付の幅"), posSetPanel_);
    panel->addWidget(dateWidthCaption_, 1, 0);
    dateWidthBox_ =
        named(new ui::DBComboBox(*layoutLink_, "日付の幅", posSetPanel_), "DateWidthBox");
    for (int w = 0; w <= 10; ++w)
        dateWidthBox_->addItem(QString::number(w));
    panel->addWidget(dateWidthBox_, 1, 1);
    // Builds one coordinate row: a bound edit, a scroll bar, and a label showing the value in
    // millimetres. The created widgets are returned through the reference parameters.
    const auto axisRow = [&](int row, const char* text, ui::DataLink& link, const char* field,
                             Qt::Orientation orientation, const char* edit, const char* bar,
                             const char* mm, ui::DBEdit*& editOut, QScrollBar*& barOut,
                             QLabel*& mmOut) {
        panel->addWidget(new QLabel(q(text), posSetPanel_), row, 0);
        editOut = named(new ui::DBEdit(link, field, posSetPanel_), edit);
        editOut->setMaximumWidth(56);
        panel->addWidget(editOut, row, 1);
        barOut = named(new QScrollBar(orientation, posSetPanel_), bar);
        barOut->setPageStep(10);
        if (orientation == Qt::Horizontal)
            barOut->setMinimumWidth(90);
        mmOut = named(new QLabel(posSetPanel_), mm);
        auto* box = new QHBoxLayout;
        box->addWidget(barOut, 1);
        box->addWidget(mmOut);
        box->addWidget(new QLabel("mm", posSetPanel_));
        panel->addLayout(box, row, 2);
    };
    axisRow(2, "Ｙ座標", *yLink_, "Ｙ座標1", Qt::Vertical, "YEdit", "YScrollBar", "YMmPanel",
            yEdit_, yScrollBar_, yMmPanel_);
    yScrollBar_->setMinimumHeight(40);
    panel->addWidget(new QLabel(q("文字サイズ"), posSetPanel_), 3, 0);
    sizeBox_ = named(new ui::DBComboBox(*sizeLink_, "サイズ1", posSetPanel_), "SizeBox");
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizeBox_->addItem(QString::number(s));
    panel->addWidget(sizeBox_, 3, 1);
    panel->addWidget(new QLabel(q("文字フォント"), posSetPanel_), 4, 0);
    fontField_ = named(new QLineEdit(posSetPanel_), "FontField");
    fontField_->setReadOnly(true);
    // The field is read-only; a press on it is caught by the event filter and opens the font
    // dialog.
    fontField_->installEventFilter(this);
    panel->addWidget(fontField_, 4, 1, 1, 2);
    axisRow(5, "Ｘ座標", *xLink_, "Ｘ座標1", Qt::Horizontal, "XEdit", "XScrollBar", "XMmPanel",
            xEdit_, xScrollBar_, xMmPanel_);
    // The item panel stays hidden until the edit-mode check box is ticked.
    posSetPanel_->setVisible(false);
    left->addWidget(posSetPanel_);
    left->addStretch();
    editMode_ = named(new QCheckBox(q("修正モード"), this), "EditModeCheck");
    left->addWidget(editMode_);
    dateShow_ = named(new ui::DBCheckBox(*layoutLink_, "日付の表示", q("日付の年月日の表示"), this),
                      "DateShowCheck");
    left->addWidget(dateShow_);

    // Right: the sheet and the two options below it.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    sheetArea_ = named(new QScrollArea(this), "SheetArea");
    sheetArea_->setBackgroundRole(QPalette::Dark);
    // `setSheet` gives the view a fixed size, which the scroll area scrolls over at larger scales.
    sheet_ = new SheetView(sheetArea_);
    sheetArea_->setWidget(sheet_);
    right->addWidget(sheetArea_, 1);
    problems_ = named(new QLabel(this), "ProblemLabel");
    problems_->setStyleSheet("color: #c00000;");
    problems_->setWordWrap(true);
    problems_->setVisible(false);
    right->addWidget(problems_);
    auto* options = new QHBoxLayout;
    continuous_ =
        named(new ui::DBCheckBox(*layoutLink_, "連続印刷", q("連続印刷"), this), "ContinuousCheck");
    printForm_ =
        named(new ui::DBCheckBox(*layoutLink_, "印刷フォームの印刷", q("印刷フォームの印刷"), this),
              "PrintFormCheck");
    options->addWidget(continuous_);
    options->addWidget(printForm_);
    options->addStretch();
    right->addLayout(options);

    // Bottom: OK and ｷｬﾝｾﾙ at a third and two thirds of the row, the calibration button.
    buttonRow_ = new QWidget(this);
    buttonRow_->setFixedHeight(32);
    okButton_ = named(new QPushButton(q("OK(&Y)"), buttonRow_), "OKButton");
    cancelButton_ = named(new QPushButton(q("ｷｬﾝｾﾙ"), buttonRow_), "CancelButton");
    for (QPushButton* b : {okButton_, cancelButton_}) {
        b->setAutoDefault(false);
        b->resize(75, 25);
    }
    calibrationButton_ = named(new QToolButton(buttonRow_), "CalibrationButton");
    calibrationButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    calibrationButton_->setToolTip(q("印刷位置の調整"));
    calibrationButton_->resize(28, 25);

    auto* middle = new QHBoxLayout;
    auto* leftColumn = new QWidget(this);
    leftColumn->setFixedWidth(250);
    left->setContentsMargins(0, 0, 0, 0);
    leftColumn->setLayout(left);
    middle->addWidget(leftColumn, 0);
    middle->addLayout(right, 1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(6, 6, 6, 4);
    whole->setSpacing(4);
    whole->addLayout(top);
    whole->addLayout(middle, 1);
    whole->addWidget(buttonRow_);

    // A turn of the wheel over a drop-down would pick one of its entries for the item.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->installEventFilter(this);
}

void TCarPrintForm::connectControls() {
    connect(editMode_, &QCheckBox::toggled, posSetPanel_, &QWidget::setVisible);
    // Values the code puts into the bar while syncing are ignored; only the user's moves choose an
    // item.
    connect(noScrollBar_, &QScrollBar::valueChanged, this, [this](int n) {
        if (!syncing_)
            chooseItem(n);
    });
    connect(scaleBox_, &QComboBox::currentTextChanged, this, [this] { layOut(); });
    connect(sheet_, &SheetView::labelPressed, this, [this](int n) {
        // A press on the label that is already current does nothing, so it neither saves nor
        // refreshes again.
        if (n != current_)
            chooseItem(n);
    });
    connect(sheet_, &SheetView::labelDragged, this, &TCarPrintForm::dragTo);
    connect(sheet_, &SheetView::nudged, this, &TCarPrintForm::moveCurrentBy);

    // The positions: a scroll bar writes the field, a typed value is the field; either way
    // it is saved at once, held on the sheet and shown.
    for (Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = axis == Qt::Horizontal ? xScrollBar_ : yScrollBar_;
        ui::DBEdit* edit = axis == Qt::Horizontal ? xEdit_ : yEdit_;
        connect(bar, &QScrollBar::valueChanged, this, [this, axis](int v) {
            if (!syncing_)
                setPosition(axis, v);
        });
        // Runs after the box has written what was typed.
        connect(edit, &QLineEdit::textEdited, this, [this, axis](const QString& text) {
            // Half-typed text ("-") waits for its number; the box checks it on leaving.
            bool number = false;
            text.trimmed().toLongLong(&number);
            // "-" or "" waits, while "-5" or "120" is clamped, saved and shown at once.
            if (number)
                applyPosition(axis);
        });
    }
    connect(itemBox_, &ui::DBComboBox::textTyped, this, &TCarPrintForm::refreshCurrent);
    connect(itemBox_, &QComboBox::activated, this, &TCarPrintForm::refreshCurrent);
    // Only the current item's size field refreshes the label. Changes to other items' sizes are
    // ignored here.
    connect(sizeLink_, &ui::DataLink::fieldChanged, this, [this](int f) {
        if (f == tables_.sizes().fieldIndex("サイズ" + digits(current_)))
            refreshLabelSize();
    });
    connect(layoutLink_, &ui::DataLink::fieldChanged, this, [this](int f) {
        const store::Table& t = tables_.layout();
        const std::string& field = t.field(f).name;
        if (field == "印刷フォーム") {
            // A changed form name reloads and shows the form image at once.
            showImage();
        } else if (field == "日付の表示" || field == "日付の幅" || field == "印刷サイズＸ" ||
                   field == "印刷サイズＹ") {
            // Outside the table's own notification: the record is saved and the sheet
            // laid out again (日付の幅 only refreshes the current item).
            QMetaObject::invokeMethod(
                this,
                [this, field] {
                    // For 日付の表示 the record is not saved here; the sheet is only laid out again.
                    if (field != "日付の表示")
                        ui::guarded([this] { tables_.layout().checkBrowseMode(); });
                    if (field == "日付の幅")
                        refreshCurrent();
                    else
                        layOut();
                },
                Qt::QueuedConnection);
        }
    });
    connect(browseButton_, &QPushButton::clicked, this, &TCarPrintForm::chooseImage);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(calibrationButton_, &QToolButton::clicked, this, [this] {
        emit calibrationRequested();
        // Besides the signal, a directly set callback runs when there is one.
        if (onCalibration)
            onCalibration();
    });
}

// ------------------------------------------------------------------ opening

bool TCarPrintForm::openPattern(int number) {
    try {
        // The name list is read afresh each time a pattern is opened. On a read error it is
        // reported, and the editor works with an empty list that `done` later fills and writes.
        names_ = print::readNameList(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
        names_.clear();
    }
    // The caller shows the dialog only when this returns true, that is, when the guarded `topUp`
    // ran through for this pattern number.
    return ui::guarded([&] { tables_.topUp(number); });
}

int TCarPrintForm::previewScale() const {
    return print::previewScale(scaleBox_->currentText().toStdString());
}

print::ItemContext TCarPrintForm::context() const {
    const store::Table& t = tables_.layout();
    print::DateOptions dates;
    // Stored dates are used only when 日付の表示 holds exactly "True"; any other text means false.
    dates.asStored = t.text("日付の表示") == "True";
    dates.width = static_cast<int>(whole(t, "日付の幅"));
    // The preview context carries no prompts.
    return {fields_, workshop_, dates, nullptr};
}

print::LayoutUnits TCarPrintForm::extent(Qt::Orientation axis) const {
    const store::Table& t = tables_.layout();
    // The sheet bounds are built from the millimetre sizes stored in the layout record; missing
    // values read 0.
    const print::SheetBounds b = print::sheetBounds(print::Millimetres(whole(t, "印刷サイズＸ")),
                                                    print::Millimetres(whole(t, "印刷サイズＹ")));
    return axis == Qt::Horizontal ? b.width : b.height;
}

void TCarPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fontField_->setText(sjis::toQString(face_));
    // The filter is installed on the whole application only while the dialog is visible, so Enter
    // can be caught in every child widget; `hideEvent` removes it again.
    qApp->installEventFilter(this);
    layOut();
}

void TCarPrintForm::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// ------------------------------------------------------------------ the sheet

void TCarPrintForm::layOut() {
    // This guards against re-entry from signals raised while laying out. It also returns when
    // there is no current layout record, where `recNo` is 0.
    if (layingOut_ || !tables_.layout().recNo())
        return;
    layingOut_ = true;
    const int s = previewScale();
    const store::Table& layout = tables_.layout();
    // Shows the record position, for example "3/7" for the third of seven patterns.
    recordPanel_->setText(QString("%1/%2").arg(layout.recNo()).arg(layout.recordCount()));
    print::Pattern pattern = tables_.read();
    const print::SheetBounds bounds = print::sheetBounds(pattern.width, pattern.height);
    sheetProblem_ = QString::fromStdString(bounds.problem);
    // Lowering a maximum can clamp a bar's value and emit `valueChanged`. The flag stops that
    // clamped value from being written into the position field.
    syncing_ = true;
    xScrollBar_->setMaximum(int(bounds.width.value()));
    yScrollBar_->setMaximum(int(bounds.height.value()));
    syncing_ = false;
    // The sheet gets no image at first; `showImage` supplies the scaled image right after.
    sheet_->setSheet(pattern, s, QImage(), sjis::toQString(face_));
    showImage();
    const print::ItemContext ctx = context();
    for (int n = 1; n <= print::ItemCount; ++n) {
        const print::PrintItem& item = pattern.items[size_t(n - 1)];
        sjis::Bytes text;
        // An item without an expression gets empty text, so it draws nothing and cannot be pressed
        // on the sheet.
        if (!item.expression.empty())
            text = print::MenuTextCheck(item.expression, print::Mode::Preview, ctx).text;
        // The 240 items are set without repainting, and the single `update` below repaints once.
        sheet_->setItem(n, text, item.x, item.y, item.size, false);
    }
    sheet_->update();
    sheetArea_->horizontalScrollBar()->setValue(0);
    sheetArea_->verticalScrollBar()->setValue(0);
    // The flag is cleared before `chooseItem`, because choosing item 1 saves and refreshes through
    // paths that may lay out again.
    layingOut_ = false;
    chooseItem(1);
}

void TCarPrintForm::loadImage() {
    const sjis::Bytes formName = tables_.layout().text("印刷フォーム");
    const auto file = print::backgroundFile(dataDir_, formName);
    // A missing form file falls back to the blank background. A problem is reported only when a
    // form name was given.
    const std::filesystem::path wanted = file ? *file : print::blankBackground(dataDir_);
    imageProblem_.clear();
    if (!file && !formName.empty())
        imageProblem_ = q("印刷フォーム「%1」の画像 (.jpg, .bmp) がありません。")
                            .arg(sjis::toQString(formName));
    // The same file, already decoded, is not read again.
    if (wanted == imageFile_ && !image_.isNull())
        return;
    imageFile_ = wanted;
    image_ = QImage();
    std::error_code ec;
    // A missing file leaves the image null and raises no problem for this step.
    if (!std::filesystem::exists(wanted, ec))
        return;
    // Never more pixels than the sheet has at scale 1.
    const print::LayoutUnits w = extent(Qt::Horizontal);
    const print::LayoutUnits h = extent(Qt::Vertical);
    // Example: a sheet of 2000 by 3000 units allows up to 6,000,000 pixels, unless `MaxFormPixels`
    // is lower. The limit is at least 1.
    const qint64 bound = std::min<qint64>(print::render::MaxFormPixels, w.value() * h.value());
    print::render::FormImage decoded =
        print::render::readFormImage(wanted, std::max<qint64>(bound, 1));
    if (!decoded.ok()) {
        // Clearing the file name makes the next call try the file again instead of keeping the
        // failure. A decode error is shown only for a named form, not for the blank background.
        imageFile_.clear();
        if (file)
            imageProblem_ = decoded.error;
        return;
    }
    image_ = std::move(decoded.image);
}

void TCarPrintForm::showImage() {
    loadImage();
    QImage shown;
    if (!image_.isNull()) {
        const int s = previewScale();
        // The image is stretched to the sheet at the current scale, ignoring its own aspect ratio,
        // so it matches how the form is laid on the paper.
        shown = image_.scaled(std::max(print::onScreen(extent(Qt::Horizontal), s), 1),
                              std::max(print::onScreen(extent(Qt::Vertical), s), 1),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    sheet_->setBackground(shown);
    showProblems();
}

void TCarPrintForm::showProblems() {
    QStringList lines;
    for (const QString& p : {sheetProblem_, imageProblem_})
        if (!p.isEmpty())
            lines << p;
    const int size = static_cast<int>(whole(tables_.sizes(), "サイズ" + digits(current_)));
    const std::string sizeProblem = print::fontSizeProblem(size);
    // A font-size problem is listed only when the current item has text to draw.
    if (!sizeProblem.empty() && !sheet_->labelText(current_).empty())
        lines << QString("NO.%1: ").arg(current_) + QString::fromStdString(sizeProblem);
    problems_->setText(lines.join('\n'));
    problems_->setVisible(!lines.isEmpty());
}

// ------------------------------------------------------------------ the current item

void TCarPrintForm::chooseItem(int n) {
    // Numbers outside 1..ItemCount are ignored.
    if (n < 1 || n > print::ItemCount)
        return;
    // Pending edits are posted before the controls are rebound, so they reach the previous item's
    // fields.
    saveAll();
    current_ = n;
    noPanel_->setText(QString::number(n));
    syncing_ = true;
    noScrollBar_->setValue(n);
    syncing_ = false;
    const std::string d = digits(n);
    // The controls are rebound to the chosen item's fields, for example "Ｙ座標17" for item 17.
    itemBox_->setFieldName("項目" + d);
    yEdit_->setFieldName("Ｙ座標" + d);
    xEdit_->setFieldName("Ｘ座標" + d);
    sizeBox_->setFieldName("サイズ" + d);
    showPosition(Qt::Horizontal);
    showPosition(Qt::Vertical);
    sheet_->setCurrent(n);
    refreshCurrent();
}

void TCarPrintForm::refreshCurrent() {
    const sjis::Bytes expression = sjis::fromQString(itemBox_->currentText());
    print::ItemResult r;
    if (!expression.empty())
        r = print::MenuTextCheck(expression, print::Mode::Preview, context());
    // The date-width controls appear only when the check of the item's expression reports a count
    // of exactly 1.
    const bool date = r.count == 1;
    dateWidthCaption_->setVisible(date);
    dateWidthBox_->setVisible(date);
    const print::PrintItem item = tables_.item(current_);
    // The preview text comes from the box's current text, while position and size come from the
    // tables.
    sheet_->setItem(current_, r.text, item.x, item.y, item.size);
    showProblems();
}

void TCarPrintForm::refreshLabelSize() {
    const print::PrintItem item = tables_.item(current_);
    sheet_->setItem(current_, sheet_->labelText(current_), item.x, item.y, item.size);
    showProblems();
}

void TCarPrintForm::showPosition(Qt::Orientation axis) {
    const bool x = axis == Qt::Horizontal;
    const print::PrintItem item = tables_.item(current_);
    const print::LayoutUnits v = x ? item.x : item.y;
    // The flag keeps the bar's new value from being written back as a position.
    syncing_ = true;
    (x ? xScrollBar_ : yScrollBar_)->setValue(int(v.value()));
    syncing_ = false;
    (x ? xMmPanel_ : yMmPanel_)->setText(QString::number(print::toMillimetres(v).value()));
}

void TCarPrintForm::applyPosition(Qt::Orientation axis) {
    const bool x = axis == Qt::Horizontal;
    store::Table& t = x ? tables_.positionsX() : tables_.positionsY();
    const std::string field = (x ? "Ｘ座標" : "Ｙ座標") + digits(current_);
    ui::guarded([&] {
        // Any pending edit, such as typed text, is posted first, so the value read next is the
        // stored one.
        t.checkBrowseMode();
        const print::LayoutUnits stored(whole(t, field));
        const print::LayoutUnits held = print::clampPosition(stored, extent(axis));
        // A stored value outside the sheet is replaced by its clamped value and posted. A value
        // already inside is left untouched.
        if (held != stored) {
            t.edit();
            t.setInteger(field, held.value());
            t.post();
        }
    });
    // The bar, the millimetre panel and the label are updated from the stored value, whichever way
    // it arrived.
    showPosition(axis);
    const print::PrintItem item = tables_.item(current_);
    sheet_->setItem(current_, sheet_->labelText(current_), item.x, item.y, item.size);
}

void TCarPrintForm::setPosition(Qt::Orientation axis, int64_t value) {
    const bool x = axis == Qt::Horizontal;
    store::Table& t = x ? tables_.positionsX() : tables_.positionsY();
    const std::string field = (x ? "Ｘ座標" : "Ｙ座標") + digits(current_);
    // The value is clamped before it is written, so a drag or nudge past the sheet's edge stops at
    // the edge.
    const int64_t held = print::clampPosition(print::LayoutUnits(value), extent(axis)).value();
    // The field is written only when its stored value differs or is null. `applyPosition` then
    // posts the edit and refreshes the view.
    if (whole(t, field) != held || t.isNull(field))
        ui::guarded([&] {
            t.ensureEditing();
            t.setInteger(field, held);
        });
    applyPosition(axis);
}

void TCarPrintForm::moveCurrentBy(int dx, int dy) {
    // Nudges start from the stored position, and only an axis with a non-zero step is written.
    const print::PrintItem item = tables_.item(current_);
    if (dx != 0)
        setPosition(Qt::Horizontal, item.x.value() + dx);
    if (dy != 0)
        setPosition(Qt::Vertical, item.y.value() + dy);
}

void TCarPrintForm::dragTo(int n, qint64 x, qint64 y) {
    // The dragged item becomes current first, so the positions are written to its own fields.
    if (n != current_)
        chooseItem(n);
    setPosition(Qt::Horizontal, x);
    setPosition(Qt::Vertical, y);
}

// ------------------------------------------------------------------ face and image

void TCarPrintForm::chooseFont() {
    QFont initial(sjis::toQString(face_));
    // The dialog opens on the shared face, at the current item's drawable size.
    initial.setPointSize(print::drawableSize(tables_.item(current_).size));
    const std::optional<QFont> chosen = choices_->font(this, initial);
    if (!chosen)
        return;
    face_ = sjis::fromQString(chosen->family());
    fontField_->setText(chosen->family());
    sheet_->setFace(chosen->family());
    try {
        // A face that cannot be written to its file is reported. The face chosen in memory is kept
        // either way.
        print::writeFontFace(dataDir_, face_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    const int size = chosen->pointSize();
    // A font dialog can return a point size of -1 for fonts set in pixels. Only a positive size is
    // written to the current item's size field.
    if (size > 0)
        ui::guarded([&] {
            tables_.sizes().ensureEditing();
            tables_.sizes().setInteger("サイズ" + digits(current_), size);
        });
    refreshLabelSize();
}

void TCarPrintForm::chooseImage() {
    const QString file = choices_->imageFile(this, QString::fromStdString(dataDir_.string()));
    if (file.isEmpty())
        return;
    ui::guarded([&] {
        tables_.layout().ensureEditing();
        // Only the file's name without folder or extension is stored. For example,
        // "forms/sheet.v2.jpg" becomes "sheet.v2", which `backgroundFile` looks up later.
        tables_.layout().setText("印刷フォーム",
                                 sjis::fromQString(QFileInfo(file).completeBaseName()));
    });
}

// ------------------------------------------------------------------ the navigator

void TCarPrintForm::navigate(int button) {
    // Edits are posted before moving, so they stay with the record they belong to.
    saveAll();
    store::Table& layout = tables_.layout();
    ui::guarded([&] {
        switch (button) {
        case 0:
            layout.first();
            break;
        case 1:
            layout.prior();
            break;
        case 2:
            layout.next();
            break;
        case 3:
            layout.last();
            break;
        default:
            // A new pattern is a record in each of the four tables, so that they stay
            // parallel; the name list gets its pair when the editor closes.
            tables_.topUp(layout.recordCount() + 1);
            break;
        }
    });
    // The other three tables are moved to the layout's record before laying out, so the sheet
    // reads one pattern across all four tables.
    followLayout();
    layOut();
}

void TCarPrintForm::followLayout() {
    const int k = tables_.layout().recNo();
    for (store::Table* t : {&tables_.positionsX(), &tables_.positionsY(), &tables_.sizes()})
        if (k >= 1 && k <= t->recordCount() && t->recNo() != k)
            ui::guarded([&] { t->setRecNo(k); });
}

// ------------------------------------------------------------------ closing

void TCarPrintForm::saveAll() {
    // Each table is posted in its own guarded call, so a failed post does not stop the others from
    // being saved.
    for (store::Table* t :
         {&tables_.layout(), &tables_.positionsX(), &tables_.positionsY(), &tables_.sizes()})
        if (t->editing())
            ui::guarded([t] { t->post(); });
}

void TCarPrintForm::cancelAll() {
    for (store::Table* t :
         {&tables_.layout(), &tables_.positionsX(), &tables_.positionsY(), &tables_.sizes()})
        if (t->editing())
            ui::guarded([t] { t->cancel(); });
}

void TCarPrintForm::done(int result) {
    if (result == QDialog::Accepted)
        saveAll();
    else
        cancelAll();
    // The name list is made to fit the pattern count and written whether the dialog was accepted
    // or cancelled. Names from records already saved are kept even after a cancel.
    print::closeNameList(names_, tables_.patternCount());
    try {
        print::writeNameList(dataDir_, names_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    QDialog::done(result);
}

// ------------------------------------------------------------------ keys and size

void TCarPrintForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Example: with a 600-pixel row, OK sits at x 163 and ｷｬﾝｾﾙ at x 363, since 37 is about half a
    // 75-pixel button. The calibration button sits 4 pixels from the right edge.
    const int w = buttonRow_->width();
    const int y = (buttonRow_->height() - okButton_->height()) / 2;
    okButton_->move(w / 3 - 37, y);
    cancelButton_->move(w * 2 / 3 - 37, y);
    calibrationButton_->move(w - calibrationButton_->width() - 4, y);
}

bool TCarPrintForm::eventFilter(QObject* watched, QEvent* event) {
    // Wheel events over any drop-down are swallowed, so scrolling the panel cannot change an
    // item's field.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched))
        return true;
    if (watched == fontField_ && event->type() == QEvent::MouseButtonPress) {
        chooseFont();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter watches the whole application, so only visible widgets of this dialog are
        // handled; Enter in other windows passes on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget &&
            widget->window() == this && widget->isVisible()) {
            // Enter moves on as Tab does, and does nothing else.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace torvane::print_ui
