/*
 * Edits one pick list as plain text, one entry a line, in a modal dialog with a heading, a text
 * area and OK/Cancel. edit() records the list kind and the original entries and turns the entries
 * into text for the memo. When OK is accepted, it turns the text back into entries. OK runs
 * confirm() rather than accept, so a reordering of vehicle classes can be confirmed first.
 */
#include "settings/ui/TListEditForm.h"

#include "common/ui/ButtonRow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

TListEditForm::TListEditForm(Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , prompts_(prompts) {
    setObjectName("ListEditForm");
    setWindowTitle(QStringLiteral("ﾘｽﾄ修正"));
    resize(320, 360);

    heading_ = new QLabel(this);
    heading_->setObjectName("Heading");
    heading_->setFrameShape(QFrame::Panel);
    heading_->setFrameShadow(QFrame::Raised);
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setMinimumHeight(28);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("Memo1");
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* buttons = new ui::ButtonRow(this);
    ok_ = buttons->ok();
    cancel_ = buttons->cancel();
    // Enter in the text area starts a new line, never closes.
    ok_->setDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading_);
    layout->addWidget(memo_, 1);
    layout->addWidget(buttons);

    connect(ok_, &QPushButton::clicked, this, &TListEditForm::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::vector<sjis::Bytes>>
TListEditForm::edit(settings::PickList list, const std::vector<sjis::Bytes>& entries) {
    // Both values are kept for confirm(), which needs the list kind and the entries as they were
    // before editing.
    list_ = list;
    before_ = entries;
    heading_->setText(QString::fromUtf8(settings::pickListInfo(list).heading));
    memo_->setPlainText(sjis::toQString(settings::textOfEntries(entries)));
    memo_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is read after exec returns, so the memo still holds what the user typed.
    return settings::entriesOfText(sjis::fromQString(memo_->toPlainText()));
}

void TListEditForm::confirm() {
    // Only the classes list asks. For any other list, or when classesMove finds no moved class, OK
    // accepts at once.
    if (list_ == settings::PickList::Classes &&
        settings::classesMove(before_,
                              settings::entriesOfText(sjis::fromQString(memo_->toPlainText()))) &&
        !prompts_.askYesNo("種別の位置が変わります。\n"
                           "作業・部品の時間と単価、諸費用の金額は種別の順番で決まるため、"
                           "種別と一緒には移動しません。\n続けますか？"))
        return;
    accept();
}

} // namespace torvane
