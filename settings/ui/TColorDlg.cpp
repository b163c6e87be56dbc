#include "settings/ui/TColorDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace torvane {
namespace {

// The desktop colours 1..24 as roles of the style's palette. The palette has no title bar
// or window border: an active title bar is the selection colour (as most desktops draw
// it), an inactive one the window colour of the inactive group, borders the mid tone.
struct DesktopRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr DesktopRole DesktopRoles[24] = {
    {QPalette::Active, QPalette::Dark},            // 1 desktop background
    {QPalette::Active, QPalette::Highlight},       // 2 active title bar
    {QPalette::Inactive, QPalette::Window},        // 3 inactive title bar
    {QPalette::Active, QPalette::Window},          // 4 menu background
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 active title text
    {QPalette::Active, QPalette::Mid},             // 10 active border
    {QPalette::Inactive, QPalette::Mid},           // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application work space
    {QPalette::Active, QPalette::Highlight},       // 13 selected text background
    {QPalette::Active, QPalette::HighlightedText}, // 14 selected text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 greyed text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive title text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
};

QComboBox* colourBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(24);
    for (const settings::ColourName& c : settings::ColourNames)
        box->addItem(QString::fromUtf8(c.name));
    return box;
}

} // namespace

std::optional<QColor> colourOf(const sjis::Bytes& name) {
    const settings::ColourName* c = settings::findColour(name);
    if (!c)
        return std::nullopt;
    if (c->rgb)
        return QColor(c->rgb->red, c->rgb->green, c->rgb->blue);
    const DesktopRole& r = DesktopRoles[c->desktopColour - 1];
    return QApplication::palette().color(r.group, r.role);
}

TColorDlg::TColorDlg(QWidget* parent)
    : QDialog(parent) {
    setObjectName("ColorDlg");
    setWindowTitle(QString::fromUtf8("ﾀｲﾄﾙ色変更"));
    TitleComboBox = colourBox(this, "TitleComboBox");
    BorderComboBox = colourBox(this, "BorderComboBox");
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QString::fromUtf8("ﾀｲﾄﾙの色")), 0, 0);
    g->addWidget(TitleComboBox, 1, 0);
    g->addWidget(new QLabel(QString::fromUtf8("ボーダーラインの色")), 2, 0);
    g->addWidget(BorderComboBox, 3, 0);
    g->addWidget(OKButton, 4, 0, Qt::AlignHCenter);
}

settings::TitleColourNames TColorDlg::names() const {
    return {sjis::fromQString(TitleComboBox->currentText()),
            sjis::fromQString(BorderComboBox->currentText())};
}

void TColorDlg::setNames(const settings::TitleColourNames& names) {
    TitleComboBox->setEditText(sjis::toQString(names.title));
    BorderComboBox->setEditText(sjis::toQString(names.border));
}

} // namespace torvane
