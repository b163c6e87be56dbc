/*
 * Draws the calibration sheet: its texts through drawPage with no background, then its lines with
 * a 2-dot pen. printCalibrationSheet wraps this in one painter session on a QPrinter and reports a
 * failure through prompts.
 */
#include "print/ui/CalibrationSheetPrint.h"

#include "print/render/PageRenderer.h"

#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace torvane::print_ui {

void drawCalibrationSheet(QPainter& painter, const print::CalibrationSheet& sheet,
                          const QString& face) {
    print::render::drawPage(painter, sheet.plan, QImage(), face);
    // save and restore keep the wider pen from reaching the caller's painter.
    painter.save();
    // Two dots: a fine line that every printer still draws.
    painter.setPen(QPen(Qt::black, 2.0));
    for (const print::SheetLine& l : sheet.lines)
        painter.drawLine(QPointF(double(l.x1.value()), double(l.y1.value())),
                         QPointF(double(l.x2.value()), double(l.y2.value())));
    painter.restore();
}

bool printCalibrationSheet(QPrinter& printer, const print::CalibrationSheet& sheet,
                           const QString& face, Prompts& prompts) {
    QPainter painter;
    // A failed begin skips drawing; a failed end after drawing is reported the same way.
    if (painter.begin(&printer)) {
        drawCalibrationSheet(painter, sheet, face);
        if (painter.end())
            return true;
    }
    // The message names the output file when printing to PDF, otherwise the printer.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString where = toFile ? printer.outputFileName() : printer.printerName();
    prompts.error("印刷できませんでした。\n" + where.toStdString());
    return false;
}

} // namespace torvane::print_ui
