#pragma once

// Printed statements into one PDF file, a page each, at the printing resolution with the
// origin at the sheet's corner: what a printer would print, without the printer.

#include "print/PrintPattern.h"
#include "print/PrintRun.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace torvane::print::render {

class PdfOutput final : public PrintOutput {
public:
    // The pages have the pattern's sheet size (A4 when it has none); `background` is the
    // form's image, drawn when a plan has a background (null: none).
    PdfOutput(const QString& file, const Pattern& pattern, QImage background, QString face);
    ~PdfOutput() override;

    sjis::Bytes printerName() const override { return {}; }
    bool printPage(const PagePlan& plan) override;
    bool finish() override;
    // Why the file could not be written, naming it; empty when it could.
    const QString& error() const { return error_; }

private:
    bool fail();

    QString file_;
    QPdfWriter writer_;
    QImage background_;
    QString face_;
    QPainter painter_;
    QString error_;
};

} // namespace torvane::print::render
