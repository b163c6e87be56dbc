/*
 * Builds the password prompt: a label, a line edit that echoes stars and takes no input-method
 * composition, and a default OK button. ask() clears the entry and runs the dialog modally. It
 * returns the text only when the dialog is accepted.
 */
#include "settings/ui/TPassDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {
namespace {

// A password line that shows "*" rather than the style's own dot.
class StarStyle : public QProxyStyle {
public:
    // Only the password-character hint is overridden. Every other hint goes to the base style, so
    // the line edit otherwise looks like the rest of the dialog.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TPassDlg::TPassDlg(QWidget* parent)
    : QDialog(parent) {
    setObjectName("PassDlg");
    setWindowTitle(QString::fromUtf8("パスワード"));
    auto* label = new QLabel(QString::fromUtf8("パスワードを入力してください。"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setEchoMode(QLineEdit::Password);
    // The proxy style is parented to the dialog so it is deleted with it, because setStyle does
    // not take ownership of the style.
    auto* stars = new StarStyle;
    stars->setParent(this);
    Edit1->setStyle(stars);
    // Typed as keys, never composed: the input method stays closed.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit1->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The width is fixed to the layout's natural width plus 40 pixels.
    setFixedWidth(sizeHint().width() + 40);
}

std::optional<QString> TPassDlg::ask(const QString& caption) {
    setWindowTitle(caption);
    Edit1->clear();
    Edit1->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Edit1->text();
}

} // namespace torvane
