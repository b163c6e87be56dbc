/*
 * Lets the user pick an item from the master table for one name slot of a statement. The item can
 * be found by a typed code, by a class and then a name or comment, or the name can be typed
 * freely. prepare binds a statement and slot and fills the lists from the master, and choose runs
 * the dialog modally and unbinds it afterwards. Every pick moves the master to the record and
 * writes its name into the slot at once. chosen_ and codeFound_ carry the outcome to choose and to
 * the Enter handling in eventFilter.
 */
#include "statement/ui/TFormDlg.h"

#include "common/ui/DataControls.h"
#include "statement/NameChoice.h"
#include "statement/StatementRecord.h"
#include "store/Table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace torvane {
namespace {} // namespace

TFormDlg::TFormDlg(store::Database& db, store::Table& master, QWidget* parent)
    : QDialog(parent)
    , master_(master) {
    setObjectName("FormDlg");
    setWindowTitle(QString::fromUtf8("コード入力または作業・部品名の選択"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QString::fromUtf8("コードを入力してEnterを押してください")));
    code_ = new QLineEdit;
    code_->setObjectName("CodeEdit");
    // With the input method off, typed keys go straight into the box, and eventFilter sees each
    // key release and looks the code up.
    code_->setAttribute(Qt::WA_InputMethodEnabled, false);
    code_->installEventFilter(this);
    v->addWidget(code_);
    auto* frame = new QGroupBox;
    auto* form = new QFormLayout(frame);
    class_ = new QComboBox;
    class_->setObjectName("ClassCombo");
    name_ = new QComboBox;
    name_->setObjectName("NameCombo");
    // Editable so a name can be typed freely; NoInsert and no completer keep typed text out of the
    // list, and textEdited below writes it into the slot.
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setCompleter(nullptr);
    comment_ = new QComboBox;
    comment_->setObjectName("CommentCombo");
    names_ = new QStringListModel(this);
    comments_ = new QStringListModel(this);
    name_->setModel(names_);
    comment_->setModel(comments_);
    form->addRow(QString::fromUtf8("分類"), class_);
    form->addRow(QString::fromUtf8("作業・部品名"), name_);
    form->addRow(QString::fromUtf8("コメント"), comment_);
    for (QWidget* w : {static_cast<QWidget*>(class_), static_cast<QWidget*>(name_),
                       static_cast<QWidget*>(comment_)}) {
        w->setMinimumWidth(260);
        w->installEventFilter(this);
    }
    name_->lineEdit()->installEventFilter(this);
    v->addWidget(frame);
    auto* ok = new QPushButton(QString::fromUtf8("OK(&Y)"));
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(ok, 0, Qt::AlignRight);

    // The class is stored in the scratch tables so prepare can offer it again, and the master is
    // narrowed to that class before the lists are refilled.
    connect(class_, &QComboBox::activated, this, [this](int i) {
        const sjis::Bytes chosen = sjis::fromQString(class_->itemText(i));
        ui::guarded([&] {
            scratch_->rememberClass(chosen);
            filterByClass(chosen);
        });
    });
    connect(name_, &QComboBox::activated, this, &TFormDlg::chooseName);
    // textEdited fires only for user typing, not for setEditText, so filling the box from the
    // master does not write back into the slot.
    connect(name_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { writeName(sjis::fromQString(text)); });
    connect(comment_, &QComboBox::activated, this, &TFormDlg::chooseComment);

    scratch_ = std::make_unique<statement::NameChoice>(db);
    ui::guarded([&] { rebuildScratchTables(); });
}

TFormDlg::~TFormDlg() = default;

void TFormDlg::rebuildScratchTables() {
    const std::vector<sjis::Bytes> classes = scratch_->rebuild();
    class_->clear();
    class_->addItems(sjis::toQStringList(classes));
    class_->setCurrentIndex(-1);
}

void TFormDlg::filterByClass(const sjis::Bytes& className) {
    statement::showClass(master_, className);
    fillLists();
}

// Both lists come from columnTexts, which follows the master's list order, so row i of either list
// is record i + 1; chooseName and chooseComment rely on this.
void TFormDlg::fillLists() {
    names_->setStringList(sjis::toQStringList(master_.columnTexts("項目名")));
    comments_->setStringList(sjis::toQStringList(master_.columnTexts("コメント1")));
    if (statement_)
        name_->setEditText(sjis::toQString(
            statement_->text(statement::slotFieldName(statement::SlotField::Name, slot_))));
    comment_->setCurrentIndex(-1);
}

void TFormDlg::writeName(const sjis::Bytes& name) {
    if (!statement_)
        return;
    statement_->ensureEditing();
    statement_->setText(statement::slotFieldName(statement::SlotField::Name, slot_), name);
}

void TFormDlg::chooseName(int index) {
    ui::guarded([&] {
        // setRecNo counts from 1: list row 0 is record 1.
        master_.setRecNo(index + 1);
        writeName(master_.text("項目名"));
        comment_->setCurrentIndex(index);
        chosen_ = true;
    });
}

void TFormDlg::chooseComment(int index) {
    ui::guarded([&] {
        master_.setRecNo(index + 1);
        const sjis::Bytes name = master_.text("項目名");
        writeName(name);
        name_->setEditText(sjis::toQString(name));
        chosen_ = true;
    });
}

void TFormDlg::codeTyped() {
    ui::guarded([&] {
        // Cleared first, so a code that stops matching after more keys no longer lets Enter close
        // the dialog.
        codeFound_ = false;
        if (statement::findByCode(master_, sjis::fromQString(code_->text().trimmed()))) {
            const sjis::Bytes name = master_.text("項目名");
            writeName(name);
            name_->setEditText(sjis::toQString(name));
            codeFound_ = true;
        }
        // chosen_ follows the latest code: an unmatched code undoes an earlier pick by name or
        // comment, and choose then returns false.
        chosen_ = codeFound_;
    });
}

void TFormDlg::prepare(store::Table& statement, int n) {
    statement_ = &statement;
    slot_ = n;
    code_->clear();
    codeFound_ = false;
    chosen_ = false;
    ui::guarded([&] {
        const sjis::Bytes lastClass = scratch_->lastClass();
        if (!lastClass.empty()) {
            filterByClass(lastClass);
            class_->setCurrentText(sjis::toQString(lastClass));
        } else {
            fillLists();
        }
    });
}

// exec returns when the dialog is accepted or closed; statement_ is then cleared, so writeName
// ignores later signals.
bool TFormDlg::choose(store::Table& statement, int n) {
    prepare(statement, n);
    code_->setFocus();
    exec();
    statement_ = nullptr;
    return chosen_;
}

bool TFormDlg::eventFilter(QObject* watched, QEvent* event) {
    // On release the box already holds the new character; Return and Enter are skipped because
    // their press is handled below.
    if (watched == code_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            codeTyped();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // In the code box Enter closes once a code has been found; elsewhere it moves on.
            if (watched == code_) {
                if (codeFound_)
                    accept();
            } else {
                focusNextChild();
            }
            // Returning true keeps Enter from reaching the widget or the default OK button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace torvane
