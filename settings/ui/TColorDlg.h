#pragma once

// "ﾀｲﾄﾙ色変更": the colour of the statement window's caption panels and of its border line,
// chosen by name.

#include "settings/TitleColours.h"

#include <QColor>
#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;

namespace torvane {

class TColorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TColorDlg(QWidget* parent = nullptr);

    // The names as the two drop-downs show them (typed ones too).
    settings::TitleColourNames names() const;
    void setNames(const settings::TitleColourNames& names);

    QComboBox* TitleComboBox;
    QComboBox* BorderComboBox;
    QPushButton* OKButton;
};

// The colour a name stands for: a fixed colour, or the desktop's colour of that kind from
// the palette of the running style; nothing for a name that is no colour.
std::optional<QColor> colourOf(const sjis::Bytes& name);

} // namespace torvane
