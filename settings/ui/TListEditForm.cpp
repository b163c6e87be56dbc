#include "settings/ui/TListEditForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {
namespace {
constexpr int ButtonHalfWidth = 37;
constexpr int PanelHeight = 41;
} // namespace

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

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setFixedHeight(PanelHeight);
    ok_ = new QPushButton(QStringLiteral("OK(&Y)"), buttonPanel_);
    ok_->setObjectName("okButton");
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), buttonPanel_);
    cancel_->setObjectName("cancelButton");
    for (QPushButton* b : {ok_, cancel_}) {
        b->setFixedSize(2 * ButtonHalfWidth + 1, 25);
        // Enter in the text area starts a new line, never closes.
        b->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading_);
    layout->addWidget(memo_, 1);
    layout->addWidget(buttonPanel_);

    connect(ok_, &QPushButton::clicked, this, &TListEditForm::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    placeButtons();
}

void TListEditForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeButtons();
}

// At one third and two thirds of the width.
void TListEditForm::placeButtons() {
    const int w = width();
    const int y = (PanelHeight - ok_->height()) / 2;
    ok_->move(w / 3 - ButtonHalfWidth, y);
    cancel_->move(w * 2 / 3 - ButtonHalfWidth, y);
}

std::optional<std::vector<sjis::Bytes>>
TListEditForm::edit(settings::PickList list, const std::vector<sjis::Bytes>& entries) {
    list_ = list;
    before_ = entries;
    heading_->setText(QString::fromUtf8(settings::pickListInfo(list).heading));
    memo_->setPlainText(sjis::toQString(settings::textOfEntries(entries)));
    memo_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return settings::entriesOfText(sjis::fromQString(memo_->toPlainText()));
}

void TListEditForm::confirm() {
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
