#pragma once

// The ten fixed-form print commands of the File menu (Print1 … Print9, print10): their
// captions from the print-name list, and printing the current statement, or the whole
// list for a continuous pattern, with the pattern of the chosen command.

#include "common/Prompts.h"
#include "print/Calibration.h"
#include "print/PrintNames.h"
#include "print/PrintPattern.h"
#include "print/ui/EditorChoices.h"
#include "print/ui/PdfChoices.h"
#include "print/ui/PrinterChooser.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

class QAction;
class QPrinter;
class QWidget;

namespace torvane {

class Workshop;

namespace store {
class Database;
class Table;
} // namespace store

namespace print_ui {

class TCarPrintForm;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    PrintCommands(std::filesystem::path dataDirectory, store::Database& db, store::Table& list,
                  const Workshop& workshop, Prompts& prompts,
                  const std::array<QAction*, print::PrintCommandCount>& actions, QAction* pdfAction,
                  QWidget* window);
    ~PrintCommands() override;

    // Rebuilds the ten commands from the print-name list.
    void PrintSet();
    // Prints with the pattern of command k (1..10).
    void CallPrint(int k);
    // PDF出力: the current statement with a pattern the user picks, into a file the user
    // names, without a printer.
    void exportPdf();

    // The first idle moment: several printers turn multi-printer mode on for the run;
    // RePrintMode.INI "FirstStart" makes the pattern tables ready at once.
    void firstIdle();
    void setMultiPrinter(bool on) { multiPrinter_ = on; }
    bool multiPrinter() const { return multiPrinter_; }

    // The pattern tables and the font face, read the first time a pattern is printed or
    // edited; they then stay for the run.
    void makeEditorReady();
    bool editorReady() const { return tables_ != nullptr; }
    // What the layout editor and printing share, once ready.
    print::PatternTables& tables() { return *tables_; }
    sjis::Bytes& face() { return face_; }

    // 印刷設定: the pattern chooser, then the layout editor on the chosen pattern; when
    // it closes, the commands show the names it wrote.
    void editLayout();
    // The layout editor, made at its first use and kept for the run (null before).
    TCarPrintForm* editor() const { return editor_; }
    // The editor's file and font questions (tests script them).
    void setEditorChoices(std::unique_ptr<EditorChoices> choices);

    // The calibration sets in force: read at creation, edited by the calibration dialog.
    print::CalibrationSets& calibration() { return calibration_; }

    void setPrinterChooser(std::unique_ptr<PrinterChooser> chooser);

signals:
    // The editor's picture button: the calibration dialog is wanted.
    void calibrationRequested();

public:
    void setPdfChoices(std::unique_ptr<PdfChoices> choices);
    // The printer dialog of every print: the commands' and the calibration sheet's.
    PrinterChooser& printerChooser() const { return *chooser_; }
    const std::array<print::PrintCommand, print::PrintCommandCount>& commands() const {
        return commands_;
    }

signals:
    // Multi-printer mode was set, with the system's printers at that moment.
    void multiPrinterSet(const QStringList& printers);

private:
    void print(const print::Pattern& pattern);

    std::filesystem::path dataDir_;
    store::Database& db_;
    store::Table& list_;
    const Workshop& workshop_;
    Prompts& prompts_;
    std::array<QAction*, print::PrintCommandCount> actions_;
    QWidget* window_;
    std::array<print::PrintCommand, print::PrintCommandCount> commands_{};
    print::CalibrationSets calibration_;
    bool multiPrinter_ = false;
    std::unique_ptr<print::PatternTables> tables_;
    sjis::Bytes face_;
    std::unique_ptr<PrinterChooser> chooser_;
    std::unique_ptr<PdfChoices> pdfChoices_;
    QString pdfFolder_; // where the last PDF went, for the next one
    TCarPrintForm* editor_ = nullptr;
    std::unique_ptr<EditorChoices> editorChoices_;
};

} // namespace print_ui
} // namespace torvane
