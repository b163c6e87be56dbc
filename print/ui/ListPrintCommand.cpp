/*
 * Prints the list as plain text lines. `run` reads the list-print settings, shows the printer
 * dialog and builds print jobs. The jobs come either from the list page's on-screen columns or
 * from the fields chosen in the settings, with their widths taken from the "ReqLen" table. `print`
 * then draws each job with the settings' font. A read failure, a cancelled dialog or a failed job
 * build ends the command before anything is drawn.
 */
#include "print/ui/ListPrintCommand.h"

#include "common/FileError.h"
#include "common/ui/DataControls.h"
#include "print/render/TextLines.h"
#include "store/Table.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace torvane::print_ui {

ListPrintCommand::ListPrintCommand(std::filesystem::path dataDirectory, store::Database& db,
                                   store::Table& list, std::function<PrinterChooser&()> chooser,
                                   std::function<std::vector<print::ListColumn>()> screenColumns,
                                   Prompts& prompts, QWidget* window)
    : QObject(window)
    , dataDir_(std::move(dataDirectory))
    , db_(db)
    , list_(list)
    , chooser_(std::move(chooser))
    , screenColumns_(std::move(screenColumns))
    , prompts_(prompts)
    , window_(window) {}

ListPrintCommand::~ListPrintCommand() = default;

// A settings file that cannot be read is reported and ends the command before the printer dialog
// opens.
void ListPrintCommand::run() {
    print::ListPrintSettings settings;
    try {
        settings = print::readListPrintSettings(dataDir_);
    } catch (const FileError& e) {
        prompts_.error(e.what());
        return;
    }
    // The chooser is fetched through the function each time, so the printer dialog used is
    // whichever the owner provides at that moment.
    QPrinter printer(QPrinter::HighResolution);
    if (!chooser_().choose(printer, window_))
        return;
    std::vector<print::PrintJob> jobs;
    // The jobs are printed only when the guarded block ran through. If it did not, the printer set
    // up in the dialog is left unused.
    const bool made = ui::guarded([&] {
        // With screen output the chosen fields and the length table are not consulted; the columns
        // come from the list page as currently shown.
        if (settings.screenOutput()) {
            jobs = print::screenListJobs(list_, screenColumns_(), settings.grouping);
            return;
        }
        // The length table's current record: its first.
        store::Table lengths(db_, "ReqLen");
        const auto columns = print::chosenColumns(lengths, settings.chosen);
        // Today's date is passed to the job builder at the moment of printing.
        jobs = print::listPrintJobs(list_, settings, columns, era::today());
    });
    if (made)
        print(printer, jobs, settings);
}

// Returns false at the first job that cannot be started, continued or drawn; the error is reported
// once. An empty job list draws nothing and returns true.
bool ListPrintCommand::print(QPrinter& printer, const std::vector<print::PrintJob>& jobs,
                             const print::ListPrintSettings& settings) {
    const QString face = sjis::toQString(settings.fontName);
    // Into a file the jobs share one document (a second job would write over the first).
    const bool oneDocument = printer.outputFormat() == QPrinter::PdfFormat;
    QPainter painter;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // True for the first job, and for every job when the output is not one document.
        const bool begin = i == 0 || !oneDocument;
        if (begin && !painter.begin(&printer)) {
            prompts_.error("印刷を開始できませんでした。");
            return false;
        }
        if (!begin && !printer.newPage()) {
            prompts_.error("印刷を続けられませんでした。");
            return false;
        }
        const bool drawn =
            print::render::drawTextLines(painter, printer, jobs[i], face, settings.fontSize);
        // The painter is ended after each job on a printer, and only after the last job when
        // writing one document. This ending happens before the drawn result is checked.
        if (!oneDocument || i + 1 == jobs.size())
            painter.end();
        if (!drawn) {
            prompts_.error("印刷を続けられませんでした。");
            return false;
        }
    }
    return true;
}

} // namespace torvane::print_ui
