#pragma once

// Printed statements onto a printer of the system, one job per statement. (A PDF file
// chosen in the printer dialog goes through print::render::PdfOutput instead: every
// statement a page of one file.)

#include "common/Prompts.h"
#include "print/PrintRun.h"

#include <QImage>
#include <QPainter>
#include <QString>

class QPrinter;

namespace torvane::print_ui {

class PrinterOutput final : public print::PrintOutput {
public:
    // `background`: the form's image, drawn when a plan has a background (null: none).
    PrinterOutput(QPrinter& printer, QImage background, QString face, Prompts& prompts);
    ~PrinterOutput() override;

    sjis::Bytes printerName() const override;
    bool printPage(const print::PagePlan& plan) override;

private:
    bool fail();

    QPrinter& printer_;
    QImage background_;
    QString face_;
    Prompts& prompts_;
    QPainter painter_;
};

// Sets a printer up for fixed-form printing: 360 dpi, the origin at the paper's corner,
// the page of the pattern's sheet size.
void prepareForForms(QPrinter& printer, const print::Pattern& pattern);

} // namespace torvane::print_ui
