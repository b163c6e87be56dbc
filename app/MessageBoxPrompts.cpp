/*
 * Shows the program's questions and messages as modal message boxes, each titled with the
 * application title and parented to the stored widget. Each method builds its own box, runs it
 * with exec and turns the clicked button into the answer. Password entry goes through TPassDlg
 * instead.
 */
#include "app/MessageBoxPrompts.h"

#include "app/AppSetup.h"
#include "settings/ui/TPassDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace torvane {
namespace {

// The std::string is read as UTF-8.
QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString appTitle() {
    return QString::fromUtf8(application::Title);
}

} // namespace

Prompts::Answer MessageBoxPrompts::askYesNoCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, appTitle(), q(text), QMessageBox::NoButton, parent_);
    auto* yes = box.addButton(QString::fromUtf8("はい(&Y)"), QMessageBox::YesRole);
    auto* no = box.addButton(QString::fromUtf8("いいえ(&N)"), QMessageBox::NoRole);
    auto* cancel = box.addButton(QString::fromUtf8("キャンセル"), QMessageBox::RejectRole);
    // Enter picks はい and Escape picks キャンセル.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    // Any other way of closing the box matches neither button and so counts as Cancel, the
    // window's close button included.
    return Answer::Cancel;
}

bool MessageBoxPrompts::askYesNo(const std::string& text) {
    QMessageBox box(QMessageBox::Question, appTitle(), q(text), QMessageBox::NoButton, parent_);
    auto* yes = box.addButton(QString::fromUtf8("はい(&Y)"), QMessageBox::YesRole);
    auto* no = box.addButton(QString::fromUtf8("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // True only when はい was clicked; Escape or closing the box gives false.
    return box.clickedButton() == yes;
}

void MessageBoxPrompts::error(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, appTitle(), q(text), QMessageBox::NoButton, parent_);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void MessageBoxPrompts::inform(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, appTitle(), q(text), QMessageBox::NoButton, parent_);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<std::string> MessageBoxPrompts::askPassword(const std::string& caption) {
    TPassDlg box(parent_);
    const std::optional<QString> typed = box.ask(q(caption));
    // An empty optional from the dialog is passed on as is, so callers can tell a dismissed dialog
    // from an empty entry.
    if (!typed)
        return std::nullopt;
    return typed->toStdString();
}

} // namespace torvane
