#include "print/ui/TPrintSlctDlg.h"

#include "common/FileError.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

TPrintSlctDlg::TPrintSlctDlg(std::filesystem::path dataDirectory, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , dataDir_(std::move(dataDirectory))
    , prompts_(prompts) {
    setObjectName("PrintSlctDlg");
    setWindowTitle(QStringLiteral("印刷順序変更"));
    resize(300, 320);

    auto* frame = new QGroupBox(QStringLiteral("出力順序"));
    ListBox1 = new QListWidget;
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    UpButton = new QToolButton;
    UpButton->setObjectName("UpButton");
    UpButton->setArrowType(Qt::UpArrow);
    UpButton->setToolTip(QStringLiteral("上へ"));
    DownButton = new QToolButton;
    DownButton->setObjectName("DownButton");
    DownButton->setArrowType(Qt::DownArrow);
    DownButton->setToolTip(QStringLiteral("下へ"));
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(UpButton);
    arrows->addWidget(DownButton);
    arrows->addStretch(1);
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->addWidget(ListBox1, 1);
    inFrame->addLayout(arrows);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK(&Y)"));
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    connect(UpButton, &QToolButton::clicked, this, [this] { move(-1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { move(+1); });
    connect(ok, &QPushButton::clicked, this, &TPrintSlctDlg::confirm);
}

void TPrintSlctDlg::showEvent(QShowEvent* event) {
    load();
    QDialog::showEvent(event);
}

// The list file as it stands now: every pair but the add-new entry at the end.
void TPrintSlctDlg::load() {
    rows_.clear();
    readFailed_ = false;
    try {
        rows_ = print::readNameList(dataDir_);
    } catch (const FileError& e) {
        readFailed_ = true;
        prompts_.error(e.what());
    }
    // The last pair is the add-new entry; a list whose last pair names a pattern (a
    // file cut short) keeps that pattern as a row rather than lose it on OK.
    if (!rows_.empty() && (print::isAddNew(rows_.back()) || rows_.back().name.empty()))
        rows_.pop_back();
    ListBox1->clear();
    for (const print::PrintName& row : rows_)
        ListBox1->addItem(sjis::toQString(row.name));
}

void TPrintSlctDlg::move(int by) {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    const int a = ListBox1->row(selected.front());
    const int b = a + by;
    if (b < 0 || b >= ListBox1->count())
        return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
    ListBox1->item(a)->setText(sjis::toQString(rows_[static_cast<size_t>(a)].name));
    ListBox1->item(b)->setText(sjis::toQString(rows_[static_cast<size_t>(b)].name));
    // The selection goes with the moved pattern, so that it can be moved on.
    ListBox1->setCurrentRow(b);
}

void TPrintSlctDlg::confirm() {
    // A list that could not be read is not replaced by the little the dialog shows.
    if (!readFailed_) {
        std::vector<print::PrintName> list = rows_;
        list.push_back({sjis::lit(print::AddNewName), static_cast<int>(rows_.size()) + 1});
        try {
            print::writeNameList(dataDir_, list);
        } catch (const FileError& e) {
            prompts_.error(e.what());
        }
    }
    accept();
}

} // namespace torvane
