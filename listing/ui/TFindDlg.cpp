/*
 * Builds the 検索 dialog. An editable field box is filled from the Find settings file, or from
 * defaultFindFields. An editable value box takes its choices from the choicesOf callback for the
 * chosen field. ask runs the dialog modally and remembers whether OK closed it, and searchReady
 * relies on that for 次を検索 and 前を検索. The event filter opens pickDate on a double click for calendar
 * fields, and turns "$DATE" into today's date when the value box loses focus.
 */
#include "listing/ui/TFindDlg.h"

#include "common/Prompts.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "listing/FilterFields.h"
#include "listing/Search.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace torvane {

TFindDlg::TFindDlg(const std::filesystem::path& dataDirectory, Prompts& prompts, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FindDlg");
    setWindowTitle(QString::fromUtf8("検索"));
    // No cancel button, no help button: the close box cancels.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FindComboBox = new QComboBox;
    FindComboBox->setObjectName("FindComboBox");
    FindComboBox->setEditable(true);
    // Typed texts are never added to the choices.
    FindComboBox->setInsertPolicy(QComboBox::NoInsert);
    FindEdit = new QComboBox;
    FindEdit->setObjectName("FindEdit");
    FindEdit->setEditable(true);
    FindEdit->setInsertPolicy(QComboBox::NoInsert);
    FindEdit->setMinimumWidth(220);
    // What is typed is searched for as typed, never completed to a longer choice.
    FindEdit->setCompleter(nullptr);
    FindEdit->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);
    // The box keeps the focus for its line edit: both are watched.
    FindEdit->lineEdit()->installEventFilter(this);
    FindEdit->installEventFilter(this);
    form->addRow(QString::fromUtf8("検索項目"), FindComboBox);
    form->addRow(QString::fromUtf8("検索内容"), FindEdit);
    v->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    buttons->addWidget(ok);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    std::vector<std::string> fields;
    for (const auto& f : listing::defaultFindFields())
        fields.push_back(sjis::fromUtf8(f));
    if (const auto lines = settings::readOrReport(dataDirectory / files::Find, prompts))
        fields = lines->list();
    FindComboBox->addItems(sjis::toQStringList(fields));
    FindComboBox->setCurrentIndex(0);
    // The value choices follow the field, whether picked or typed.
    connect(FindComboBox, &QComboBox::currentTextChanged, this, &TFindDlg::fieldChanged);
}

void TFindDlg::fieldChanged() {
    // The typed value survives the reload of the choices.
    const QString typed = FindEdit->currentText();
    FindEdit->clear();
    // Without a choicesOf callback the value box has no choices.
    if (choicesOf)
        FindEdit->addItems(choicesOf(FindComboBox->currentText()));
    FindEdit->setEditText(typed);
}

bool TFindDlg::ask() {
    // The choices of the first field, now that the lists are known.
    if (FindEdit->count() == 0)
        fieldChanged();
    // A close by the close box sets lastOk_ false, so 次を検索 and 前を検索 do nothing until OK is used
    // again.
    lastOk_ = exec() == QDialog::Accepted;
    return lastOk_;
}

bool TFindDlg::searchReady() const {
    return lastOk_ && !FindEdit->currentText().isEmpty();
}

QString TFindDlg::field() const {
    return FindComboBox->currentText();
}

QString TFindDlg::text() const {
    return FindEdit->currentText();
}

void TFindDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is centred on the primary screen each time it is shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FindEdit->setFocus();
}

bool TFindDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FindEdit->lineEdit() || watched == FindEdit) {
        // Without a pickDate callback, or for a field without a calendar, the double click passes
        // on.
        if (event->type() == QEvent::MouseButtonDblClick && pickDate &&
            listing::opensCalendar(FindComboBox->currentText().toStdString())) {
            const sjis::Bytes picked = pickDate(era::CharToDate(sjis::fromQString(text())));
            if (!picked.empty())
                FindEdit->setEditText(sjis::toQString(era::changeChar(picked)));
            // The double click is consumed whether or not a date was picked.
            return true;
        }
        // "$DATE" becomes today's date on leaving the box.
        if (event->type() == QEvent::FocusOut && text() == QLatin1String("$DATE"))
            FindEdit->setEditText(sjis::toQString(era::dateText(era::today())));
    }
    // All other events go to the default handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace torvane
