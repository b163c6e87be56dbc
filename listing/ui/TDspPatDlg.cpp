/*
 * Builds the display-settings dialog. A two-list chooser splits the table's fields into hidden and
 * shown lists. The chooser is filled from the stored lists, or from defaultDisplayLists when
 * nothing is stored or the read fails. はい writes the chooser's two lists and closes the dialog. A
 * failed write keeps it open. いいえ only rejects.
 */
#include "listing/ui/TDspPatDlg.h"

#include "common/FileError.h"
#include "common/ui/TwoListChooser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

TDspPatDlg::TDspPatDlg(std::filesystem::path dataDirectory,
                       const std::vector<sjis::Bytes>& fieldNames, Prompts& prompts,
                       QWidget* parent)
    : QDialog(parent)
    , dataDir_(std::move(dataDirectory))
    , prompts_(prompts) {
    setObjectName("DspPatDlg");
    setWindowTitle(QString::fromUtf8("一覧表示設定"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QString::fromUtf8("一覧の表示指定"));
    auto* fv = new QVBoxLayout(frame);
    chooser_ = new ui::TwoListChooser(QString::fromUtf8("表示しない項目"),
                                      QString::fromUtf8("表示する項目"));
    // The order of the columns is the list page's own: no arrows here.
    for (const char* arrow : {"UpButton", "DownButton"})
        chooser_->findChild<QPushButton*>(arrow)->hide();
    fv->addWidget(chooser_);
    v->addWidget(frame, 1);
    v->addWidget(new QLabel(QString::fromUtf8("注）この変更は、再起同時に行われます。")));
    v->addWidget(new QLabel(QString::fromUtf8("一覧に表示する項目を指定してください。")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* yes = new QPushButton(QString::fromUtf8("はい(&Y)"));
    yes->setObjectName("YesButton");
    yes->setDefault(true);
    auto* no = new QPushButton(QString::fromUtf8("いいえ"));
    no->setObjectName("NoButton");
    buttons->addWidget(yes);
    buttons->addWidget(no);
    v->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, &TDspPatDlg::confirm);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    // The defaults are built first and replaced only when a stored pair is read. After a FileError
    // is shown, the defaults stay.
    listing::DisplayLists lists = listing::defaultDisplayLists(fieldNames);
    try {
        if (auto stored = listing::readDisplayLists(dataDir_))
            lists = std::move(*stored);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    // The left list holds the hidden fields and the right list the shown ones.
    chooser_->setLists(lists.hidden, lists.shown);
}

void TDspPatDlg::confirm() {
    try {
        // The lists are written in the same order they were set in: left (hidden), then right
        // (shown).
        listing::writeDisplayLists(dataDir_, {chooser_->left(), chooser_->right()});
    } catch (const FileError& e) {
        prompts_.error(e.what());
        // On a failed write the dialog stays open, so the choice is not lost.
        return;
    }
    accept();
}

} // namespace torvane
