/*
 * The main window's tool bar. It holds record navigation buttons, disabled buttons for work still
 * to come, two combo boxes and a record count label at its right end. Every action and widget gets
 * an object name for lookup. navigate() later binds the eight navigation buttons to a table by
 * those names. The field box starts hidden through the action the tool bar returned for it.
 */
#include "app/MainToolBar.h"

#include "common/ui/DataControls.h"
#include "store/Table.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStyle>

namespace torvane {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

MainToolBar::MainToolBar(QWidget* parent)
    : QToolBar(q("ツールバー"), parent) {
    setObjectName("ToolBar1");
    setMovable(false);
    setFloatable(false);
    QStyle* s = style();
    // Each button is an action with a standard style icon, its hint used as both text and tooltip.
    const auto button = [&](const char* name, QStyle::StandardPixmap icon, const char* hint,
                            bool enabled) {
        QAction* a = addAction(s->standardIcon(icon), q(hint));
        a->setObjectName(name);
        a->setToolTip(q(hint));
        a->setEnabled(enabled);
    };
    button("NavFirst", QStyle::SP_MediaSkipBackward, "先頭へ", true);
    button("NavPrior", QStyle::SP_MediaSeekBackward, "前へ", true);
    button("NavNext", QStyle::SP_MediaSeekForward, "次へ", true);
    button("NavLast", QStyle::SP_MediaSkipForward, "最後へ", true);
    button("NavPost", QStyle::SP_DialogApplyButton, "登録", true);
    button("NavDelete", QStyle::SP_TrashIcon, "削除", true);
    button("NavCancel", QStyle::SP_DialogCancelButton, "キャンセル", true);
    button("NavInsert", QStyle::SP_FileIcon, "挿入", true);
    addSeparator();
    // The buttons of work still to come are there, disabled.
    button("CopyButton", QStyle::SP_FileDialogNewFolder, "現在のデータを複写", false);
    button("FindButton", QStyle::SP_FileDialogContentsView, "検索", false);
    button("FindNextButton", QStyle::SP_ArrowDown, "次を検索", false);
    button("FindPriorButton", QStyle::SP_ArrowUp, "前を検索", false);
    QAction* profit = addAction(q("利益計算"));
    profit->setObjectName("ProfitButton");
    // A text-only action, with no icon.
    profit->setEnabled(false);

    // An expanding empty widget pushes the boxes and the count to the right edge.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    filterBox_ = new QComboBox(this);
    filterBox_->setObjectName("FilterComboBox");
    filterBox_->setMinimumWidth(120);
    // A widget added to a tool bar is shown and hidden through the action returned here, so that
    // action is kept.
    filterBoxAction_ = addWidget(filterBox_);
    fieldBox_ = new QComboBox(this);
    fieldBox_->setObjectName("SelectComboBox");
    fieldBox_->setEditable(true);
    fieldBox_->addItems({q("氏名"), q("自動車登録番号")});
    fieldBox_->setMinimumWidth(120);
    fieldBoxAction_ = addWidget(fieldBox_);
    // The field box starts hidden through its action.
    fieldBoxAction_->setVisible(false);
    // The count shows in a large bold font, right-aligned, with the unit label " 件 " after it.
    count_ = new QLabel(this);
    count_->setObjectName("CountLabel");
    QFont big = count_->font();
    big.setPointSize(16);
    big.setBold(true);
    count_->setFont(big);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_->setMinimumWidth(90);
    addWidget(count_);
    addWidget(new QLabel(q(" 件 "), this));
}

// Looks up an action by object name among all the tool bar's child actions.
QAction* MainToolBar::navAction(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void MainToolBar::navigate(store::Table& table, std::function<void()> remove) {
    // The lambdas capture the table by pointer, so the table must outlive the tool bar's
    // connections.
    store::Table* t = &table;
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"NavFirst", [t] { t->first(); }},   {"NavPrior", [t] { t->prior(); }},
        {"NavNext", [t] { t->next(); }},     {"NavLast", [t] { t->last(); }},
        {"NavPost", [t] { t->post(); }},     {"NavDelete", std::move(remove)},
        {"NavCancel", [t] { t->cancel(); }}, {"NavInsert", [t] { t->insert(); }}};
    // Each call connects the buttons again, so calling navigate twice runs each action twice per
    // click.
    for (const auto& [name, act] : buttons)
        connect(navAction(name), &QAction::triggered, this, [act] { ui::guarded(act); });
}

} // namespace torvane
