#pragma once

// "印刷設定" of 一覧印刷 (編集 → 一覧印刷設定): how many statements, how many a print job
// takes, the printed fields in order, the border line, the title and date lines, digit
// grouping and the print font. The settings are read from RePrint.INI and RePrintPat.INI
// every time the dialog is shown (a cancelled change is forgotten); OK writes both.

#include "common/Prompts.h"
#include "print/ListPrint.h"

#include <QDialog>
#include <QFont>

#include <filesystem>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace torvane {
namespace ui {
class IntSpinEdit;
class TwoListChooser;
} // namespace ui

class TPrintPatDlg : public QDialog {
    Q_OBJECT
public:
    TPrintPatDlg(std::filesystem::path dataDirectory, Prompts& prompts, QWidget* parent = nullptr);

    // Reads the files and shows the dialog; true after OK (the files written).
    bool edit();
    // The settings the dialog shows.
    print::ListPrintSettings shown() const;

    // The font dialog (tests script it): the chosen font, or nothing when cancelled.
    std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> chooseFont;

    QRadioButton* currentOnlyButton;
    QRadioButton* wholeListButton;
    ui::IntSpinEdit* perJobEdit;
    ui::TwoListChooser* chooser;
    QRadioButton* chosenFieldsButton;
    QRadioButton* screenButton;
    ui::IntSpinEdit* borderEdit;
    QLineEdit* titleEdit;
    QLineEdit* titlePositionEdit;
    QLineEdit* titleSizeEdit;
    QLineEdit* datePositionEdit;
    QLineEdit* dateSizeEdit;
    QCheckBox* groupingBox;
    QPushButton* fontButton;

private:
    void load();
    void display(const print::ListPrintSettings& s);
    void updateEnabled();
    void confirm();
    void pickFont();

    std::filesystem::path dataDir_;
    Prompts& prompts_;
    QWidget* titlePanel_;
    print::ListPrintSettings settings_; // the font and what the dialog does not show
};

} // namespace torvane
