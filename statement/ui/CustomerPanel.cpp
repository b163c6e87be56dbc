/*
 * Builds the customer and vehicle panel as a six-column grid of data-bound boxes, with captions in
 * columns 0, 2 and 4 and boxes in 1, 3 and 5. Ledger boxes forward clicks and double clicks as
 * signals. The two postal buttons emit their own requests. The optional row sits in one widget so
 * that it can be hidden as a whole. Tab order is chained by looking widgets up by object name, so
 * the object names set here are what the order depends on.
 */
#include "statement/ui/CustomerPanel.h"

#include "common/ui/FieldBoxes.h"
#include "input/ui/TYomiDBMemo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <utility>

namespace torvane::statement_ui {
namespace {

// Converts a UTF-8 literal for Qt captions.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

CustomerPanel::CustomerPanel(ui::DataLink& link, QWidget* parent)
    : QFrame(parent)
    , link_(link) {
    setObjectName("CustomerPanel");
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);

    // A box the inspection ledger is called up from.
    const auto callsUpLedger = [this](ui::DBEdit* e, const char* field) {
        // Each call passes a string literal for field, so the pointer that the double-click lambda
        // captures stays valid.
        connect(e, &ui::DBEdit::clicked, this, &CustomerPanel::ledgerBoxClicked);
        connect(e, &ui::DBEdit::doubleClicked, this,
                [this, field] { emit ledgerBoxDoubleClicked(QString::fromUtf8(field)); });
        return e;
    };
    const auto ledgerBox = [&](const char* field) {
        // The field box is created first, and then its clicks are wired to the ledger signals.
        return callsUpLedger(ui::fieldEdit(link_, field), field);
    };
    int r = 0;
    g->addWidget(ui::captionLabel(q("ふりがな"), 70), r, 0);
    g->addWidget(ledgerBox("ふりがな"), r, 1, 1, 3);
    g->addWidget(ui::captionLabel(q("初　度　登　録"), 90), r, 4);
    g->addWidget(ledgerBox("初度登録"), r, 5);
    ++r;
    g->addWidget(ui::captionLabel(q("氏　　　名"), 70), r, 0);
    // The name box keeps the reading of what is typed and adds it to ふりがな.
    auto* name = new TYomiDBMemo(link_, "氏名");
    // The pointer is kept for nameBox(). The object name 氏名 is set so that the tab-order lookup
    // below finds this box.
    nameBox_ = name;
    name->setObjectName("氏名");
    name->setFixedHeight(ui::BoxHeight);
    name->VKkana = false;
    g->addWidget(callsUpLedger(name, "氏名"), r, 1, 1, 3);
    g->addWidget(ui::captionLabel(q("型　式"), 90), r, 4);
    g->addWidget(ui::fieldEdit(link_, "型式"), r, 5);
    ++r;
    g->addWidget(ui::captionLabel(q("郵便番号"), 70), r, 0);
    auto* postRow = new QHBoxLayout;
    postRow->setSpacing(2);
    ui::DBEdit* postalCode = ui::fieldEdit(link_, "郵便番号");
    postalCode->setMinimumWidth(80);
    postRow->addWidget(postalCode, 1);
    // "〒": the code of the address; "住所変換": the address of the code.
    const std::pair<const char*, const char*> buttons[] = {{"〒", "郵便番号変換"},
                                                           {"住所変換", "住所変換"}};
    // The caption picks both the object name, which the tab order refers to, and the signal the
    // button emits.
    for (const auto& [caption, hint] : buttons) {
        auto* b = new QPushButton(q(caption));
        const bool toCode = std::string(caption) == "〒";
        b->setObjectName(toCode ? "PostButton" : "AddressButton");
        b->setToolTip(q(hint));
        b->setFixedHeight(ui::BoxHeight);
        connect(b, &QPushButton::clicked, this,
                toCode ? &CustomerPanel::postalCodeRequested : &CustomerPanel::addressRequested);
        postRow->addWidget(b);
    }
    // The postal row fills column 1 only, while 氏名 and 住所 span columns 1 to 3.
    g->addLayout(postRow, r, 1);
    g->addWidget(ui::captionLabel(q("型式番号"), 70), r, 2);
    g->addWidget(ui::fieldEdit(link_, "型式指定番号"), r, 3);
    g->addWidget(ui::captionLabel(q("車　台　番　号"), 90), r, 4);
    g->addWidget(ledgerBox("車台番号"), r, 5);
    ++r;
    g->addWidget(ui::captionLabel(q("住　　　所"), 70), r, 0);
    g->addWidget(ledgerBox("住所"), r, 1, 1, 3);
    g->addWidget(ui::captionLabel(q("原動機"), 90), r, 4);
    g->addWidget(ui::fieldEdit(link_, "原動機の型式"), r, 5);
    ++r;
    g->addWidget(ui::captionLabel(q("電話番号"), 70), r, 0);
    g->addWidget(ledgerBox("電話番号"), r, 1);
    g->addWidget(ui::captionLabel(q("登録番号"), 70), r, 2);
    g->addWidget(ledgerBox("自動車登録番号"), r, 3);
    g->addWidget(ui::captionLabel(q("類別番号"), 90), r, 4);
    g->addWidget(ui::fieldEdit(link_, "類別区分番号"), r, 5);
    ++r;
    g->addWidget(ui::captionLabel(q("車　　　名"), 70), r, 0);
    g->addWidget(ledgerBox("車名"), r, 1);
    g->addWidget(ui::captionLabel(q("走行距離"), 70), r, 2);
    g->addWidget(ui::fieldEdit(link_, "走行距離"), r, 3);
    ++r;
    commentTitle_ = ui::captionLabel(q("コメント"), 70);
    g->addWidget(commentTitle_, r, 0);
    g->addWidget(ui::fieldEdit(link_, "コメント"), r, 1, 1, 5);
    ++r;

    // The three optional boxes share one host widget, so showOptionalRow hides or shows them with
    // one call.
    optionalRow_ = new QWidget;
    auto* opt = new QHBoxLayout(optionalRow_);
    opt->setContentsMargins(0, 0, 0, 0);
    opt->setSpacing(2);
    const char* const optional[] = {"受付番号", "車検期限", "点検日"};
    const char* const optionalCaptions[] = {"受　付　番　号", "車検期限", "点検日"};
    for (int i = 0; i < 3; ++i) {
        opt->addWidget(ui::captionLabel(q(optionalCaptions[i]), 90));
        ui::DBEdit* e = ui::fieldEdit(link_, optional[i]);
        // 車検期限 and 点検日 are kept as date boxes. 受付番号 forwards a single click but has no
        // double-click ledger call.
        if (i > 0)
            dateBoxes_.push_back(e);
        if (i == 0)
            connect(e, &ui::DBEdit::clicked, this, &CustomerPanel::ledgerBoxClicked);
        opt->addWidget(e);
    }
    g->addWidget(optionalRow_, r, 0, 1, 6);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    g->setColumnMinimumWidth(3, 110);
    g->setColumnMinimumWidth(5, 120); // a whole era date
    // The stretch row below the last row keeps the rows packed at the top.
    g->setRowStretch(r + 1, 1);

    // Tab and Enter go down each column: the customer first, then the vehicle.
    static const char* const order[] = {
        "ふりがな",     "氏名",         "郵便番号",       "PostButton",   "AddressButton",
        "住所",         "電話番号",     "自動車登録番号", "車名",         "走行距離",
        "コメント",     "初度登録",     "型式",           "型式指定番号", "車台番号",
        "原動機の型式", "類別区分番号", "受付番号",       "車検期限",     "点検日"};
    // A name that findChild does not find leaves before null, so the chain breaks there and starts
    // again at the next widget that is found.
    QWidget* before = nullptr;
    for (const char* name : order) {
        auto* w = findChild<QWidget*>(q(name));
        if (before && w)
            setTabOrder(before, w);
        before = w;
    }
    // The panel starts with the optional row and a fixed height of 180.
    showOptionalRow(true);
}

void CustomerPanel::showOptionalRow(bool on) {
    optionalRow_->setVisible(on);
    // The fixed height follows the row, 160 or 180, so the window can size other parts to match.
    setFixedHeight(on ? HeightWithOptionalRow : Height);
}

int CustomerPanel::heightFor(bool optionalRow) {
    // This gives the same height choice as showOptionalRow without needing a panel.
    return optionalRow ? HeightWithOptionalRow : Height;
}

void CustomerPanel::setCommentCaption(const QString& caption) {
    commentTitle_->setText(caption);
}

} // namespace torvane::statement_ui
