/*
 * Sends printed statements to a system printer. Each `printPage` call begins a painter on the
 * printer, draws one page plan and ends the painter, so every page is its own printer job. A
 * failure aborts the job if one is under way and reports it with the printer's name.
 * `prepareForForms` sets a printer to the forms resolution, full-page origin and, where the
 * pattern gives one, its exact sheet size.
 */
#include "print/ui/PrinterOutput.h"

#include "print/render/PageRenderer.h"

#include <QPageSize>
#include <QPrinter>

namespace torvane::print_ui {

PrinterOutput::PrinterOutput(QPrinter& printer, QImage background, QString face, Prompts& prompts)
    : printer_(printer)
    , background_(std::move(background))
    , face_(std::move(face))
    , prompts_(prompts) {}

PrinterOutput::~PrinterOutput() {
    // A painter still open when the output is destroyed is ended here.
    if (painter_.isActive())
        painter_.end();
}

sjis::Bytes PrinterOutput::printerName() const {
    return sjis::fromQString(printer_.printerName());
}

bool PrinterOutput::fail() {
    // The printer is aborted only while a job is open. Returning false lets callers write `return
    // fail()`.
    if (painter_.isActive()) {
        printer_.abort();
        painter_.end();
    }
    prompts_.error("印刷できませんでした。\n" + printer_.printerName().toStdString());
    return false;
}

bool PrinterOutput::printPage(const print::PagePlan& plan) {
    if (!painter_.begin(&printer_))
        return fail();
    // The form image is passed only for plans that want a background; other pages get a null
    // image.
    print::render::drawPage(painter_, plan, plan.background ? background_ : QImage(), face_);
    // `end` finishes the printer job. Because of the short-circuit, a successful end returns true
    // and `fail` runs only when ending fails.
    return painter_.end() || fail();
}

void prepareForForms(QPrinter& printer, const print::Pattern& pattern) {
    printer.setResolution(print::render::DotsPerInch);
    printer.setFullPage(true);
    // The page size is set only when both sides are positive. For example, 210 by 297 asks for
    // exactly a 210 × 297 mm page, while a zero side keeps the printer's current paper.
    if (pattern.width.value() > 0 && pattern.height.value() > 0)
        printer.setPageSize(
            QPageSize(QSizeF(double(pattern.width.value()), double(pattern.height.value())),
                      QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
}

} // namespace torvane::print_ui
