/*
 * Connects the numbered print actions and the PDF action to printing with stored patterns.
 * `PrintSet` takes each action's caption and visibility from the print-name list. A triggered
 * action k opens command k's pattern in the pattern tables, reads it and prints it through the
 * printer chooser. The pattern tables and font face are made lazily by `makeEditorReady` and then
 * shared with the layout editor, which is made at the first `editLayout`. Calibration sets are
 * read at construction. The set used for a print depends on multi-printer mode and the chosen
 * printer's name. Both dialogs can be replaced by scripted ones.
 */
#include "print/ui/PrintCommands.h"

#include "common/FileError.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/ui/DataControls.h"
#include "print/ItemContext.h"
#include "print/LayoutEditing.h"
#include "print/PrintRun.h"
#include "print/render/FormImage.h"
#include "print/render/PageRenderer.h"
#include "print/render/PdfExport.h"
#include "print/render/PdfOutput.h"
#include "print/ui/PrinterOutput.h"
#include "print/ui/TCarPrintForm.h"
#include "print/ui/TSelectDlg.h"
#include "settings/Workshop.h"
#include "store/Table.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace torvane::print_ui {
namespace {

class DialogChooser final : public PrinterChooser {
public:
    // The dialog writes the user's printer, paper and output file into `printer`; only an accepted
    // dialog counts as chosen.
    bool choose(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

class DialogPdfChoices final : public PdfChoices {
public:
    // The list is not editable and starts on the first name. The answer is mapped back by
    // `indexOf`, so if two patterns share a name, the first one's index is returned for either.
    std::optional<int> pattern(const QStringList& names, QWidget* parent) override {
        bool ok = false;
        const QString picked =
            QInputDialog::getItem(parent, QString::fromUtf8("PDF出力"),
                                  QString::fromUtf8("印刷パターン："), names, 0, false, &ok);
        if (!ok)
            return std::nullopt;
        return static_cast<int>(names.indexOf(picked));
    }
    // The save dialog returns an empty string when cancelled, which the caller takes as
    // cancellation.
    QString file(const QString& suggested, QWidget* parent) override {
        return QFileDialog::getSaveFileName(parent, QString::fromUtf8("PDF出力"), suggested,
                                            QString::fromUtf8("PDFファイル (*.pdf)"));
    }
};

} // namespace

PrintCommands::PrintCommands(std::filesystem::path dataDirectory, store::Database& db,
                             store::Table& list, const Workshop& workshop, Prompts& prompts,
                             const std::array<QAction*, print::PrintCommandCount>& actions,
                             QAction* pdfAction, QWidget* window)
    : QObject(window)
    , dataDir_(std::move(dataDirectory))
    , db_(db)
    , list_(list)
    , workshop_(workshop)
    , prompts_(prompts)
    , actions_(actions)
    , window_(window)
    , chooser_(std::make_unique<DialogChooser>())
    , pdfChoices_(std::make_unique<DialogPdfChoices>())
    , pdfFolder_(QString::fromStdString(dataDir_.string())) {
    // A calibration file that cannot be read is reported, and the object is still built with the
    // sets it already holds.
    try {
        calibration_ = print::CalibrationSets::read(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    // Action k-1 of the array is connected to command k. The lambda captures k by value so each
    // action calls `CallPrint` with its own 1-based number.
    for (int k = 1; k <= print::PrintCommandCount; ++k)
        connect(actions_[static_cast<size_t>(k - 1)], &QAction::triggered, this,
                [this, k] { CallPrint(k); });
    connect(pdfAction, &QAction::triggered, this, &PrintCommands::exportPdf);
    // Run once here so the menu shows the captions from the start.
    PrintSet();
}

// The editor goes first: it watches the pattern tables this object owns.
PrintCommands::~PrintCommands() {
    delete editor_;
}

void PrintCommands::setPrinterChooser(std::unique_ptr<PrinterChooser> chooser) {
    chooser_ = std::move(chooser);
}

void PrintCommands::setPdfChoices(std::unique_ptr<PdfChoices> choices) {
    pdfChoices_ = std::move(choices);
}

void PrintCommands::PrintSet() {
    // Every action is hidden first, so a command that is not shown after the rebuild stays hidden
    // even if it was visible before.
    for (QAction* a : actions_)
        a->setVisible(false);
    std::vector<print::PrintName> list;
    try {
        // On a read error the error is reported and the commands are built from an empty list.
        list = print::readNameList(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    commands_ = print::printCommands(list);
    for (size_t k = 0; k < commands_.size(); ++k) {
        if (!commands_[k].shown)
            continue;
        // Command k and action k share an index. Only shown commands get a caption and become
        // enabled and visible.
        actions_[k]->setText(sjis::toQString(commands_[k].caption));
        actions_[k]->setEnabled(true);
        actions_[k]->setVisible(true);
    }
}

void PrintCommands::firstIdle() {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // Multi-printer mode is turned on only when the system lists more than one printer. With
    // exactly one printer, or none, it stays off and no signal is sent.
    multiPrinter_ = printers.size() > 1;
    if (multiPrinter_)
        emit multiPrinterSet(printers);
    if (const auto lines = settings::readOrReport(dataDir_ / files::PrintMode, prompts_);
        lines && lines->line(1) == "FirstStart")
        ui::guarded([&] { makeEditorReady(); });
}

void PrintCommands::makeEditorReady() {
    // Once made, the tables stay for the run, so later calls return at once.
    if (tables_)
        return;
    // The tables are assigned to the member only after the font face has been read. If reading the
    // face throws, `tables_` stays null and the next call tries again.
    auto tables = std::make_unique<print::PatternTables>(db_);
    face_ = print::readFontFace(dataDir_);
    tables_ = std::move(tables);
}

void PrintCommands::setEditorChoices(std::unique_ptr<EditorChoices> choices) {
    if (editor_)
        editor_->setChoices(std::move(choices));
    else
        editorChoices_ = std::move(choices);
}

void PrintCommands::editLayout() {
    std::vector<print::PrintName> list;
    // A name list that cannot be read is reported, and the chooser is offered an empty list.
    try {
        list = print::readNameList(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    TSelectDlg chooser(window_);
    chooser.offer(list);
    // Cancelling the chooser returns before the pattern tables are touched.
    if (chooser.exec() != QDialog::Accepted)
        return;
    if (!ui::guarded([&] { makeEditorReady(); }))
        return;
    if (!editor_) {
        // Made once with the main window as parent. It is then reused for every later edit, and
        // the destructor deletes it.
        editor_ = new TCarPrintForm(dataDir_, *tables_, face_, list_, workshop_, prompts_, window_);
        if (editorChoices_)
            editor_->setChoices(std::move(editorChoices_));
        connect(editor_, &TCarPrintForm::calibrationRequested, this,
                &PrintCommands::calibrationRequested);
    }
    // The picked entry of the chooser is turned into a pattern number, given how many patterns the
    // tables hold.
    const int number = print::chosenPattern(list, chooser.picked(), tables_->patternCount());
    // The editor is shown only when the pattern could be opened.
    if (editor_->openPattern(number))
        editor_->exec();
    // Runs whether the editor was accepted or cancelled. The editor writes the name list when it
    // closes, so the captions follow that list.
    PrintSet();
}

void PrintCommands::CallPrint(int k) {
    // `at` range-checks k against the command array, so a number outside 1..PrintCommandCount
    // throws instead of reading past it.
    const print::PrintCommand& command = commands_.at(static_cast<size_t>(k - 1));
    print::Pattern pattern;
    const bool opened = ui::guarded([&] {
        makeEditorReady();
        tables_->openPattern(command.pattern);
        tables_->layout().checkBrowseMode(); // an edited layout record is saved first
        pattern = tables_->read();
    });
    // Printing starts only when the pattern was opened and read without an exception.
    if (opened)
        print(pattern);
}

void PrintCommands::print(const print::Pattern& pattern) {
    QPrinter printer(QPrinter::HighResolution);
    // The printer is set to the pattern's sheet before the dialog opens, so the dialog starts on
    // that paper.
    prepareForForms(printer, pattern);
    if (!chooser_->choose(printer, window_))
        return;
    // The dialog may have set its own resolution and margins.
    printer.setResolution(print::render::DotsPerInch);
    printer.setFullPage(true);

    print::render::FormImage form;
    // A form image is read only when the pattern prints its form. A read error is reported, and
    // printing goes on with whatever image came back.
    if (pattern.printForm)
        form = print::render::readPatternForm(dataDir_, pattern.formName);
    if (!form.error.isEmpty())
        prompts_.error(form.error.toStdString());
    const QImage& background = form.image;
    const QString face = sjis::toQString(face_);
    std::unique_ptr<print::PrintOutput> output;
    print::render::PdfOutput* pdf = nullptr;
    // A PDF file chosen in the dialog goes to `PdfOutput`, which writes every statement into that
    // file. Any other output goes to the system printer through `PrinterOutput`.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        auto file = std::make_unique<print::render::PdfOutput>(printer.outputFileName(), pattern,
                                                               background, face);
        // The raw pointer is kept only to read the PDF's error after the run; `output` owns the
        // object.
        pdf = file.get();
        output = std::move(file);
    } else {
        output = std::make_unique<PrinterOutput>(printer, background, face, prompts_);
    }
    const print::CalibrationSet& set =
        calibration_.set(calibration_.choose(multiPrinter_, output->printerName()));
    const print::TableFields fields(list_);
    const print::ItemContext context{fields, workshop_, pattern.dates, &prompts_};
    ui::guarded([&] {
        const print::RunResult run = print::printStatements(
            list_, pattern, set, form.file, print::printEvaluator(context), *output);
        // Only a PDF failure is reported here. `PrinterOutput` reports its own failures, with the
        // printer's name, as they happen.
        if (run.failed && pdf)
            prompts_.error(pdf->error().toStdString());
    });
}

void PrintCommands::exportPdf() {
    std::vector<print::PrintName> list;
    try {
        list = print::readNameList(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
    }
    // Every named pattern of the list, the add-new entry left out.
    std::vector<int> numbers;
    QStringList names;
    // The loop stops one short of the list's end, so the list's last entry is never offered.
    // Entries without a name are skipped as well.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].name.empty() || print::isAddNew(list[i]))
            continue;
        numbers.push_back(list[i].number);
        names << sjis::toQString(list[i].name);
    }
    if (names.isEmpty()) {
        prompts_.error("印刷パターンがありません。「印刷設定」でパターンを作ってください。");
        return;
    }
    const std::optional<int> picked = pdfChoices_->pattern(names, window_);
    // A cancelled choice returns. So does an index outside the offered names, for example -1 from
    // a scripted choice.
    if (!picked || *picked < 0 || *picked >= static_cast<int>(numbers.size()))
        return;
    // Example: after a PDF was saved in a folder, the next suggestion is that folder plus
    // `defaultPdfName` for the list's current statement.
    const QString suggested =
        pdfFolder_ + '/' + QString::fromStdString(print::render::defaultPdfName(list_));
    QString file = pdfChoices_->file(suggested, window_);
    if (file.isEmpty())
        return;
    // The extension is checked without regard to case. "bill.PDF" is kept as it is, while "bill"
    // becomes "bill.pdf".
    if (!file.endsWith(".pdf", Qt::CaseInsensitive))
        file += ".pdf";
    // The folder is remembered before the export runs, so it is reused even if the export then
    // fails.
    pdfFolder_ = QFileInfo(file).absolutePath();
    ui::guarded([&] {
        // `exportPdf` needs the pattern tables, so they are made here if no print or edit has made
        // them yet.
        makeEditorReady();
        const print::render::PdfResult r = print::render::exportPdf(
            dataDir_, *tables_, list_, workshop_, &prompts_,
            {numbers[static_cast<size_t>(*picked)], false, file.toStdString()});
        // Each message the export collects is reported as its own error.
        for (const std::string& m : r.messages)
            prompts_.error(m);
    });
}

} // namespace torvane::print_ui
