#pragma once

// 「印刷機能修正」: the three printer calibration sets. The dialog edits the sets in force,
// the ones printing reads: what it shows when it opens is what printing uses, and what it
// holds when it closes, OK or not, is what printing uses from then on. Only OK writes
// ToolEdit.INI and ToolEdit1.INI, for the next run. Each panel can print a calibration
// sheet with its set, to measure how the printer places the layout.

#include "common/Prompts.h"
#include "print/Calibration.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <filesystem>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

namespace ui {
class ButtonRow;
class IntSpinEdit;
} // namespace ui
namespace print_ui {
class PrinterChooser;
}

class TToolEditForm : public QDialog {
    Q_OBJECT
public:
    // `sets`: the sets in force, which the dialog edits. `chooser`: the printer dialog of
    // the calibration sheet, asked for each time it prints.
    TToolEditForm(std::filesystem::path dataDirectory, print::CalibrationSets& sets,
                  std::function<print_ui::PrinterChooser&()> chooser, Prompts& prompts,
                  QWidget* parent = nullptr);

    // Multi-printer mode, set once at the first idle moment: sets 2 and 3 and the printer
    // name of set 1 are shown, the printer drop-downs offer these printers.
    void setMultiPrinter(const QStringList& printers);

    // The fields of panel k (1..3).
    struct Panel {
        QFrame* frame;
        ui::IntSpinEdit* numerator;
        ui::IntSpinEdit* denominator;
        ui::IntSpinEdit* vertical;
        ui::IntSpinEdit* horizontal;
        ui::IntSpinEdit* padWidth;
        QWidget* printerRow;
        QComboBox* printer;
        QPushButton* sheetButton;
    };
    const Panel& panel(int k) const { return panels_.at(static_cast<size_t>(k - 1)); }
    ui::ButtonRow* buttons() const { return buttons_; }

    // 「調整用紙印刷」 of panel k: prints the calibration sheet with the panel's values as
    // they stand, on a printer the user chooses.
    void printSheet(int k);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Panel makePanel(int k);
    void showSets();
    // The fields into the sets in force.
    void keepSets();
    print::CalibrationSet fieldValues(int k) const;
    void confirm();

    std::filesystem::path dataDir_;
    print::CalibrationSets& sets_;
    std::function<print_ui::PrinterChooser&()> chooser_;
    Prompts& prompts_;
    std::array<Panel, print::CalibrationSets::Count> panels_{};
    ui::ButtonRow* buttons_ = nullptr;
    bool multiPrinter_ = false;
};

} // namespace torvane
