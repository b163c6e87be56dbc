#pragma once

// The calibration sheet on paper: a QPrinter at the printing resolution in full-page mode,
// so that the sheet's dots are the dots of every printed form.

#include "common/Prompts.h"
#include "print/CalibrationSheet.h"

#include <QString>

class QPainter;
class QPrinter;

namespace torvane::print_ui {

// Draws the sheet: its texts through the one drawing routine of printing, then its lines.
void drawCalibrationSheet(QPainter& painter, const print::CalibrationSheet& sheet,
                          const QString& face);

// Prints the sheet as one page on a printer set up for forms; a failure of the printing
// system is said and gives false.
bool printCalibrationSheet(QPrinter& printer, const print::CalibrationSheet& sheet,
                           const QString& face, Prompts& prompts);

} // namespace torvane::print_ui
